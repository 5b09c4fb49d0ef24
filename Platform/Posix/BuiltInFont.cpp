#include "Platform/Posix/BuiltInFont.h"

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

constexpr int32_t kGlyphColumns = 3;
constexpr int32_t kGlyphRows = 5;
constexpr int32_t kCellColumns = kGlyphColumns + 1;
constexpr int32_t kCellRows = kGlyphRows + 1;
constexpr int32_t kDefaultHeight = 12;
constexpr int64_t kMaxDotSize = 1000;

// Each octal digit is a row, from the top, with the left dot in its high bit.
constexpr uint16_t kGlyphs[] = {
    000000, 022202, 055000, 057575, 036236, 051245, 025253, 022000,  // space ! " # $ % & '
    012221, 042224, 005250, 002720, 000024, 000700, 000002, 011244,  // ( ) * + , - . /
    075557, 026227, 071747, 071317, 055711, 074717, 074757, 071122,  // 0 to 7
    075757, 075717, 002020, 002024, 012421, 007070, 042124, 061202,  // 8 9 : ; < = > ?
    075743, 025755, 065656, 034443, 065556, 074647, 074644, 034553,  // @, A to G
    055755, 072227, 011152, 055655, 044447, 057755, 065555, 025552,  // H to O
    065644, 025563, 065655, 034216, 072222, 055557, 055552, 055775,  // P to W
    055255, 055222, 071247, 032223, 044211, 062226, 025000, 000007,  // X Y Z [ \ ] ^ _
};
constexpr uint16_t kLastGlyphs[] = {032623, 022222, 062326, 003600};  // { | } ~
constexpr uint16_t kBacktickGlyph = 042000;
constexpr uint16_t kMissingGlyph = 077777;

uint16_t GlyphOf(char16_t character) {
  if (character >= u' ' && character <= u'_') return kGlyphs[character - u' '];
  if (character >= u'a' && character <= u'z') return kGlyphs[character - u'a' + u'A' - u' '];
  if (character >= u'{' && character <= u'~') return kLastGlyphs[character - u'{'];
  return character == u'`' ? kBacktickGlyph : kMissingGlyph;
}

int32_t DotSizeFor(int64_t height) {
  return static_cast<int32_t>(std::clamp<int64_t>(std::abs(height) / kCellRows, 1, kMaxDotSize));
}

}  // namespace

BuiltInFont::BuiltInFont(int32_t height) : dot_size_(DotSizeFor(height != 0 ? height : kDefaultHeight)) {}

PixelSize BuiltInFont::Measure(std::u16string_view text) const {
  return {static_cast<int32_t>(text.size()) * kCellColumns * dot_size_, kCellRows * dot_size_};
}

std::vector<PixelBox> BuiltInFont::DotsOf(std::u16string_view text) const {
  constexpr int32_t kDots = kGlyphColumns * kGlyphRows;
  const int32_t inset = dot_size_ / 2;
  std::vector<PixelBox> dots;
  int32_t left = inset;
  for (const char16_t character : text) {
    const uint16_t glyph = GlyphOf(character);
    for (int32_t dot = 0; dot < kDots; ++dot) {
      if ((glyph >> (kDots - 1 - dot) & 1) == 0) continue;
      dots.push_back(
          {left + dot % kGlyphColumns * dot_size_, inset + dot / kGlyphColumns * dot_size_, dot_size_, dot_size_});
    }
    left += kCellColumns * dot_size_;
  }
  return dots;
}

std::unique_ptr<Font> Font::Create(std::u16string_view, int32_t height, int32_t) {
  return std::make_unique<BuiltInFont>(height);
}

}  // namespace platform
