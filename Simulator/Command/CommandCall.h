// What one command of the simulated sensor works with.

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "Common/Bytes.h"
#include "Common/Records/Enumerations.h"
#include "SharedSource/DataIO/Link/CommandFrame.h"
#include "Simulator/Manager/AlgorithmManager.h"
#include "Simulator/Manager/ConfigManager.h"

struct CommandCall {
  // The request's data. They travel in the size that the last sensor reported, so what is missing reads as zero.
  template <Record Data>
  const Data& Request() {
    static_assert(sizeof(Data) <= kMaxDataSize);
    if (request_size < sizeof(Data)) std::memset(&data[request_size], 0, sizeof(Data) - request_size);
    return *reinterpret_cast<const Data*>(data.data());
  }

  // Makes the reply `kCount` records, to be filled in over the request's data.
  template <Record Data, uint16_t kCount = 1>
  std::span<Data, kCount> MakeReply(teCOMM_DATA_ID id) {
    static_assert(sizeof(Data) * kCount <= kMaxDataSize);
    reply_head = {static_cast<uint16_t>(id), kCount, sizeof(Data)};
    return std::span<Data, kCount>(reinterpret_cast<Data*>(data.data()), kCount);
  }

  template <Record Data>
  void Reply(teCOMM_DATA_ID id, const Data& record) {
    Copy(MakeReply<Data>(id).front(), record);
  }

  ConfigManager& config;
  AlgorithmManager& algorithms;
  const CommandParameters& parameters;
  std::span<uint8_t, kMaxDataSize> data;  // Aligned for any record.
  size_t request_size;

  CommandParameters reply_parameters;
  std::optional<tsSTRUCT_SIZE> reply_head;
};
