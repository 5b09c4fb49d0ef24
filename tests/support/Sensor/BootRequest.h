// What a sensor without an address broadcasts, written out byte by byte as RFC 951 lays it down.

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tests/support/RawBytes.h"

using Datagram = raw::Bytes;
using MacBytes = std::array<uint8_t, 6>;

// Option 43, followed by `more` options.
inline Datagram VendorOption(std::string_view text, const Datagram& more = {}) {
  Datagram option = {43, static_cast<uint8_t>(text.size())};
  for (const char letter : text) option.push_back(letter);
  for (const uint8_t byte : more) option.push_back(byte);
  return option;
}

// 300 bytes, with the transaction id 1, 2, 3, 4.
inline Datagram BootRequest(const MacBytes& mac, const Datagram& options) {
  Datagram request(300);
  raw::Overwrite(request, 0, {1, 1, 6, 0, 1, 2, 3, 4});
  raw::Overwrite(request, 28, {mac.begin(), mac.end()});
  raw::Overwrite(request, 236, {0x63, 0x82, 0x53, 0x63});
  raw::Overwrite(request, 240, options);
  request[240 + options.size()] = 255;
  return request;
}
