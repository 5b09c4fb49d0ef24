#include "SharedSource/DataIO/Link/CmdHandler.h"

#include <algorithm>
#include <array>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "Platform/Replaceable.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataDescriptors.h"
#include "SharedSource/DataIO/Model/MonitorData.h"

namespace {

using Bytes = std::span<const uint8_t>;
using Command = teCOMMAND_CODE;
using DataId = teCOMM_DATA_ID;

struct MonitorLock {
  std::mutex mutex;
};

// Through plain pointers, because the standard library copies between spans a byte at a time.
void CopyBytes(std::span<uint8_t> target, Bytes source) { std::copy_n(source.data(), source.size(), target.data()); }

std::optional<Bytes> Prefix(Bytes bytes, int64_t length) {
  if (length < 0 || length > std::ssize(bytes)) return std::nullopt;
  return bytes.first(static_cast<size_t>(length));
}

int64_t DataLength(const tsSTRUCT_SIZE& head) { return int64_t{head.wElementNum} * head.lLength; }

// The sensor gets a record back in the size in which it last sent it.
std::optional<Bytes> AsDescribed(DataId id, Bytes record) {
  return Prefix(record, DataLength(*CommData_GetDataDescriptor(id)));
}

std::optional<Bytes> RegressionImage(const tsCOMMAND_REQUEST& request) {
  const bool external = request.parameters.Byte(0) != 0;
  if (external) return AsDescribed(DataId::RegisteredImage, request.source);
  const uint16_t index = request.parameters.Word(1);
  if (!IsValidRegisteredImageIndex(index)) return std::nullopt;
  return AsDescribed(DataId::RegisteredImage, BytesOf(CommData_RegisteredImages[index]));
}

// Bytes without an address stand for a command that has no payload at all.
std::optional<Bytes> RequestData(const tsCOMMAND_REQUEST& request) {
  const CommandParameters& parameters = request.parameters;
  const tsBANK_SETTING_COMMON& common = CurrentCommon();
  switch (request.command) {
    case Command::GetSystemInfo: return AsDescribed(DataId::MonitorVersion, BytesOf(CommData_MonitorVersion));
    case Command::SetVisionsensorSystemSetting:
      return AsDescribed(DataId::SystemSetting, BytesOf(CommData_SystemSetting));
    case Command::SetBankSetting: return AsDescribed(DataId::BankSetting, BytesOf(CommData_CurrentBank));
    case Command::SetNetworkSetting: return AsDescribed(DataId::NetworkSetting, BytesOf(CommData_NetworkSetting));
    case Command::SetTriggerSettings: return BytesOf(common.sTriggerSetting);
    case Command::SetPictureSetting: return BytesOf(common.sPicture);
    case Command::SetLightAdjustSetting: return BytesOf(common.sLightAdjust);
    case Command::SendMasterImage: return BytesOf(common.sMasterImage);
    case Command::SetSetupSetting: return BytesOf(CommData_SystemSetting.sSetup);
    case Command::ReqRegression:
    case Command::ReqToolRegression: return RegressionImage(request);
    case Command::SendUpdateData: return Prefix(BytesOf(CommData_UpdateData), parameters.Dword(2));
    case Command::ExchangeRawData: return Prefix(request.source, parameters.Dword(2));
    case Command::SetVsaSetting:
      if (const Bytes part = CmdHandler_GetVsaPart(parameters.Byte(0), parameters.Byte(1)); !part.empty()) return part;
      return std::nullopt;
    case Command::ChangeBankName:
      if (!IsBankSlot(parameters.Byte(0))) return std::nullopt;
      return BytesOf(CommData_BankList[parameters.Byte(0)].sBankName);
    default: return Bytes();
  }
}

// The kind of data in the response, for the commands whose response is one block that its head describes.
DataId DescribedResponse(Command command) {
  switch (command) {
    case Command::GetOutlineInfo: return DataId::OutlineInfo;
    case Command::GetOutlineInfoBinary: return DataId::OutlineInfoBinary;
    case Command::GetSystemInfo: return DataId::SensorVersion;
    case Command::GetVisionsensorSystemSetting: return DataId::SystemSetting;
    case Command::GetBankSetting:
    case Command::GetCurrentBankSetting: return DataId::BankSetting;
    case Command::GetAutoFocusResult: return DataId::AutoFocusResult;
    case Command::GetRegistStatus: return DataId::RegStatus;
    case Command::GetPictureLogImage: return DataId::LoggedImage;
    case Command::GetRegressionResult: return DataId::RegisteredResult;
    case Command::GetBankList: return DataId::BankList;
    case Command::GetNetworkSetting: return DataId::NetworkSetting;
    case Command::GetSystemLog: return DataId::SystemLog;
    case Command::GetPacketLog: return DataId::PacketLog;
    case Command::GetSystemLogNew: return DataId::SystemLogNew;
    case Command::GetToolRegressionResult: return DataId::ShapeTuningTable;
    default: return DataId::None;
  }
}

// A block of a response that is known to lie within the payload and to fit where it is going.
struct Block {
  // Takes it from the front of `payload`.
  static std::optional<Block> Take(Bytes& payload, DataId id, std::span<uint8_t> destination) {
    tsSTRUCT_SIZE head;
    if (!ReadRecord(head, payload)) return std::nullopt;
    if (head.lLength < 0 || head.lLength > std::ssize(destination)) return std::nullopt;
    const auto data = Prefix(payload.subspan(sizeof(head)), DataLength(head));
    if (!data || data->size() > destination.size()) return std::nullopt;
    payload = payload.subspan(sizeof(head) + data->size());
    return Block{id, head, *data, destination};
  }

