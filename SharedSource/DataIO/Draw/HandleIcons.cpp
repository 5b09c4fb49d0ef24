#include "SharedSource/DataIO/Draw/HandleIcons.h"

namespace {

// clang-format off
constexpr const char* kCorner[] = {
    "########",
    "#oooooo#",
    "#oooooo#",
    "#oooooo#",
    "#oooooo#",
    "#oooooo#",
    "#oooooo#",
    "########",
};

constexpr const char* kRing[] = {
    "..####..",
    ".#oooo#.",
    "#oooooo#",
    "#oooooo#",
    "#oooooo#",
    "#oooooo#",
    ".#oooo#.",
    "..####..",
};

constexpr const char* kRotate0[] = {
    "......................",
    ".......#######........",
    ".......#oooooo#.......",
    ".......#ooooo#........",
    ".......#oooo#.........",
    ".......#ooooo#........",
    ".......#oo#ooo#.......",
    ".......#o#.#ooo#......",
    "........#...#oo#......",
    "............#ooo#.....",
    "............#ooo#.....",
    "............#ooo#.....",
    "............#ooo#.....",
    "........#...#oo#......",
    ".......#o#.#ooo#......",
    ".......#oo#ooo#.......",
    ".......#ooooo#........",
    ".......#oooo#.........",
    ".......#ooooo#........",
    ".......#oooooo#.......",
    ".......#######........",
    "......................",
};

constexpr const char* kRotate22[] = {
    "......................",
    "............##........",
    "...........#oo#.......",
    "...........#ooo##.....",
    "...........#ooooo#....",
    "..........#ooooooo#...",
    "..........#ooooooo#...",
    "...........##oo###....",
    "............#oo#......",
    "............#oo#......",
    "...........#ooo#......",
    "...........#ooo#......",
    "...........#oo#.......",
    ".......##.#ooo#.......",
    "......#oo#ooo#........",
    "......#oooooo#........",
    "......#ooooo#.........",
    ".....#ooooo#..........",
    ".....#oooooo#.........",
    "......###ooo#.........",
    ".........###..........",
    "......................",
};

constexpr const char* kRotate45[] = {
    "......................",
    "......................",
    "..............##......",
    ".............#oo#.....",
    "............#oooo#....",
    "...........#oooooo#...",
    "..........#oooooooo#..",
    "...........##ooo####..",
    "............#ooo#.....",
    "............#ooo#.....",
    "......#....#ooo#......",
    ".....#o#..#oooo#......",
    "....#oo###oooo#.......",
    "...#oooooooooo#.......",
    "..#ooooooooo##........",
    "..#ooooooo##..........",
    "...#ooo###............",
    "....#oo#..............",
    ".....#o#..............",
    "......##..............",
    "......................",
    "......................",
};

constexpr const char* kCross0[] = {
    "....oo....",
    "....oo....",
    "....oo....",
    "....oo....",
    "oooooooooo",
    "oooooooooo",
    "....oo....",
    "....oo....",
    "....oo....",
    "....oo....",
};

constexpr const char* kCross15[] = {
    ".....oo...",
    ".....oo...",
    ".....oo...",
    "ooo.oo....",
    "ooooooo...",
    "...ooooooo",
    "....oo.ooo",
    "...oo.....",
    "...oo.....",
    "...oo.....",
};

constexpr const char* kCross30[] = {
    "......ooo.",
    "o.....oo..",
    "ooo..ooo..",
    "oooo.oo...",
    "..oooo....",
    "....oooo..",
    "...oo.oooo",
    "..ooo..ooo",
    "..oo.....o",
    ".ooo......",
};

constexpr const char* kCross45[] = {
    "oo......oo",
    "ooo....ooo",
    ".ooo..ooo.",
    "..oooooo..",
    "...oooo...",
    "...oooo...",
    "..oooooo..",
    ".ooo..ooo.",
    "ooo....ooo",
    "oo......oo",
};
// clang-format on

}  // namespace

constinit const HandleIcons kCornerIcons = {kCorner, kCorner, kCorner, kCorner, kCorner,
                                            kCorner, kCorner, kCorner, kCorner, kCorner};
constinit const HandleIcons kRingIcons = {kRing, kRing, kRing, kRing, kRing, kRing, kRing, kRing, kRing, kRing};
constinit const HandleIcons kRotateIcons = {kRotate0,  kRotate0,  kRotate0,  kRotate22, kRotate22,
                                            kRotate22, kRotate22, kRotate45, kRotate45, kRotate45};
constinit const HandleIcons kCrossIcons = {kCross0,  kCross0,  kCross15, kCross15, kCross15,
                                           kCross30, kCross30, kCross30, kCross45, kCross45};
