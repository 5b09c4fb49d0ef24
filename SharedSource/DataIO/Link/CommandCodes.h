// The sensor's commands, and the named values of their parameters.

#pragma once

#include <cstdint>

#include "Common/Records/Values.h"

// Each is named after the operation of CommLib_Base that sends it.
enum class teCOMMAND_CODE : uint8_t {
  None = 0,
  SendTrigger = 1,
  GetOutlineInfo = 2,
  GetOutlineInfoBinary = 3,
  GetSensorMode = 4,
  GetSystemInfo = 5,
  VsaStateTransition = 6,
  GetVisionSensorData = 7,
  GetSettingChangeInfo = 8,
  ClearHistory = 9,
  GetVisionsensorSystemSetting = 10,
  GetBankSetting = 11,
  ClearCameraError = 12,
  SetPictureLogState = 13,
  SendCommand14 = 14,
  StartConfirmSystemSetting = 15,
  GetConfirmSystemSettingProgress = 16,
  StartConfirmBankSetting = 17,
  GetConfirmBankSettingProgress = 18,
  SetVisionsensorSystemSetting = 19,
  SetBankSetting = 20,
  GetVsaSetting = 21,
  SetVsaSetting = 22,
  DeleteVsaSetting = 23,
  SetShapeSensorScore = 24,
  SetSensorScore = 25,
  SetTriggerSettings = 26,
  SetTriggerCycleTime = 27,
  SetTriggerDelay = 28,
  StartAutoAdjust = 29,
  GetAutoAdjustProgress = 30,
  StartAutoFocus = 31,
  GetAutoFocusProgress = 32,
  GetAutoFocusResult = 33,
  GetFocusPosition = 34,
  MoveFocusPosition = 35,
  GetMoveFocusStatus = 36,
  GetBrightLevel = 38,
  SetBrightLevel = 39,
  SetPictureSetting = 40,
  SetLightAdjustSetting = 41,
  SetTrapezoidAngle = 42,
  SendMasterImage = 43,
  GetRegistStatus = 44,
  GetCurrentBankSetting = 45,
  StartWhiteBalance = 46,
  GetWhiteBalanceProgress = 47,
  SetSetupSetting = 48,
  GetPictureLogCount = 49,
  GetPictureLogImage = 50,
  ClearPictureLog = 51,
  ReqRegression = 52,
  GetRegressionProgress = 53,
  GetRegressionResult = 54,
  GetBankEnableFlag = 55,
  GetBankList = 56,
  SwitchBank = 57,
  CopyBankSetting = 58,
  DeleteBankSetting = 59,
  ChangeBankName = 60,
  SendOutputState = 61,
  GetNetworkSetting = 62,
  SetNetworkSetting = 63,
  SendCommand64 = 64,
  StartInitialize = 65,
  GetInitializeProgress = 66,
  SendUpdateData = 67,
  GetUpdateProgress = 68,
  GetSystemLog = 69,
  ExchangeRawData = 70,
  QueryCommand71 = 71,
  SendCommand72 = 72,
  QueryCommand73 = 73,
  SetAreaSensorScore = 75,
  GetPacketLog = 76,
  GetUpdateState = 77,
  GetSystemLogNew = 79,
  SendCommand80 = 80,
  ReqToolRegression = 81,
  GetToolRegressionProgress = 82,
  GetToolRegressionResult = 83,
  RebootSensor = 84,
  StartFtpTest = 85,
  GetFtpTestProgress = 86,
  GetFtpTransferStatus = 87,
  EndFtpTransfer = 88,
};

namespace SensorMode {
inline constexpr uint8_t Starting = 0;  // Not yet ready for a connection.
inline constexpr uint8_t Run = 1;
inline constexpr uint8_t Setting = 2;  // The modes from here to LastSetting are entered and left through this one.
inline constexpr uint8_t Live = 3;
inline constexpr uint8_t Test = 4;
inline constexpr uint8_t OutputTest = 5;
inline constexpr uint8_t LastSetting = OutputTest;
inline constexpr uint8_t Update = 6;
inline constexpr uint8_t Count = 7;
}  // namespace SensorMode

namespace SensorSubState {
inline constexpr uint8_t Normal = 10;
inline constexpr uint8_t EnterUpdate = 12;
inline constexpr uint8_t Count = 13;
}  // namespace SensorSubState

// The first value of the reply to GetUpdateState.
namespace UpdateState {
inline constexpr uint8_t InUpdateMode = 1;
inline constexpr uint8_t Invalid = 4;
inline constexpr uint8_t Count = 5;
}  // namespace UpdateState

// How the PC came by the sensor's address; it says so when it asks for the mode.
namespace ModeSelector {
inline constexpr uint8_t Plain = 0;
inline constexpr uint8_t AutomaticAddress = 1;
inline constexpr uint8_t FixedAddress = 2;
}  // namespace ModeSelector

// The sensor may be working with another address than the one that it has stored.
namespace NetworkSelector {
inline constexpr uint8_t Stored = 0;
inline constexpr uint8_t InUse = 1;
}  // namespace NetworkSelector

// Which piece of a tool's record travels.
namespace VsaPart {
inline constexpr uint8_t Whole = 0;
inline constexpr uint8_t Operation = 1;
inline constexpr uint8_t Name = 2;
inline constexpr uint8_t Last = Name;
}  // namespace VsaPart

// Whether the sensor writes its working copy of a setting to flash, or goes back to what the flash holds.
enum class ConfirmMode : uint8_t { Revert = 0, Store = 1 };

constexpr bool IsValidModeFlags(uint16_t flags) { return flags == 0 || (flags & 0x7F) != 0; }
constexpr bool IsValidMonitorRequestMask(uint8_t kinds) { return kinds == 0 || (kinds & 0x0F) != 0; }
