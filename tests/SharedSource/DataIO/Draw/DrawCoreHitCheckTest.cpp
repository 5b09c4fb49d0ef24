/*
 * Checks which handle or which tools lie under a point, in 0.1 pixel of the view. Some tests pass
 * a bare shape to the hit test, while others build a scene, draw it and then ask, since what can
 * be hit depends on the view's zoom, scroll, scope and editing flags. A scene is therefore drawn
 * again after such a change, before the next question.
 */
#include "SharedSource/DataIO/Draw/DrawCoreHitCheck.h"

#include <gtest/gtest.h>

#include <vector>

#include "SharedSource/DataIO/Draw/DrawCore.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "tests/support/DrawScenes/DrawScenes.h"

namespace {

using namespace draw_scenes;
using enum HandleId;
using Tools = std::vector<uint8_t>;

tsVIEW_STATE& view = GUIData_ViewState;

// Offsets are from the centre, and the edges lie at 500 and 300. For the shape turned by 90
// degrees, dx, dy becomes -dy, dx, and the answers must stay the same. The top right corner turns
// tools and masks but resizes a search area. A search area is also caught from further away: 170
// past the edge still hits it, 200 does not.
TEST(HitCheck, ARectangleIsAGridOfHandles) {
  const tsVECTORAREAITEMRECTANGLE upright = {{1600, 1200}, 1000, 600, 0};
  const tsVECTORAREAITEMRECTANGLE turned = {{1600, 1200}, 1000, 600, 900};
  const struct {
    int dx, dy;
    HandleId of_tool, of_search_area;
  } cases[] = {{0, 0, Move, Move},
               {-300, 100, Move, Move},
               {500, 0, Right, Right},
               {-500, 50, Left, Left},
               {200, -300, Top, Top},
               {0, 300, Bottom, Bottom},
               {-500, -300, TopLeft, TopLeft},
               {-500, 300, BottomLeft, BottomLeft},
               {500, 300, BottomRight, BottomRight},
               {500, -300, Rotate, TopRight},
               {650, -450, Rotate, TopRight},
               {670, 0, None, Right},
               {700, 0, None, None}};
  for (const auto& [dx, dy, of_tool, of_search_area] : cases) {
    SCOPED_TRACE(testing::Message() << dx << ", " << dy);
    EXPECT_EQ(DrawCoreHitCheck_HitTestItemHandles(upright, {1600 + dx, 1200 + dy}, HandleKind::VsaRegion), of_tool);
    EXPECT_EQ(DrawCoreHitCheck_HitTestItemHandles(turned, {1600 - dy, 1200 + dx}, HandleKind::MaskItem), of_tool);
    EXPECT_EQ(DrawCoreHitCheck_HitTestItemHandles(upright, {1600 + dx, 1200 + dy}, HandleKind::SearchArea),
              of_search_area);
  }
}

// The radius is 200, so a distance of 150 already belongs to the ring and 60 to the middle. An
// offset of 65536 would be 0 in 16 bits and must not pass for the centre.
TEST(HitCheck, ACircleHasARingAroundItsMiddle) {
  const tsVECTORAREAITEMCIRCLE circle = {{1600, 1200}, 400};
  EXPECT_EQ(DrawCoreHitCheck_HitTestCircleHandle({1600, 1050}, circle), Ring);
  EXPECT_EQ(DrawCoreHitCheck_HitTestCircleHandle({1660, 1200}, circle), Move);
  EXPECT_EQ(DrawCoreHitCheck_HitTestCircleHandle({2000, 1200}, circle), None);
  EXPECT_EQ(DrawCoreHitCheck_HitTestCircleHandle({1600 + 65536, 1200}, circle), None);
}

TEST(HitCheck, ListsTheToolsOfTheViewUnderThePoint) {
  ShowMaster();
  AddTool(0, VsaType::PositionAdjust, Box(100, 100, 40, 20));
  AddTool(3, VsaType::Shape, Circle(100, 90, 40));
  AddMask(AddTool(5, VsaType::ColorArea, Box(100, 100, 40, 20)), Box(104, 104, 10, 10));
  GUIData_SystemInfo.active_vsa = 5;
  const auto hits = [](int x, int y) {
    DrawCore_Draw();
    return DrawCoreHitCheck_HitTestVsas({x, y});
  };
  EXPECT_EQ(hits(1200, 1100), (Tools{0, 3, 5}));
  // Pixel 109, 109 lies in the mask of tool 5, which drops out.
  EXPECT_EQ(hits(1090, 1090), (Tools{0, 3}));
  // The regions end at column 139, but tools 0 and 3 are still hit at 143; at 144 nothing is.
  EXPECT_EQ(hits(1430, 1100), (Tools{0, 3}));
  EXPECT_EQ(hits(1440, 1100), Tools{});

  view.regions_shown = false;
  // Limited to the active tool, the view still offers tool 5 although regions are switched off.
  view.region_scope = RegionScope::ActiveVsa;
  EXPECT_EQ(hits(1200, 1100), Tools{5});
  SetDisplayPattern(VsaDisplayPattern::Hidden);
  EXPECT_EQ(hits(1200, 1100), Tools{});
}

TEST(HitCheck, ReachesOverTheWholeOfALargeScrolledView) {
  ShowMaster();
  SetView(ZoomCode::Times3, 640, 480);
  GUIData_SystemInfo.position_x = -1500;
  AddTool(1, VsaType::Shape, Box(200, 120, 80, 30));
  GUIData_SystemInfo.active_vsa = 1;
  DrawCore_Draw();
  // A view point is three times the image point, less the scroll of 1500. The tool's middle, 2400,
  // thus lies at 5700.
  EXPECT_EQ(DrawCoreHitCheck_HitTestVsas({3 * 2400 - 1500, 3 * 1350}), Tools{1});
  EXPECT_EQ(DrawCoreHitCheck_HitTestActiveVsaHandle({3 * 2000 - 1500, 3 * 1500}), BottomLeft);
  // This x would fall on the tool, at about 2637 in the image, but it lies outside a view that is
  // 640 pixels wide.
  EXPECT_EQ(DrawCoreHitCheck_HitTestVsas({6410, 3 * 1350}), Tools{});
}

// The three areas meet at pixel 100, 100 with different corners, so the handle tells which one
// answered. The flags add up, so each one set later takes precedence over those before it. A
// maximised search area has no handles and does not let the others through.
TEST(HitCheck, TheViewDecidesWhichAreaHasHandles) {
  ShowMaster();
  tsBANK_SETTING_COMMON& common = CommData_CurrentBank.sBankSettingCommon;
  common.sPicture.sScreenArea.sArea = Area(100, 20, 200, 80);
  common.sLightAdjust = {1, 0, Area(20, 20, 80, 80)};
  tsBANK_SETTING_VSA& tool = AddTool(1, VsaType::Shape, Box(150, 150, 40, 40));
  SetSearchArea(tool, Box(100, 100, 120, 120));
  GUIData_SystemInfo.active_vsa = 1;
  const auto handle = [] {
    DrawCore_Draw();
    return DrawCoreHitCheck_HitTestAreaHandle({1000, 1000});
  };
  EXPECT_EQ(handle(), None);
  view.light_adjust_frame = LightAdjustFrame::Editing;
  EXPECT_EQ(handle(), BottomRight);
  view.picture_size_editing = true;
  EXPECT_EQ(handle(), BottomLeft);
  view.detect_handles = true;
  EXPECT_EQ(handle(), TopLeft);
  tool.sOperationSetting.sShape.sSearchAreaHeader.byMaximizeRegion = 1;
  EXPECT_EQ(handle(), None);
}

TEST(HitCheck, OnlyTheLastMaskHasHandles) {
  ShowMaster();
  tsBANK_SETTING_VSA& tool = AddTool(1, VsaType::ColorArea, Box(20, 20, 200, 200));
  GUIData_SystemInfo.active_vsa = 1;
  // The scene is drawn before the masks are added, so the handle test has to read the mask list
  // itself.
  DrawCore_Draw();
  AddMask(tool, Box(40, 40, 40, 40));
  EXPECT_EQ(DrawCoreHitCheck_HitTestMaskHandle({600, 600}), Move);
  AddMask(tool, Circle(140, 140, 40));
  EXPECT_EQ(DrawCoreHitCheck_HitTestMaskHandle({600, 600}), None);
  EXPECT_EQ(DrawCoreHitCheck_HitTestMaskHandle({1400, 1600}), Ring);
}

// The region's right edge is at 1195 + 200. Half of the eraser's 12 pixels is 60 tenths, and the
// frame adds 20, so 80 is still reached and 81 is not.
TEST(HitCheck, TheEraserReachesARegionByHalfItsSizeAndTheFrame) {
  ShowMaster();
  AddTool(1, VsaType::Shape, Box(100, 100, 40, 20));
  GUIData_SystemInfo.active_vsa = 1;
  EraserRing.eraser_size = 12;
  DrawCore_Draw();
  EXPECT_TRUE(DrawCoreHitCheck_HitTestActiveVsaFrame({1195 + 200 + 80, 1100}));
  EXPECT_FALSE(DrawCoreHitCheck_HitTestActiveVsaFrame({1195 + 200 + 81, 1100}));
}

}  // namespace
