#include "SharedSource/DataIO/Model/DataDescriptors.h"

#include <algorithm>
#include <cstdint>

#include "SharedSource/DataIO/Model/CheckedElement.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"

namespace {

template <typename Data>
constexpr tsSTRUCT_SIZE HeadOf(teCOMM_DATA_ID id, uint16_t count = 1) {
  return {.wKind = static_cast<uint16_t>(id), .wElementNum = count, .lLength = sizeof(Data)};
}

constexpr std::array kInitialHeads = {
    HeadOf<tsMONITOR_VERSION>(teCOMM_DATA_ID::MonitorVersion),
    HeadOf<tsVISIONSENSOR_VERSION>(teCOMM_DATA_ID::SensorVersion),
    HeadOf<tsVISIONSENSOR_STATE>(teCOMM_DATA_ID::SensorState),
    HeadOf<tuIMAGE_SET>(teCOMM_DATA_ID::ImageSet),
    HeadOf<tsVSA_RUNNING_INFO>(teCOMM_DATA_ID::RunningInfo),
    HeadOf<tsSUMMARY>(teCOMM_DATA_ID::Summary),
    HeadOf<tsHISTOGRAM>(teCOMM_DATA_ID::Histogram),
    HeadOf<tsBANK_LIST>(teCOMM_DATA_ID::BankList, BANK_MAX_NUM),
    HeadOf<tsOUTLINE_INFO>(teCOMM_DATA_ID::OutlineInfo),
    HeadOf<tsOUTLINE_INFO_BINARY>(teCOMM_DATA_ID::OutlineInfoBinary),
    HeadOf<tsBANK_SETTING_ALL>(teCOMM_DATA_ID::BankSetting),
    HeadOf<tsVISIONSENSOR_SYSTEM_SETTING>(teCOMM_DATA_ID::SystemSetting),
    HeadOf<tsNETWORK_SETTING>(teCOMM_DATA_ID::NetworkSetting),
    HeadOf<tsVISIONSENSOR_SYSTEM_LOG>(teCOMM_DATA_ID::SystemLog, SYSTEM_LOG_MAX_NUM),
    HeadOf<tsVISIONSENSOR_SYSTEM_LOG_NEW>(teCOMM_DATA_ID::SystemLogNew),
    HeadOf<tuLOGGED_IMAGE>(teCOMM_DATA_ID::LoggedImage),
    HeadOf<tsREGRESSION_IMAGE>(teCOMM_DATA_ID::RegisteredImage),
    HeadOf<tsREG_STATUS>(teCOMM_DATA_ID::RegStatus),
    HeadOf<tsREGRESSION_RESULT>(teCOMM_DATA_ID::RegisteredResult),
    HeadOf<tsAUTO_FOCUS_RESULT>(teCOMM_DATA_ID::AutoFocusResult),
    HeadOf<tsVISIONSENSOR_PACKET_LOG>(teCOMM_DATA_ID::PacketLog),
    HeadOf<tsSHAPE_AUTOTUNING_TABLE>(teCOMM_DATA_ID::ShapeTuningTable),
};

}  // namespace

constinit std::array<tsSTRUCT_SIZE, kInitialHeads.size()> CommData_DataDescriptors = kInitialHeads;

tsSTRUCT_SIZE* CommData_GetDataDescriptor(teCOMM_DATA_ID id) {
  const auto head = std::ranges::find(kInitialHeads, static_cast<int32_t>(id), &tsSTRUCT_SIZE::wKind);
  return CheckedElement(CommData_DataDescriptors, static_cast<size_t>(head - kInitialHeads.begin()));
}

void CommData_SetImageSizesForSensor() {
  const bool color = CommData_IsColorSensor();
  CommData_GetDataDescriptor(teCOMM_DATA_ID::ImageSet)->lLength =
      color ? sizeof(tsIMAGE_SET_COLOR) : sizeof(tsIMAGE_SET_MONO);
  CommData_GetDataDescriptor(teCOMM_DATA_ID::LoggedImage)->lLength =
      color ? sizeof(tsLOGGED_IMAGE_COLOR) : sizeof(tsLOGGED_IMAGE_MONO);
}
