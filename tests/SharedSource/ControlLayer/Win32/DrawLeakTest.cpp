/*
 * Draws one tool a thousand times, renewing the font every hundred draws, and expects the count of
 * drawing objects to stay where it was.
 */
#include "tests/SharedSource/ControlLayer/DrawControlTest.h"
#include "tests/support/Win32/DrawingObjects.h"

namespace {

using DrawLeak = DrawControlTest;

TEST_F(DrawLeak, AThousandDrawsLeakNoSystemObject) {
  AddTool(1, VsaType::ColorArea);
  ASSERT_EQ(SetMode(DrawMode::EditPictureSize), Result::Ok);
  ASSERT_EQ(qtxSetDisplayAreaSize(64, 48), Result::Ok);
  const auto draw_with_new_font = [this](int times) {
    ASSERT_EQ(qtxSetDistinctionAreaText(u"Tools", u"Tahoma", 18), Result::Ok);
    for (int draw = 0; draw < times; ++draw) {
      Draw();
      ASSERT_EQ(qtxOnDrawOverview(canvas->Handle()), Result::Ok);
    }
  };
  const int without_font = CountDrawingObjects();
  draw_with_new_font(1);
  // Taken after one draw, so objects created once and kept are no leak; exceeding without_font
  // proves that the count notices drawing at all.
  const int before = CountDrawingObjects();
  ASSERT_GT(before, without_font);

  for (int font = 0; font < 10; ++font) draw_with_new_font(100);
  EXPECT_EQ(CountDrawingObjects(), before);
}

}  // namespace
