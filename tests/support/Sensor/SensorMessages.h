// Requests and replies as the test sensor sees them. It reads and writes the bytes by itself, with none of the link's
// code, so that the two cannot share a mistake.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Common/Bytes.h"
#include "Common/Records/Enumerations.h"

// The 16 parameter bytes. An index counts in its own unit.
struct SensorParameters {
  uint8_t Byte(size_t index) const { return bytes.at(index); }
  uint16_t Word(size_t index) const { return Byte(2 * index) | Byte(2 * index + 1) << 8; }
  uint32_t Dword(size_t index) const { return Word(2 * index) | uint32_t{Word(2 * index + 1)} << 16; }

  void SetByte(size_t index, uint32_t value) { bytes.at(index) = static_cast<uint8_t>(value); }
  void SetWord(size_t index, uint32_t value) {
    SetByte(2 * index, value);
    SetByte(2 * index + 1, value >> 8);
  }
  void SetDword(size_t index, uint32_t value) {
    SetWord(2 * index, value);
    SetWord(2 * index + 1, value >> 16);
  }

  std::array<uint8_t, 16> bytes = {};
};

struct SensorRequest : SensorParameters {
  // What follows the 8-byte head of the payload.
  std::span<const uint8_t> Data() const { return std::span(payload).subspan(payload.size() < 8 ? payload.size() : 8); }

  int command = 0;
  std::vector<uint8_t> payload;
};

// How a reply goes out.
enum class Delivery {
  Normal,
  Stall,     // Not before TestSensor::Release().
  Dribble,   // In many small pieces.
  BadMagic,  // These two send only a header, with that fault.
  HugeLength,
  WrongCommand,   // The whole frame, as if it answered the next command.
  CloseBefore,    // None of it: the connection closes.
  CloseMidFrame,  // Half of it, and then the connection closes.
  CloseAfter,     // All of it, and then the connection closes.
};

struct SensorReply : SensorParameters {
  // Appends a head, which need not tell the truth, and the data.
  void AddBlock(teCOMM_DATA_ID id, uint16_t count, int32_t element_size, std::span<const uint8_t> data) {
    SensorParameters head;
    head.SetWord(0, static_cast<uint32_t>(id));
    head.SetWord(1, count);
    head.SetDword(1, static_cast<uint32_t>(element_size));
    payload.insert(payload.end(), head.bytes.begin(), head.bytes.begin() + 8);
    payload.insert(payload.end(), data.begin(), data.end());
  }

  void AddBlock(teCOMM_DATA_ID id, std::span<const uint8_t> data) {
    AddBlock(id, 1, static_cast<int32_t>(data.size()), data);
  }

  uint16_t status = 0;
  std::vector<uint8_t> payload;
  Delivery delivery = Delivery::Normal;
};
