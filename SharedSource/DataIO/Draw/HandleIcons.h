// The drawings of the handles and of the position marker, as text: one string for each row of a square.

#pragma once

#include <array>
#include <span>

// Any other character lets the image show through.
inline constexpr char kIconFill = 'o';
inline constexpr char kIconEdge = '#';

using IconDrawing = std::span<const char* const>;

// One drawing for each step of 5 degrees, from pointing right to pointing right and down. The other directions are
// mirror images of these.
using HandleIcons = std::array<IconDrawing, 10>;

extern const HandleIcons kCornerIcons;
extern const HandleIcons kRingIcons;
extern const HandleIcons kRotateIcons;
extern const HandleIcons kCrossIcons;
