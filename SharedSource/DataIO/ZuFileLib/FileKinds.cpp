/*
 * Looks up the parts of a file kind in constant tables by linear search. A part's place in its
 * table is its index in the file, so the rows must keep the order of the header's enums.
 */
#include "SharedSource/DataIO/ZuFileLib/FileKinds.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr PartFormat kZuaParts[] = {
    {MakeTag("VSSS")}, {MakeTag("VSNS")}, {MakeTag("VSBS"), ChunkKind::Indexed, IndexedHeaderSize(BANK_MAX_NUM)},
    {MakeTag("SMRY")}, {MakeTag("HSGM")}, {MakeTag("PLOG"), ChunkKind::Array, kArrayHeaderSize},
    {MakeTag("MNV")},  {MakeTag("BNKL")}, {MakeTag("VSSL")},
    {MakeTag("CLOG")}, {MakeTag("MSEL")}, {MakeTag("MSCL")},
};
// Catches a missing or surplus row, but not two that are swapped.
static_assert(std::size(kZuaParts) == ZuaPart::Count);

constexpr PartFormat kZutParts[] = {{MakeTag("ATPT"), ChunkKind::Array, kArrayHeaderSize}};
constexpr PartFormat kZupParts[] = {{MakeTag("SGPT")}};
constexpr PartFormat kZumParts[] = {
    {MakeTag("PATN"), ChunkKind::Array, kArrayHeaderSize},
    {MakeTag("PATP"), ChunkKind::Indexed, IndexedHeaderSize(kMaxChunkEntries)},
};
constexpr PartFormat kZusParts[] = {{MakeTag("SLSI")}};

struct FileKind {
  ChunkTag tag;
  std::span<const PartFormat> parts;
};

constexpr FileKind kFileKinds[] = {
    {kZuaTag, kZuaParts}, {kZutTag, kZutParts}, {kZupTag, kZupParts}, {kZumTag, kZumParts}, {kZusTag, kZusParts},
};

}  // namespace

std::span<const PartFormat> ZuCommon_GetParts(ChunkTag kind_tag) {
  const FileKind* const kind = std::ranges::find(kFileKinds, kind_tag, &FileKind::tag);
  // An unknown kind gives an empty span, so callers can loop over it or compare an index with its
  // size without a separate test.
  return kind == std::end(kFileKinds) ? std::span<const PartFormat>() : kind->parts;
}

ChunkTag ZuCommon_GetPartTag(ChunkTag kind_tag, size_t index) {
  const std::span parts = ZuCommon_GetParts(kind_tag);
  // For kZumTag index 1 gives PATP, while index 2 is past the end and gives kNoTag.
  return index < parts.size() ? parts[index].tag : kNoTag;
}

bool ZuCommon_IsPartTag(ChunkTag tag) {
  return std::ranges::any_of(
      kFileKinds, [tag](const FileKind& kind) { return std::ranges::count(kind.parts, tag, &PartFormat::tag) > 0; });
}
