// What the monitoring cycle reads besides the image and its result: the sensor's state and its statistics.

#pragma once

#include <cstdint>

#include "Common/Records/Constants.h"

// Counters that the sensor moves when a setting changes, so that the PC can tell that its copies are stale.
struct tsSETTING_CHANGE_INFO {
  uint8_t byActiveBankNo;
  uint8_t byErrSettingFlg;
  uint8_t abyNotSettingReserved[SETTING_CHANGE_INFO_RESERVED_LENGTH];
  uint8_t byProfinetSystemSettingChangeCounter;  // The system setting, changed over the field network.
  uint32_t dwActiveSettingChangeCounter;         // The running bank.
  uint32_t dwAnySettingChangeCounter;
};
static_assert(sizeof(tsSETTING_CHANGE_INFO) == 12);

struct tsVISIONSENSOR_STATE {
  uint8_t byVisionSensorState;
  uint8_t byWaitForTrigger;
  uint8_t abyNotSettingReserved[VISIONSENSOR_STATE_RESERVED_LENGTH];
  uint32_t adwErrorBits[4];  // Bit n of word w is set while error code 32 * w + n + 1 stands.
  uint16_t wInputState;      // Bit i is input i.
  uint16_t wOutputState;     // Bit i is output i.
  tsSETTING_CHANGE_INFO sSettingChangeInfo;
};
static_assert(sizeof(tsVISIONSENSOR_STATE) == 44);

// The statistics of one tool's measured value.
struct tsVSA_SUMMARY {
  uint8_t byValid;
  uint8_t abyNotSettingReserved[VSA_SUMMARY_RESERVED_LENGTH];
  uint32_t dwValueMax;
  uint32_t dwValueMin;
  uint32_t dwValueAve;
  uint32_t dwOkCounter;
  uint32_t dwNgCounter;
};
static_assert(sizeof(tsVSA_SUMMARY) == 28);

// The statistics of the running bank.
struct tsSUMMARY {
  uint8_t byValid;
  uint8_t byAvailableBankNo;  // Whether byBankNo names the bank that they belong to.
  uint8_t byBankNo;
  uint8_t byPadding;
  uint32_t dwTriggerCounter;
  uint32_t dwTriggerErrorCounter;
  uint32_t dwDetectOkCounter;
  uint32_t dwDetectNgCounter;
  uint32_t dwDetectTimeMax;
  uint32_t dwDetectTimeMin;
  uint32_t dwDetectTimeAve;
  tsVSA_SUMMARY asVsaSummary[VSA_MAX_NUM];
  uint8_t abyNotSettingReserved[SUMMARY_RESERVED_LENGTH];
};
static_assert(sizeof(tsSUMMARY) == 524);

// How often one tool has measured each value. HistogramBinCount tells how many bins it uses.
struct tsVSA_HISTOGRAM {
  uint32_t adwCount[HISTOGRAM_DIVIDE];
  uint8_t abyNotSettingReserved[HISTOGRAM_RESERVED_LENGTH];
};
static_assert(sizeof(tsVSA_HISTOGRAM) == 408);

struct tsHISTOGRAM {
  tsVSA_HISTOGRAM asVsaHistogram[VSA_MAX_NUM];
};
static_assert(sizeof(tsHISTOGRAM) == 6936);
