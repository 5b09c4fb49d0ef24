// The frames that travel between the PC and a sensor, and the request from which one is built. A frame is a header and
// a payload; a payload is a tsSTRUCT_SIZE and its data.

#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Common/Records/Constants.h"
#include "Common/Records/Transfer.h"
#include "SharedSource/DataIO/Link/CommandCodes.h"

static_assert(std::endian::native == std::endian::little, "Records travel as they lie in memory.");

// The four cells of a frame, seen as 16 bytes, 8 words or 4 double words. An index counts in its own unit.
struct CommandParameters {
  uint8_t Byte(size_t index) const { return cells[index / 4].abyCode[index % 4]; }
  uint16_t Word(size_t index) const { return cells[index / 2].awCode[index % 2]; }
  uint32_t Dword(size_t index) const { return cells[index].dwCode; }

  CommandParameters& SetByte(size_t index, uint8_t value) {
    cells[index / 4].abyCode[index % 4] = value;
    return *this;
  }
  CommandParameters& SetWord(size_t index, uint16_t value) {
    cells[index / 2].awCode[index % 2] = value;
    return *this;
  }
  CommandParameters& SetDword(size_t index, uint32_t value) {
    cells[index].dwCode = value;
    return *this;
  }

  tuOPTION cells[OPTION_ELEMENT_NUM] = {};
};

inline constexpr uint16_t kFrameMagic = 0x114B;

// Also starts the datagrams of the sensor search.
struct tsCOMMAND_FRAME_HEADER {
  uint16_t magic = kFrameMagic;
  teCOMMAND_CODE command = teCOMMAND_CODE::None;
  uint8_t reserved = 0;
  uint32_t payload_length = 0;
  CommandParameters parameters;
  uint16_t status = 0;  // In a response: 0, or the sensor's error code.
  uint8_t reserved_tail[6] = {};
};
static_assert(sizeof(tsCOMMAND_FRAME_HEADER) == 32);

inline constexpr size_t kMaxFrameSize = 512000;
inline constexpr size_t kPayloadOffset = sizeof(tsCOMMAND_FRAME_HEADER);
inline constexpr size_t kDataOffset = kPayloadOffset + sizeof(tsSTRUCT_SIZE);
inline constexpr size_t kMaxPayloadSize = kMaxFrameSize - kPayloadOffset;
inline constexpr size_t kMaxDataSize = kMaxFrameSize - kDataOffset;

using FrameBuffer = std::span<uint8_t, kMaxFrameSize>;

// The memory of both spans must stay untouched until the request has been answered.
struct tsCOMMAND_REQUEST {
  teCOMMAND_CODE command = teCOMMAND_CODE::None;
  CommandParameters parameters;
  std::span<uint8_t> destination;   // Takes the data of the response.
  std::span<const uint8_t> source;  // The caller's own data, for the commands that do not send the model's.
};