  void Store() const {
    CopyBytes(destination, data);
    // The GUI thread reads the table while monitoring replies arrive, so an entry that stays the same is not written.
    tsSTRUCT_SIZE& entry = *CommData_GetDataDescriptor(id);
    if (head.wKind == static_cast<uint16_t>(id) && !SameBytes(entry, head)) entry = head;
  }

  DataId id;
  tsSTRUCT_SIZE head;
  Bytes data;
  std::span<uint8_t> destination;
};

bool StoreMonitorData(uint8_t present, Bytes payload) {
  struct Kind {
    uint32_t bit;
    DataId id;
    std::span<uint8_t> half;
  };
  const auto lock = CmdHandler_LockMonitorData();
  MonitorData& monitor = CommData_MonitorData;
  const Kind wire_order[] = {
      {MonitorMask::State, DataId::SensorState, WritableBytesOf(monitor.state.Idle())},
      {MonitorMask::Image, DataId::ImageSet, WritableBytesOf(monitor.image.Idle())},
      {MonitorMask::RunningInfo, DataId::RunningInfo, WritableBytesOf(monitor.running_info.Idle())},
      {MonitorMask::Summary, DataId::Summary, WritableBytesOf(monitor.summary.Idle())},
      {MonitorMask::Histogram, DataId::Histogram, WritableBytesOf(monitor.histogram.Idle())},
  };

  // The state comes whether its bit is set or not.
  std::array<std::optional<Block>, kMonitorKindCount> blocks;
  for (auto block = blocks.begin(); const Kind& kind : wire_order) {
    if (!((present | MonitorMask::State) & kind.bit)) continue;
    *block = Block::Take(payload, kind.id, kind.half);
    if (!*block++) return false;
  }
  for (const auto& block : blocks) {
    if (block) block->Store();
  }
  return true;
}

// For data that fill their destination whatever the head says.
bool StoreFixed(std::span<uint8_t> destination, Bytes payload) {
  if (payload.size() < sizeof(tsSTRUCT_SIZE) + destination.size()) return false;
  CopyBytes(destination, payload.subspan(sizeof(tsSTRUCT_SIZE), destination.size()));
  return true;
}

bool StoreRaw(const tsCOMMAND_REQUEST& request, CommandParameters& reply, Bytes payload) {
  reply.SetDword(0, 0);
  if (payload.empty()) return true;
  if (payload.size() < sizeof(tsSTRUCT_SIZE)) return false;
  const size_t count = std::min<size_t>(
      {payload.size() - sizeof(tsSTRUCT_SIZE), request.parameters.Dword(2), request.destination.size()});
  reply.SetDword(0, static_cast<uint32_t>(count));
  return StoreFixed(request.destination.first(count), payload);
}

bool StoreWord(std::span<uint8_t> destination, uint16_t value) {
  if (RecordError(destination.size() != sizeof(value))) return false;
  CopyBytes(destination, BytesOf(value));
  return true;
}

// What to store is decided by the request's own parameters, not by the sensor's echo of them.
bool StorePayload(const tsCOMMAND_REQUEST& request, const CommandParameters& reply, Bytes payload) {
  const bool one_outline = request.command == Command::GetOutlineInfo && request.parameters.Byte(0) == 0;
  if (one_outline || request.command == Command::GetVsaSetting) return StoreFixed(request.destination, payload);
  if (request.command == Command::GetWhiteBalanceProgress) {
    return reply.Byte(0) != kProgressDone || StoreFixed(request.destination, payload);
  }

  const DataId id = DescribedResponse(request.command);
  if (id == DataId::None) return true;
  if (RecordError(request.destination.empty())) return false;
  const auto block = Block::Take(payload, id, request.destination);
  if (block) block->Store();
  return block.has_value();
}

}  // namespace

