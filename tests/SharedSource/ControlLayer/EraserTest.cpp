/*
 * Checks the eraser, which clears cells of a shape tool's template mask. Strokes made with the
 * edit gesture are kept as steps that can be undone and redone, and reach the mask in the bank
 * only through qtxConfirmEraser(1), so the tests confirm before they read it. A cell is 3 x 3
 * pixels, which makes 107 x 80 cells for the image, and a cleared bit is an erased cell. The last
 * tests change the bank's mask directly and check which cells are given back.
 */
#include <set>
#include <utility>

#include "tests/SharedSource/ControlLayer/DrawControlTest.h"

namespace {

// Of the template mask, by column and row.
using Cells = std::set<std::pair<int, int>>;

// Fills row by row: Block(40, 30, 11, 1) is columns 40 to 50 of row 30.
Cells Block(int left, int top, int columns, int rows) {
  Cells cells;
  for (int i = 0; i < columns * rows; ++i) cells.emplace(left + i % columns, top + i / columns);
  return cells;
}

class Eraser : public DrawControlTest {
 protected:
  void SetUp() override {
    DrawControlTest::SetUp();
    EditNewTool(VsaType::Shape);
    ASSERT_EQ(SetTool(EditTool::Eraser), Result::Ok);
  }

  static std::span<uint8_t> Mask() { return Tool().sRegisterSetting.sShape.sTemplateMask.abyBuff; }

  static Cells Erased() {
    Cells cells;
    for (int bit = 0; bit < 107 * 80; ++bit) {
      // Bits run on from row to row without padding, lowest bit first. Row 1 starts at bit 107,
      // which is bit 3 of byte 13.
      if ((Mask()[bit / 8] >> bit % 8 & 1) == 0) cells.emplace(bit % 107, bit / 107);
    }
    return cells;
  }

