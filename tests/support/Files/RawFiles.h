// Setting and firmware files put together byte by byte from the format's numbers, without the library's writer or its
// records of the format. They show that the readers take what others write, and let a test tell any lie under correct
// sums.

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tests/support/RawBytes.h"

namespace raw {

// Makes both sums of the chunk that starts there fit whatever it holds and claims.
inline void RepairSums(Bytes& file, size_t start) {
  const uint8_t* const chunk = file.data() + start;
  const size_t size = std::clamp<size_t>(Get(file, start + 12), 24, file.size() - start);
  Put(file, start + 16, std::accumulate(chunk + 24, chunk + size, 0u));
  Put(file, start + 4, 0, 2);
  Put(file, start + 4, std::accumulate(chunk, chunk + 24, 0u), 2);
}

struct Chunk {
  std::string_view tag;
  Bytes data;
  uint8_t kind = 0;
  Bytes extension;
};

// Returns where the chunk starts.
inline uint32_t Append(Bytes& file, const Chunk& chunk) {
  const auto start = static_cast<uint32_t>(file.size());
  const auto header_size = static_cast<uint32_t>(24 + chunk.extension.size());
  file = Join({file, Bytes(24), chunk.extension, chunk.data, Bytes((4 - chunk.data.size() % 4) % 4)});
  std::ranges::copy(chunk.tag, file.begin() + start);
  Put(file, start + 6, header_size, 2);
  Put(file, start + 8, start);
  Put(file, start + 12, static_cast<uint32_t>(header_size + chunk.data.size()));
  file[start + 21] = chunk.kind;
  RepairSums(file, start);
  return start;
}

// `specific` goes to byte 40 of the header.
inline Chunk Array(std::string_view tag, const std::vector<Bytes>& elements, const Bytes& specific = {}) {
  Chunk chunk = {tag, {}, 1, Bytes(24)};
  Put(chunk.extension, 8, static_cast<uint32_t>(elements.at(0).size()));
  Put(chunk.extension, 12, static_cast<uint32_t>(elements.size()), 2);
  std::ranges::copy(specific, chunk.extension.begin() + 16);
  for (const Bytes& element : elements) chunk.data.insert(chunk.data.end(), element.begin(), element.end());
  return chunk;
}

// An empty entry is absent, as are those from the last one given up to `count`.
inline Chunk Indexed(std::string_view tag, uint16_t count, const std::vector<Bytes>& entries) {
  Chunk chunk = {tag, {}, 2, Bytes(24 + 8 * count)};
  Put(chunk.extension, 8, count, 2);
  Put(chunk.extension, 10, 48, 2);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].empty()) continue;
    Put(chunk.extension, 24 + 8 * i, static_cast<uint32_t>(48 + 8 * count + chunk.data.size()));
    Put(chunk.extension, 28 + 8 * i, static_cast<uint32_t>(entries[i].size()));
    chunk.data.insert(chunk.data.end(), entries[i].begin(), entries[i].end());
  }
  return chunk;
}

// By default a file of the monochrome model "ZU-TEST" with all versions 0.
struct File {
  Bytes Build() const {
    Bytes model(2760);
    std::ranges::copy(model_name, model.begin());
    model[44] = camera_kind;
    Put(model, 2704, max_log_images, 2);
    Bytes file;
    Append(file, {kind, info});
    Append(file, {"VSV", model});
    if (before_table) Append(file, *before_table);
    const uint32_t table = Append(file, {"BOFS", Bytes(4 * parts.size())});
    for (size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].tag.empty()) continue;
      const uint32_t start = Append(file, parts[i]);
      Put(file, table + 24 + 4 * i, start);
    }
    Put(file, 28, static_cast<uint32_t>(file.size()));
    RepairSums(file, 0);
    RepairSums(file, table);
    return file;
  }

  std::string_view kind;
  std::vector<Chunk> parts;  // By index; one without a tag is absent.
  Bytes info = Bytes(116);
  std::string_view model_name = "ZU-TEST";
  uint8_t camera_kind = 0;
  uint16_t max_log_images = 0;  // What the model record says that the sensor's picture log keeps.
  std::optional<Chunk> before_table;
};

// A whole image of one value: 76,808 bytes in its monochrome form, 230,408 in colour.
inline Bytes Image(uint8_t value, size_t size = 76'808) {
  Bytes image(size, value);
  Put(image, 0, 1595 | 1195 << 16);
  Put(image, 4, 3200 | 2400 << 16);
  return image;
}

inline File ImageFile(const Bytes& image) { return {"ZUP", {{"SGPT", image}}}; }

// A backup with no more than it must have.
inline File BackupFile() {
  File file = {"ZUA", std::vector<Chunk>(12)};
  file.parts[0] = {"VSSS", Bytes(272)};
  file.parts[1] = {"VSNS", Bytes(32)};
  return file;
}

inline Bytes ProgramEntry(uint8_t state, uint8_t tool, uint8_t type, const Bytes& tool_block, const Bytes& image) {
  Bytes head = {state, tool, type, 0, 0, 0, 0, 0};
  Put(head, 4, static_cast<uint32_t>(tool_block.size()));
  return Join({head, tool_block, image});
}

// `counts` are those of the first tools.
inline File ProgramFile(const Bytes& counts, const std::vector<Bytes>& entries) {
  std::vector<Bytes> elements(17, Bytes(4));
  for (size_t tool = 0; tool < counts.size(); ++tool) elements[tool][0] = counts[tool];
  return {"ZUM", {Array("PATN", elements), Indexed("PATP", 408, entries)}};
}

struct FirmwareEntry {
  uint32_t size = 100;
  uint8_t type = 1;
  std::string_view version = "R1.02.03";
  Bytes setting_version = {1, 0, 2, 0, 0, 0};
};

// No two blocks of its data are alike.
inline Bytes FirmwareFile(const std::vector<FirmwareEntry>& entries) {
  Bytes file(8 + 32 * entries.size());
  Put(file, 0, 0x12345678);
  Put(file, 4, static_cast<uint32_t>(32 * entries.size()), 2);
  size_t offset = 8;
  for (const FirmwareEntry& entry : entries) {
    Put(file, offset, entry.size);
    std::ranges::copy(entry.version, file.begin() + offset + 8);
    file[offset + 16] = entry.type;
    std::ranges::copy(entry.setting_version, file.begin() + offset + 20);
    offset += 32;
    for (uint32_t i = 0; i < entry.size; ++i) file.push_back(static_cast<uint8_t>(1 + i % 251));
  }
  return file;
}

}  // namespace raw
