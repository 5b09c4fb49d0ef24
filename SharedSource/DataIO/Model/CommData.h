// The sensor mirror: the PC's copy of what the connected sensor holds. Replies fill it, the controller edits it and
// sends it back, and it keeps its content after a disconnection. The live data are in MonitorData.h.
//
// Like every store of the model, these are zero at load, have no lock and belong to the GUI thread. The link's thread
// writes only into the store that a request names as its destination.

#pragma once

#include <array>
#include <cstddef>

#include "Common/Records/Bank.h"
#include "Common/Records/Camera.h"
#include "Common/Records/Firmware.h"
#include "Common/Records/Images.h"
#include "Common/Records/Logs.h"
#include "Common/Records/Network.h"
#include "Common/Records/Regions.h"
#include "Common/Records/Results.h"
#include "Common/Records/System.h"
#include "Common/Records/Tuning.h"
#include "Common/Records/Values.h"
#include "Common/Records/Version.h"

// The picture log, and one more entry through which single images pass between the sensor and the PC.
inline constexpr int kHistoryImageCount = LOG_IMAGE_MAX_NUM + 1;
inline constexpr int kTransferHistoryIndex = LOG_IMAGE_MAX_NUM;

using BankList = std::array<tsBANK_LIST, BANK_MAX_NUM>;

// One of something for each registered image; index 0 is the newest image.
template <typename Element>
using PerRegisteredImage = std::array<Element, TAT_IMAGE_MAX>;

// How the PC introduces itself, and how the sensor answers: its model, versions and capacities.
extern tsMONITOR_VERSION CommData_MonitorVersion;
extern tsVISIONSENSOR_VERSION CommData_SystemInfo;

extern tsVISIONSENSOR_SYSTEM_SETTING CommData_SystemSetting;
extern tsNETWORK_SETTING CommData_NetworkSetting;

// The running bank, which is the one being edited, and what the sensor has made of its master image and tools.
extern tsBANK_SETTING_ALL CommData_CurrentBank;
extern tsREG_STATUS CommData_RegStatus;
extern tsOUTLINE_INFO CommData_OutlineInfo;
extern tsOUTLINE_INFO_BINARY CommData_OutlineInfoBinary;

// Parts of the running bank. The index is not checked.
inline tsBANK_SETTING_COMMON& CurrentCommon() { return CommData_CurrentBank.sBankSettingCommon; }
inline tsPICTURE_SETTING& CurrentPicture() { return CurrentCommon().sPicture; }
inline tsBANK_SETTING_VSA& CurrentVsa(size_t index) { return CommData_CurrentBank.asBankSettingVsa[index]; }

// A VsaType.
inline uint8_t TypeOf(const tsBANK_SETTING_VSA& tool) { return tool.sRegisterSetting.bySensorType; }

extern BankList CommData_BankList;

// Whoever stores one of these images also sets its flag in DataChangeObserver.h.
extern std::array<tuLOGGED_IMAGE, kHistoryImageCount> CommData_HistoryImages;
extern PerRegisteredImage<tsREGRESSION_IMAGE> CommData_RegisteredImages;
extern PerRegisteredImage<tsREGRESSION_RESULT> CommData_RegisteredResults;

extern tsAUTO_FOCUS_RESULT CommData_AutoFocusResult;
extern tsSHAPE_AUTOTUNING_TABLE CommData_ShapeAutoTuningTable;

// The sensor's own logs.
extern std::array<tsVISIONSENSOR_SYSTEM_LOG, SYSTEM_LOG_MAX_NUM> CommData_SystemLogTable;
extern tsVISIONSENSOR_SYSTEM_LOG_NEW CommData_SystemLogNew;
extern tsVISIONSENSOR_PACKET_LOG CommData_PacketLog;

// The packet log as it was when the connection was made; zero when it could not be read. A backup carries it.
extern tsVISIONSENSOR_PACKET_LOG CommData_PacketLogAtConnection;

// The block of firmware that is sent next.
extern tsVISIONSENSOR_UPDATE_DATA CommData_UpdateData;

// Whether images have their colour form, with an RGB565 plane before the grey one.
bool CommData_IsColorSensor();

// Each gives the element; or null, and records an error, when the index is out of range.
tsBANK_LIST* CommData_GetBankListEntry(size_t bank);
tuLOGGED_IMAGE* CommData_GetHistoryImage(size_t index);
tsREGRESSION_IMAGE* CommData_GetRegisteredImage(size_t index);
