// The questions that control functions keep asking about the connected sensor and its running bank.

#pragma once

#include <cstdint>

#include "Common/Records/Bank.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"

// How many the sensor has, but never more than our records hold.
int VsaCount();
int BankCount();

bool IsValidVsaIndex(int64_t index);
bool IsValidBankIndex(int64_t index);

// Whether the sensor has tools of this VsaType. A type that no sensor has is recorded.
bool IsVsaKindAvailable(int64_t type);

// The VsaType of a tool of the running bank. An invalid index or type is recorded, and gives VsaType::None.
uint8_t GetVsaKind(int64_t index);

// Whether CommData_RegStatus names a tool that the sensor could not teach.
bool HasFailedRegistration();

// The register part of an area tool of the running bank; null for any other tool.
tsAREACOLORSENSORREGISTERSETTING* GetAreaVsaRecord(int64_t index);

// A filter of 0 matches every value.
constexpr bool MatchesOrAny(uint32_t value, uint32_t filter) { return value == filter || filter == 0; }

// `active` if the bank has that tool; otherwise its first tool, position adjustment last; or kNoVsa.
uint8_t ChooseActiveVsa(const tsBANK_SETTING_ALL& bank, uint8_t active);

bool HasMasterImage();
