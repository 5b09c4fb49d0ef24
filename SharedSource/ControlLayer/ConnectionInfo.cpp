/*
 * Keeps the stored connection target and the model in step, reads the address file, and converts
 * network settings into the link's form. Saving works on GUIData_ConnectInfo under a Rollback,
 * while the other functions leave the model alone.
 */
#include "SharedSource/ControlLayer/ConnectionInfo.h"

#include <array>
#include <charconv>
#include <memory>
#include <string_view>

#include "Common/Bytes.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/DataIO/Link/ConnectLib.h"
#include "SharedSource/LibraryIF/StoreDataLibIF.h"

namespace {

constexpr size_t kAddressTextLength = 16;

// Blanks may stand before each number, and anything after the last.
std::optional<tsNETWORK_ADDR> ParseAddress(std::string_view text) {
  tsNETWORK_ADDR address = {};
  for (uint8_t& part : address.abyAddr) {
    if (&part != address.abyAddr) {
      if (!text.starts_with('.')) return std::nullopt;
      text.remove_prefix(1);
    }
    while (text.starts_with(' ') || text.starts_with('\t')) text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), part);
    if (error != std::errc()) return std::nullopt;
    text.remove_prefix(end - text.data());
  }
  return address;
}

}  // namespace

teERROR_CODE StoreConnectionInfo(ConnectionType type, const tsCONNECT_TARGET* target) {
  // Without a target the default port is stored with an empty address, and the flag after the type
  // is false even for FixedTarget.
  const tsCONNECT_TARGET stored = target ? *target : tsCONNECT_TARGET{{}, kDefaultSensorPort};
  Rollback info(GUIData_ConnectInfo);
  *info = {type, target && type == ConnectionType::FixedTarget, stored.sAddr, stored.wPortNo, {}};
  const teERROR_CODE code = StoreDataLibIF_SaveConnectInfo();
  if (Succeeded(code)) info.Keep();
  return code;
}

std::optional<tsNETWORK_ADDR> ReadAddressFile() {
  const auto folder = platform::GetFolders().Program();
  std::unique_ptr<platform::File> file;
  // Any failure to open the file leads to the loopback address, whereas a file that opens but
  // cannot be read gives nothing.
  if (!folder || platform::GetFiles().Open(*folder + u"\\IPAddress.txt", platform::OpenMode::Read, file) !=
                     platform::FileError::None) {
    return kLoopbackAddress;
  }

  std::array<char, kAddressTextLength> text;
  size_t length = 0;
  if (file->Read(WritableBytesOf(text), length) != platform::FileError::None) return std::nullopt;
  // The buffer is neither cleared nor terminated, so the view must end at the length read.
  return ParseAddress({text.data(), length});
}

tsNETWORK_SETTING ToNetworkSetting(const tsNET_SETTING& setting, uint16_t port) {
  tsNETWORK_SETTING network = {.wPortNo = port};
  EnableAddresses(network, setting);
  return network;
}

void EnableAddresses(tsNETWORK_SETTING& network, const tsNET_SETTING& setting) {
  network.byEnable = 1;
  Copy(network.abyIp, setting.abyIP);
  Copy(network.abySubnetMask, setting.abyMask);
  Copy(network.abyDefaultGateway, setting.abyGateway);
}

// The gateway is not looked at, so it cannot make a setting unstorable.
bool IsStorableSetting(const tsNET_SETTING& setting) {
  const auto is_uniform = [](AddressBytes bytes) {
    return ConnectLib_IsSameAddress(bytes, kNoAddress.abyAddr) ||
           ConnectLib_IsSameAddress(bytes, kBroadcastAddress.abyAddr);
  };
  return !is_uniform(setting.abyIP) && !SameBytes(setting.abyIP, kLoopbackAddress.abyAddr) &&
         !is_uniform(setting.abyMask);
}
