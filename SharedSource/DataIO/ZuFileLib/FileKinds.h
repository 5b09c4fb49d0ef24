// The kinds of setting file, and the parts that each may hold.

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "SharedSource/DataIO/ZuFileLib/ChunkFormat.h"

inline constexpr ChunkTag kZuaTag = MakeTag("ZUA");  // A backup of the sensor's memory.
inline constexpr ChunkTag kZutTag = MakeTag("ZUT");  // One tool's tuning images.
inline constexpr ChunkTag kZupTag = MakeTag("ZUP");  // One image.
inline constexpr ChunkTag kZumTag = MakeTag("ZUM");  // The tuning images of all the tools of a program.
inline constexpr ChunkTag kZusTag = MakeTag("ZUS");  // Reserved: we neither write nor read it.

// The index of each part in its file's offset table.
namespace ZuaPart {
enum : size_t { Vsss, Vsns, Vsbs, Smry, Hsgm, Plog, Mnv, Bnkl, Vssl, Clog, Msel, Mscl, Count };
}
namespace ZutPart {
enum : size_t { Atpt };
}
namespace ZupPart {
enum : size_t { Sgpt };
}
namespace ZumPart {
enum : size_t { Patn, Patp };
}

struct PartFormat {
  ChunkTag tag;
  ChunkKind kind = ChunkKind::Plain;
  uint16_t header_capacity = kPlainHeaderSize;  // As much of the header as a reader keeps.
};

// The parts of a kind of file, by index; none for a tag that names no kind.
std::span<const PartFormat> ZuCommon_GetParts(ChunkTag kind_tag);

// kNoTag when there is no such kind or part.
ChunkTag ZuCommon_GetPartTag(ChunkTag kind_tag, size_t index);

// Whether any kind of file has such a part.
bool ZuCommon_IsPartTag(ChunkTag tag);
