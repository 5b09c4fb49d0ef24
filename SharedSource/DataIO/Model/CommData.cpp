#include "SharedSource/DataIO/Model/CommData.h"

#include "SharedSource/DataIO/Model/CheckedElement.h"

tsMONITOR_VERSION CommData_MonitorVersion;
tsVISIONSENSOR_VERSION CommData_SystemInfo;
tsVISIONSENSOR_SYSTEM_SETTING CommData_SystemSetting;
tsNETWORK_SETTING CommData_NetworkSetting;
tsBANK_SETTING_ALL CommData_CurrentBank;
tsREG_STATUS CommData_RegStatus;
tsOUTLINE_INFO CommData_OutlineInfo;
tsOUTLINE_INFO_BINARY CommData_OutlineInfoBinary;
BankList CommData_BankList;
std::array<tuLOGGED_IMAGE, kHistoryImageCount> CommData_HistoryImages;
PerRegisteredImage<tsREGRESSION_IMAGE> CommData_RegisteredImages;
PerRegisteredImage<tsREGRESSION_RESULT> CommData_RegisteredResults;
tsAUTO_FOCUS_RESULT CommData_AutoFocusResult;
tsSHAPE_AUTOTUNING_TABLE CommData_ShapeAutoTuningTable;
std::array<tsVISIONSENSOR_SYSTEM_LOG, SYSTEM_LOG_MAX_NUM> CommData_SystemLogTable;
tsVISIONSENSOR_SYSTEM_LOG_NEW CommData_SystemLogNew;
tsVISIONSENSOR_PACKET_LOG CommData_PacketLog;
tsVISIONSENSOR_PACKET_LOG CommData_PacketLogAtConnection;
tsVISIONSENSOR_UPDATE_DATA CommData_UpdateData;

bool CommData_IsColorSensor() { return CommData_SystemInfo.sProof.sCameraSpec.byCmosSensorKind == CameraKind::Color; }

tsBANK_LIST* CommData_GetBankListEntry(size_t bank) { return CheckedElement(CommData_BankList, bank); }

tuLOGGED_IMAGE* CommData_GetHistoryImage(size_t index) { return CheckedElement(CommData_HistoryImages, index); }

tsREGRESSION_IMAGE* CommData_GetRegisteredImage(size_t index) {
  return CheckedElement(CommData_RegisteredImages, index);
}