  static Cells Confirmed() {
    EXPECT_EQ(qtxConfirmEraser(1), Result::Ok);
    return Erased();
  }
};

TEST_F(Eraser, ClearsItsCellsAndUndoAndRedoBringTheSameMasksBack) {
  EXPECT_EQ(qtxUndoEraser(), Result::NotAllowed);
  Click(kEdit, {160, 120});
  // Confirming with 0 leaves the bank's mask alone and keeps the stroke, which the next
  // confirmation then writes.
  ASSERT_EQ(qtxConfirmEraser(0), Result::Ok);
  EXPECT_EQ(Erased(), Cells{});
  const Cells first = Block(51, 39, 4, 4);
  EXPECT_EQ(Confirmed(), first);

  ASSERT_EQ(qtxSetEraserSize(0), Result::Ok);
  Drag(kEdit, {121, 91}, {151, 91});
  // Size 0 clears a single cell, and the cells between the mouse points are cleared too: 121 / 3 =
  // 40 to 151 / 3 = 50, in row 91 / 3 = 30.
  Cells second = Block(40, 30, 11, 1);
  second.insert(first.begin(), first.end());
  EXPECT_EQ(Confirmed(), second);

  qtxUndoEraser();
  EXPECT_EQ(Confirmed(), first);
  qtxUndoEraser();
  EXPECT_EQ(Confirmed(), Cells{});
  qtxRedoEraser();
  qtxRedoEraser();
  EXPECT_EQ(Confirmed(), second);
  EXPECT_EQ(qtxRedoEraser(), Result::NotAllowed);

  SetTool(EditTool::Region);
  EXPECT_EQ(qtxConfirmEraser(1), Result::NotAllowed);
  SetTool(EditTool::Eraser);
  EXPECT_EQ(Confirmed(), second);
}

TEST_F(Eraser, KeepsTwentyStepsAndANewStrokeDropsTheUndoneOnes) {
  qtxSetEraserSize(0);
  for (int stroke = 0; stroke < 25; ++stroke) Click(kEdit, {121 + 3 * stroke, 91});
  // Each click clears one new cell, 40 to 64. Twenty undone steps leave the first five, and the
  // bound of 100 ends the loop if undo is never refused.
  int steps = 0;
  while (steps < 100 && qtxUndoEraser() == Result::Ok) ++steps;
  EXPECT_EQ(steps, 20);
  EXPECT_EQ(Confirmed(), Block(40, 30, 5, 1));
  Click(kEdit, {160, 120});
  EXPECT_EQ(qtxRedoEraser(), Result::NotAllowed);
}

TEST_F(Eraser, StaysInTheRegionAndOnTheImage) {
  // Pixels 220 to 319 across, and 140 to 239 down; its frame takes two more.
  Region().sRectangle.sCenterPosition = {2695, 1895};
  qtxSetEraserSize(9);
  Drag(kEdit, {310, 230}, {INT32_MAX, INT32_MAX});
  Drag(kEdit, {230, 190}, {-500, 190});
  const Cells cells = Confirmed();
  EXPECT_TRUE(cells.contains({106, 79}));
  EXPECT_TRUE(cells.contains({73, 63}));
  // The frame reaches to pixel 220 - 2 = 218, which is in cell 72, so nothing further left may be
  // erased.
  EXPECT_GE(cells.begin()->first, 72);
}

TEST_F(Eraser, RefusesToWorkOnceItsEditHasBeenClosed) {
  Draw();
  ASSERT_EQ(qtxOnEditVsaStarted({160, 120}, &flag), Result::Ok);
  qtxSetEraserSize(9);
  EXPECT_EQ(qtxSetEraserSize(10), Result::InvalidArgument);
  // Resetting the mask closes the edit in the middle of a stroke, so the move, a new press and the
  // confirmation are all refused.
  ASSERT_EQ(Control().ResetEraserMask(1), Result::Ok);
  EXPECT_EQ(EraserRing.eraser_size, 30);
  EXPECT_EQ(qtxOnEditVsaMove({170, 120}, &flag), Result::NotAllowed);
  EXPECT_EQ(qtxOnEditVsaStarted({160, 120}, &flag), Result::NotAllowed);
  EXPECT_EQ(qtxConfirmEraser(1), Result::NotAllowed);
}

TEST_F(Eraser, GivesBackTheCellsThatTheRegionHasLeft) {
  Draw();
  std::ranges::fill(Mask(), 0);
  ASSERT_EQ(Control().ResetEraserOutsideRegion(1), Result::Ok);
  // The cells that lie wholly within pixels 106 to 213 across, and 66 to 173 down.
  EXPECT_EQ(Erased(), Block(36, 22, 35, 36));
  EXPECT_EQ(Control().ResetEraserOutsideRegion(2), Result::InvalidArgument);
}

TEST_F(Eraser, GivesBackTheCellsInWhichAHigherSensitivityFindsTheFirstEdge) {
  const auto add_edge = [](uint8_t level, int x, int y) {
    // One bit a pixel, lowest bit first, with 320 / 8 = 40 bytes a row.
    CommData_OutlineInfoBinary.as1PixelMapTo1BitBinaryImage[level].abyBuff[y * 40 + x / 8] |= 1 << x % 8;
  };
  add_edge(EdgeSensitivity::High, 319, 10);
  add_edge(EdgeSensitivity::High, 30, 30);
  add_edge(EdgeSensitivity::Medium, 32, 32);
  add_edge(EdgeSensitivity::Medium, 60, 60);
  SetTool(EditTool::Region);
  std::ranges::fill(Mask(), 0);

  Cells expected = Block(0, 0, 107, 80);
  ASSERT_EQ(Control().SetEdgeSensitivity(EdgeSensitivity::High, EdgeSensitivity::Medium), Result::Ok);
  EXPECT_EQ(Erased(), expected);
  ASSERT_EQ(Control().SetEdgeSensitivity(EdgeSensitivity::Medium, EdgeSensitivity::High), Result::Ok);
  // Only High has an edge in cell (106, 3). In cell (10, 10) Medium has one already, at pixel (32,
  // 32), and (20, 20) has none in High, so both stay erased.
  expected.erase({106, 3});
  EXPECT_EQ(Erased(), expected);
  EXPECT_EQ(EraserRing.current_slot, kNoEraserSlot);
  EXPECT_EQ(Control().SetEdgeSensitivity(EdgeSensitivity::Last + 1, EdgeSensitivity::High), Result::InvalidArgument);
}

}  // namespace