std::span<const uint8_t> CmdHandler_GetBytesSent(const tsCOMMAND_REQUEST& request) {
  return RequestData(request).value_or(Bytes());
}

std::optional<size_t> CmdHandler_BuildRequestData(FrameBuffer frame, const tsCOMMAND_REQUEST& request) {
  const auto data = RequestData(request);
  if (RecordError(!data || data->size() > kMaxDataSize)) return std::nullopt;
  if (!data->data()) return 0;
  std::ranges::fill(frame.subspan(kPayloadOffset, sizeof(tsSTRUCT_SIZE)), 0);
  CopyBytes(frame.subspan(kDataOffset), *data);
  return sizeof(tsSTRUCT_SIZE) + data->size();
}

std::optional<size_t> CmdHandler_BuildRequestFrame(FrameBuffer frame, const tsCOMMAND_REQUEST& request) {
  const auto length = CmdHandler_BuildRequestData(frame, request);
  if (!length) return std::nullopt;
  const tsCOMMAND_FRAME_HEADER header = {
      .command = request.command, .payload_length = static_cast<uint32_t>(*length), .parameters = request.parameters};
  CopyBytes(frame, BytesOf(header));
  return sizeof(header) + *length;
}

bool CmdHandler_DispatchResponse(const tsCOMMAND_REQUEST& request, CommandParameters& reply, Bytes payload) {
  switch (request.command) {
    case Command::GetVisionSensorData:
      // Announced kinds must really come, or the flip would show an older image and verdict as new.
      return (payload.empty() && reply.Byte(0) == 0) || StoreMonitorData(reply.Byte(0), payload);
    case Command::GetAutoAdjustProgress:
    case Command::GetAutoFocusProgress: return StoreWord(request.destination, reply.Word(1));
    case Command::GetFocusPosition:
    case Command::GetBrightLevel: return StoreWord(request.destination, reply.Word(0));
    case Command::ExchangeRawData: return StoreRaw(request, reply, payload);
    default: return payload.empty() || StorePayload(request, reply, payload);
  }
}

std::unique_lock<std::mutex> CmdHandler_LockMonitorData() {
  return std::unique_lock(platform::Immortal<MonitorLock>().mutex);
}

std::span<uint8_t> CmdHandler_GetVsaPart(int vsa, uint8_t part) {
  if (!IsVsaSlot(vsa)) return {};
  tsBANK_SETTING_VSA& tool = CurrentVsa(vsa);
  switch (part) {
    case VsaPart::Whole: return WritableBytesOf(tool);
    case VsaPart::Operation: return WritableBytesOf(tool.sOperationSetting);
    case VsaPart::Name: return WritableBytesOf(tool.acSensorName);
    default: return {};
  }
}
