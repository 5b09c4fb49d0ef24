/*
 * Checks the integer geometry beneath the drawing code. Angles count tenths of a degree and
 * lengths tenths of a pixel, so the first tests pin wrapping and rounding at their borders. The
 * later ones put shapes into a packed list or into the current bank, then compare the raw bytes or
 * the bounds that come back.
 */
#include "SharedSource/DataIO/Draw/GUILibIF.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "Common/Bytes.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "tests/support/DrawScenes/DrawScenes.h"

namespace {

using namespace draw_scenes;

auto Edges(const tsRECT& rect) { return std::tuple(rect.lLeft, rect.lTop, rect.lRight, rect.lBottom); }

TEST(GUILibIF, AnglesWrapAndRangesCrossTheHalfTurn) {
  // Results lie above -1800 and reach 1800 itself: 1801 - 3600 = -1799.
  for (const auto& [angle, wrapped] : {std::pair{1800, 1800}, {-1800, 1800}, {1801, -1799}, {3600, 0}, {-3599, 1}}) {
    EXPECT_EQ(GUILibIF_WrapAngle(angle), wrapped) << angle;
  }
  EXPECT_FALSE(GUILibIF_IsAngleBetween(0, 1700, -1700));
  EXPECT_TRUE(GUILibIF_IsAngleBetween(1750, 1700, -1700));
  EXPECT_TRUE(GUILibIF_IsAngleBetween(-1750, 1700, -1700));
  // Equal ends mean the full circle, not an empty range.
  EXPECT_TRUE(GUILibIF_IsAngleBetween(900, 50, 50));
  // The exact direction is about 1347, so the result is rounded to a coarser step.
  EXPECT_EQ(GUILibIF_DirectionOf(-100, 101), 1350);
}

TEST(GUILibIF, RoundsAwayFromZero) {
  for (const auto& [value, snapped] : {std::pair{9, 0}, {10, 20}, {29, 20}, {30, 40}, {-10, -20}, {-9, 0}}) {
    EXPECT_EQ(GUILibIF_SnapTo2Pixels(value), snapped) << value;
  }
  // Cuts toward zero to a whole pixel, then goes half a pixel outward: 19 gives 10 + 5, and -1
  // gives 0 - 5.
  for (const auto& [value, snapped] : {std::pair{0, 5}, {19, 15}, {-1, -5}, {-10, -15}}) {
    EXPECT_EQ(GUILibIF_SnapToPixelCenter(value), snapped) << value;
  }
  // 3 * 1.5 = 4.5 goes to 5, and its negative to -5.
  EXPECT_EQ(GUILibIF_ConvertZoom(ZoomCode::Times1, ZoomCode::Times1_5, 3), 5);
  EXPECT_EQ(GUILibIF_ConvertZoom(ZoomCode::Times1, ZoomCode::Times1_5, -3), -5);
  EXPECT_EQ(GUILibIF_ConvertZoom(ZoomCode::Times1_5, ZoomCode::Times1, 5), 3);
}

TEST(GUILibIF, TheWholeImageConvertsBothWays) {
  const tsRECT rect = GUILibIF_CenterSizeToRect(kWholeImageArea);
  EXPECT_EQ(Edges(rect), std::tuple(0, 0, 3190, 2390));
  EXPECT_TRUE(SameBytes(GUILibIF_RectToCenterSize(rect), kWholeImageArea));
}

TEST(GUILibIF, AListPacksCirclesTighterAndEndsAtItsCapacity) {
  tsVECTORAREAITEMS list = {};
  const tsVECTORAREAITEM circle = Circle(10, 10, 20);
  const tsVECTORAREAITEM rectangle = Box(50, 60, 20, 40, 300);
  ASSERT_TRUE(GUILibIF_SetVectorItem(list, 0, circle));
  ASSERT_TRUE(GUILibIF_SetVectorItem(list, 1, rectangle));
  // The circle takes only three words, so the rectangle starts at word 3.
  EXPECT_EQ(std::memcmp(&list.adwBuffer[3], &rectangle, sizeof(rectangle)), 0);
  EXPECT_TRUE(SameBytes(GUILibIF_GetVectorItem(list, 0).value(), circle));
  EXPECT_TRUE(SameBytes(GUILibIF_GetVectorItem(list, 1).value(), rectangle));

  EXPECT_FALSE(GUILibIF_SetVectorItem(list, MAX_VECTORITEM_COUNT, circle));
  EXPECT_FALSE(GUILibIF_EndVectorItems(list, MAX_VECTORITEM_COUNT + 1));
  EXPECT_EQ(list.byCount, 2);

  ASSERT_TRUE(GUILibIF_EndVectorItems(list, 1));
  EXPECT_FALSE(GUILibIF_GetVectorItem(list, 1));
  // With one item left, index 2 would leave a gap.
  EXPECT_FALSE(GUILibIF_SetVectorItem(list, 2, circle));
  EXPECT_EQ(list.byCount, 1);
}

TEST(GUILibIF, ABanksBoundsLeaveOutWhatIsMaximisedOrUncovers) {
  ShowMaster();
  // With no region to count, the bounds stay inverted, left beyond right.
  EXPECT_EQ(Edges(GUILibIF_GetBankRegionBounds(CommData_CurrentBank)), std::tuple(3190, 2390, 0, 0));

  AddTool(1, VsaType::Shape, Box(100, 100, 40, 20));
  tsBANK_SETTING_VSA& area = AddTool(2, VsaType::MonoArea, Circle(120, 110, 40));
  AddMask(area, Box(150, 80, 20, 20));
  tsVECTORAREAITEM hole = Box(280, 200, 20, 20);
  hole.sHeader.byValid = 1;
  AddMask(area, hole);
  CommData_CurrentBank.sBankSettingCommon.sLightAdjust = {1, 0, Area(90, 100, 30, 30)};
  // Left is the light area's 90, top and right are the first mask's 80 and 150 + 20 - 1, bottom is
  // the circle's 110 + 40 - 1. The hole would have moved right to 2990.
  EXPECT_EQ(Edges(GUILibIF_GetBankRegionBounds(CommData_CurrentBank)), std::tuple(900, 800, 1690, 1490));
}

}  // namespace
