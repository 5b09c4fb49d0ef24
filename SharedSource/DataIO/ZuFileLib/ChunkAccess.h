// What the writing and the reading half of ZuCommon share.

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <source_location>
#include <span>

#include "SharedSource/DataIO/ZuFileLib/ZuCommon.h"

namespace chunk {

// How often a write, a header or a data sum is tried before it counts as failed.
inline constexpr int kAttempts = 4;

// Whether the slot is one and the chunk is in this state. Otherwise that is recorded, at the caller's line.
bool Require(FileSlot slot, const ChunkHeader& header, ChunkState state,
             std::source_location where = std::source_location::current());

ZuResult Tell(FileSlot slot, uint32_t& position);

// Fills the whole buffer from the current position, or gives ReadFailed.
ZuResult Read(FileSlot slot, std::span<uint8_t> buffer);

// Reads `size` bytes from `position` and hands them to `take` block by block, so that a picture log of any size needs
// no buffer of its own.
ZuResult ReadBlocks(FileSlot slot, uint32_t position, size_t size,
                    const std::function<void(std::span<const uint8_t>)>& take);

}  // namespace chunk
