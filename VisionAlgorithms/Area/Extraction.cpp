/*
 * Turns the pixels of a window into a plane of 0 and 1 bytes, then cleans or counts these marks.
 * Extract also stores the window's size in the plane, and the filters and counters go by that
 * size. The filters write a second plane, while CountArea gets the count after removing specks
 * straight from the first. Both use kMinConnectedSum, which keeps the measured area equal to what
 * the filter would leave.
 */
#include "VisionAlgorithms/Area/Extraction.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "VisionAlgorithms/Pattern/Lanes.h"

namespace vision {
namespace {

constexpr int kStride = BinaryPlane::kStride;
constexpr int kLanes = kLaneCount<uint8_t>;
// The last strip may start at the last inner column and then loads kLanes - 1 bytes past the row's
// width. The padding of a row must hold them.
static_assert(kLanes <= BinaryPlane::kVectorSize);

// Sums of a 3 x 3 block.
constexpr int8_t kMinConnectedSum = 4;
// A sum includes the middle pixel. A hole adds 0 itself, so all 6 must come from its neighbours,
// whereas the 4 above is a mark and three neighbours.
constexpr int8_t kMinHoleSum = 6;

// The marks get added up later, so the test must return 0 or 1, and a mask byte of any other value
// than 0 counts as 1. Bytes outside the window's size keep their old contents.
template <typename Pixel, typename Test>
void MarkPixels(const AreaWindow& window, BinaryPlane& plane, Test passes) {
  const int width = plane.width = window.width();
  const int height = plane.height = window.height();
  for (int y = 0; y < height; ++y) {
    const Pixel* const pixels = window.Row<Pixel>(y);
    const uint8_t* const mask = window.MaskRow(y);
    uint8_t* __restrict const marks = plane.Row(y);
    for (int x = 0; x < width; ++x) marks[x] = passes(pixels[x]) & (mask[x] != 0);
  }
}

// Byte-sized and signed, so that sixteen sums are added and compared at once.
int8_t BlockSum(const uint8_t* mark) {
  const auto row_sum = [](const uint8_t* middle) { return middle[-1] + middle[0] + middle[1]; };
  // Nine marks at most, so the cast loses nothing. The mark needs a neighbour on every side; the
  // filters skip the border for that reason.
  return static_cast<int8_t>(row_sum(mark - kStride) + row_sum(mark) + row_sum(mark + kStride));
}

// The connected marks in each of sixteen columns, without the first and the last row. Walking down a strip, the sums of
// a row serve three blocks without leaving the registers.
std::array<uint8_t, kLanes> CountConnectedInStrip(const BinaryPlane& plane, int left) {
  static_assert(IMAGE_HEIGHT <= BYTE_MAX, "A column's count must fit a byte.");
  const auto row_sums = [](const uint8_t* marks) {
    return LoadLanes(marks - 1) + LoadLanes(marks) + LoadLanes(marks + 1);
  };
  Lanes<uint8_t> counts = {};
  Lanes<uint8_t> above = row_sums(plane.Row(0) + left);
  Lanes<uint8_t> here = row_sums(plane.Row(1) + left);
  for (int y = 1; y < plane.height - 1; ++y) {
    const uint8_t* const marks = plane.Row(y) + left;
    const Lanes<uint8_t> below = row_sums(marks + kStride);
    const auto is_connected = std::bit_cast<Lanes<int8_t>>(above + here + below) >= kMinConnectedSum;
    // A comparison sets all bits of a lane or none, so the AND leaves the mark's own 1 where the
    // sum reaches the minimum.
    counts += LoadLanes(marks) & std::bit_cast<Lanes<uint8_t>>(is_connected);
    above = here;
    here = below;
  }
  return std::bit_cast<std::array<uint8_t, kLanes>>(counts);
}

// The rule reads the source alone, so a mark removed here does not weaken its neighbours within
// the same pass.
template <typename Rule>
void FilterInnerMarks(const BinaryPlane& source, BinaryPlane& destination, Rule rule) {
  const int width = destination.width = source.width;
  const int height = destination.height = source.height;
  for (int y = 0; y < height; ++y) {
    const uint8_t* const marks = source.Row(y);
    uint8_t* __restrict const filtered = destination.Row(y);
    std::copy_n(marks, width, filtered);
    if (y == 0 || y == height - 1) continue;
    for (int x = 1; x < width - 1; ++x) filtered[x] = rule(marks + x);
  }
}

// The start value 0u makes the total 32 bits wide, so it does not overflow like the bytes it adds.
uint32_t Sum(const uint8_t* values, int count) { return std::accumulate(values, values + count, 0u); }

}  // namespace

void Extract(const AreaWindow& window, const tsAREAHSVTHRESHOLD& range, BinaryPlane& plane) {
  const int low = range.awThresholdV[0];
  // Bounds are stored in 16 bits but compared as bytes below. Uncapped, a range from 0 to 300
  // would get a span of 44.
  const int high = std::min<int>(range.awThresholdV[1], AREA_HSV_V_MAX);
  // The plane is still written, so that it gets its size and loses old marks. The pixel type does
  // not matter, as the test ignores the value.
  if (!range.byValid || low > high) return MarkPixels<uint8_t>(window, plane, [](uint8_t) { return false; });
  if (window.mono()) {
    // A level below the range wraps to a large offset, so one comparison of bytes tests both bounds.
    const auto first = static_cast<uint8_t>(low);
    // For 100 to 150 the span is 50: grey 120 gives 20 and passes, grey 90 gives 246 and fails.
    const auto span = static_cast<uint8_t>(high - low);
    return MarkPixels<uint8_t>(window, plane, [=](uint8_t grey) { return static_cast<uint8_t>(grey - first) <= span; });
  }
  const HsvTable& colors = ColorExtract_HsvTable();
  MarkPixels<uint16_t>(window, plane,
                       [&colors, range](uint16_t pixel) { return ColorExtract_IsInHsvRange(colors[pixel], range); });
}

// No range is checked here; the marks are the table's entries, so it must be one made for a colour
// tool.
void Extract(const AreaWindow& window, const ExtractionTable& table, BinaryPlane& plane) {
  MarkPixels<uint16_t>(window, plane, [&table](uint16_t pixel) { return table[pixel]; });
}

uint32_t CountMarks(const BinaryPlane& plane) {
  uint32_t count = 0;
  for (int y = 0; y < plane.height; ++y) count += Sum(plane.Row(y), plane.width);
  return count;
}

uint32_t CountArea(const BinaryPlane& plane) {
  const int inner_width = plane.width - 2;
  const int last_row = plane.height - 1;
  // Without inner pixels there is nothing to filter, and every mark counts.
  if (inner_width < 1 || last_row < 2) return CountMarks(plane);

  uint32_t count = Sum(plane.Row(0), plane.width) + Sum(plane.Row(last_row), plane.width);
  // The corners were counted with the first and last rows. At least three columns remain here, so
  // the two added are different ones.
  for (int y = 1; y < last_row; ++y) count += plane.Row(y)[0] + plane.Row(y)[inner_width + 1];
  for (int done = 0; done < inner_width; done += kLanes) {
    // The last strip may reach past the inner columns; those counts are left out.
    count += Sum(CountConnectedInStrip(plane, 1 + done).data(), std::min(inner_width - done, kLanes));
  }
  return count;
}

void ColorExtract_RemoveIsolated(const BinaryPlane& source, BinaryPlane& destination) {
  FilterInnerMarks(source, destination,
                   [](const uint8_t* mark) { return *mark & (BlockSum(mark) >= kMinConnectedSum); });
}

void ColorExtract_FillHoles(const BinaryPlane& source, BinaryPlane& destination) {
  FilterInnerMarks(source, destination, [](const uint8_t* mark) { return *mark | (BlockSum(mark) >= kMinHoleSum); });
}

}  // namespace vision
