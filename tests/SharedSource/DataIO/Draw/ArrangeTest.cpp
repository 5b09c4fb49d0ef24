/*
 * Drags tool regions, masks, search areas, the picture size area and the light adjust area, and
 * compares where they end up in whole pixels. The areas are nested: a region lies in its search
 * area, which lies in the picture size area, as does the light adjust area. A drag is given as a
 * start shape with a from and a to point, and the result is clamped to limits and minimum sizes
 * and rounded to pairs of pixels. Tables of worked cases come first for most areas, and a long
 * random run then checks that the nesting survives mixed edits.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <random>

#include "Common/Bytes.h"
#include "SharedSource/DataIO/Draw/ArrangeLightAdjustRegion.h"
#include "SharedSource/DataIO/Draw/ArrangeMaskRegion.h"
#include "SharedSource/DataIO/Draw/ArrangeScreenRegion.h"
#include "SharedSource/DataIO/Draw/ArrangeSearchRegion.h"
#include "SharedSource/DataIO/Draw/ArrangeVsaRegion.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "tests/support/DrawScenes/DrawScenes.h"

namespace {

using namespace draw_scenes;
using testing::AnyOf;
using testing::Each;

// Left, top, width and height in pixels.
using Place = std::array<int, 4>;

tsSCREEN_AREA& screen = CommData_CurrentBank.sBankSettingCommon.sPicture.sScreenArea;
tsLIGHT_ADJUST_SETTING& light = CommData_CurrentBank.sBankSettingCommon.sLightAdjust;

// Coordinates are in 0.1 pixel and name pixels, with the right and bottom edges included. An even
// number of pixels has its centre between two of them: 110 to 209 has 1595. Hence a centre must
// end in 5 and a size be a multiple of 20. A miss is reported without stopping, so each use of
// this function also checks the grid.
Place PlaceOf(const tsRECT_AREA& area) {
  const tsRECT box = GUILibIF_CenterSizeToRect(area);
  EXPECT_TRUE(area.wCx % 10 == 5 && area.wCy % 10 == 5 && area.wWidth % 20 == 0 && area.wHeight % 20 == 0) << "grid";
  return {box.lLeft / 10, box.lTop / 10, area.wWidth / 10, area.wHeight / 10};
}

Place PlaceOf(const tsVECTORAREAITEMRECTANGLE& body) {
  return PlaceOf(tsRECT_AREA{body.sCenterPosition.wX, body.sCenterPosition.wY, body.wWidth, body.wHeight});
}

// Before the item is turned.
Place PlaceOf(const tsVECTORAREAITEM& item) {
  if (item.sHeader.byVectorType == VectorType::Rectangle) return PlaceOf(item.sRectangle);
  const auto [x, y] = item.sCircle.sCenterPosition;
  return PlaceOf(tsRECT_AREA{x, y, item.sCircle.wDiameter, item.sCircle.wDiameter});
}

tsPOINT At(int x, int y) { return {10 * x, 10 * y}; }

class Arrange : public testing::Test {
 protected:
  Arrange() { ShowMaster(); }

  // The reference leads into the stored setting, so it shows the result of a drag and can be
  // assigned to place a region directly.
  tsVECTORAREAITEM& Region() { return *ArrangeVsa_GetRegionItem(context_); }
  tsVECTORAREAITEMRECTANGLE& SearchArea() { return context_.tool.sOperationSetting.sShape.sSearchAreaBody; }

  // The region functions take the handle from the view state, so it is stored first, whereas the
  // other areas get it as an argument. The start is a copy because the drag overwrites the region
  // it is measured from. Note that the calls take `to` before `from`.
  Result DragRegion(HandleId handle, tsPOINT from, tsPOINT to) {
    GUIData_ViewState.handle_id = handle;
    const tsVECTORAREAITEM start = Region();
    if (handle == HandleId::Move) return ArrangeVsaRegion_Move(context_, to, from, start);
    if (handle == HandleId::Rotate) return ArrangeVsaRegion_Rotate(context_, to, from, start);
    return ArrangeVsaRegion_Resize(context_, to, from, start);
  }

  Result DragSearchArea(HandleId handle, tsPOINT from, tsPOINT to) {
    const tsVECTORAREAITEMRECTANGLE start = SearchArea();
    return handle == HandleId::Move ? ArrangeSearchRegion_Move(context_, to, from, start)
                                    : ArrangeSearchRegion_Resize(context_, handle, to, from, start);
  }

  Result DragPictureArea(HandleId handle, tsPOINT from, tsPOINT to) {
    const tsRECT_AREA start = screen.sArea;
    return handle == HandleId::Move ? ArrangeScreenRegion_Move(screen_context_, to, from, start)
                                    : ArrangeScreenRegion_Resize(screen_context_, handle, to, from, start);
  }

  // The context is fetched anew for each drag, unlike those kept in the fixture.
  Result DragLightArea(HandleId handle, tsPOINT from, tsPOINT to) {
    const tsRECT_AREA start = light.sArea;
    const ArrangeLightAdjustContext context = ArrangeLightAdjust_GetContext();
    return handle == HandleId::Move ? ArrangeLightAdjustRegion_Move(context, to, from, start)
                                    : ArrangeLightAdjustRegion_Resize(context, handle, to, from, start);
  }

  const ArrangeVsaContext context_ = *ArrangeVsa_GetContext(1);
  // Not const, because the calls record in it which tools followed the picture size area.
  ArrangeScreenContext screen_context_ = ArrangeScreen_InitContext();
};

// The search area spans pixels 21 to 300 by 20 to 219 and limits the region, whose own minimum
// here is 30 pixels. Dragging TopLeft by -3, 5 rounds to -4, 6, so 110, 70 becomes 106, 76.
// Dragging BottomLeft far out stops at 22, not 21, because 22 to 209 is an even 188 pixels.
TEST_F(Arrange, ARegionFollowsItsHandleAsFarAsItsLimitsAllow) {
  const tsVECTORAREAITEM square = Box(110, 70, 100, 100);
  const tsVECTORAREAITEM on_its_side = Box(110, 90, 100, 60, 900);
  // At 45 degrees a drag of 14, 14 is 19.8 pixels along the edge's normal, so the width grows by
  // 20 and the centre moves by 7, 7. A slanted resize that would leave the limit is dropped as a
  // whole, not clamped, yet still returns Ok.
  const tsVECTORAREAITEM slanted = Box(130, 90, 60, 60, 450);
  // The centre of a circle stays in place. It is 100 pixels from the limits above and below, so
  // the diameter stops at 200. A pointer that crosses to the far side of the centre gives the
  // minimum of 30, not a circle that grows again.
  const tsVECTORAREAITEM circle = Circle(110, 70, 100);
  const struct {
    tsVECTORAREAITEM start;
    HandleId handle;
    tsPOINT from, to;
    Place expected;
  } cases[] = {
      {square, HandleId::Move, At(160, 120), At(173, 120), {123, 70, 100, 100}},
      {square, HandleId::Move, At(160, 120), {INT32_MIN, INT32_MAX}, {21, 120, 100, 100}},
      {square, HandleId::Right, At(209, 120), At(229, 0), {110, 70, 120, 100}},
      {square, HandleId::Left, At(110, 120), At(300, 120), {180, 70, 30, 100}},
      {square, HandleId::TopLeft, At(110, 70), At(107, 75), {106, 76, 104, 94}},
      {square, HandleId::BottomLeft, At(110, 169), At(0, 239), {22, 70, 188, 150}},
      {on_its_side, HandleId::Right, At(160, 169), At(160, 189), {100, 100, 120, 60}},
      {on_its_side, HandleId::Right, At(160, 169), At(160, 239), {85, 115, 150, 60}},
      {slanted, HandleId::Right, At(181, 141), At(195, 155), {127, 97, 80, 60}},
      {slanted, HandleId::Right, At(181, 141), At(279, 239), {130, 90, 60, 60}},
      {circle, HandleId::Ring, At(210, 120), At(220, 120), {100, 60, 120, 120}},
      {circle, HandleId::Ring, At(210, 120), At(319, 120), {60, 20, 200, 200}},
      {circle, HandleId::Ring, At(210, 120), At(100, 120), {145, 105, 30, 30}},
  };
  for (const auto& test : cases) {
    SetSearchArea(AddTool(1, VsaType::Shape, test.start), Box(21, 20, 280, 200));
    EXPECT_EQ(DragRegion(test.handle, test.from, test.to), Result::Ok) << &test - cases;
    EXPECT_EQ(PlaceOf(Region()), test.expected) << &test - cases;
  }
  // The last case leaves a circle, which cannot be turned.
  EXPECT_EQ(DragRegion(HandleId::Rotate, At(0, 0), At(9, 9)), Result::NotAllowed);
  Region() = square;
  // A region has its rotate handle at the top right corner, so resizing by that corner is refused
  // and must leave the region untouched.
  EXPECT_EQ(DragRegion(HandleId::TopRight, At(209, 70), At(229, 50)), Result::InvalidArgument);
  EXPECT_TRUE(SameBytes(Region(), square));
}

TEST_F(Arrange, AResizeFollowsThePointerOverALargeViewDownToTheSensorsMinimum) {
  // At twice the size, pixel 209, 169 of the image lies at 418, 338 of the view. The drag of 180,
  // 100 is therefore 90, 50 in the image, and 100 x 100 becomes 190 x 150.
  SetView(ZoomCode::Times2, 640, 480);
  AddTool(1, VsaType::MonoArea, Box(110, 70, 100, 100));
  DragRegion(HandleId::BottomRight, At(418, 338), At(598, 438));
  EXPECT_EQ(PlaceOf(Region()), (Place{110, 70, 190, 150}));
  // The minimum is a variable of the sensor, so a smaller one lets the same region shrink to 10
  // pixels.
  MinAreaRegionSize = kSmallMinRegionSize;
  DragRegion(HandleId::BottomRight, At(598, 438), At(0, 0));
  EXPECT_EQ(PlaceOf(Region()), (Place{110, 70, 10, 10}));
}

// Centre, width and height in 0.1 pixel, where rounding decides.
std::array<int, 4> TenthsOf(const tsVECTORAREAITEMRECTANGLE& body) {
  return {body.sCenterPosition.wX, body.sCenterPosition.wY, body.wWidth, body.wHeight};
}

// The change in size goes to the nearest pair, 20 tenths, and a half goes away from zero: -5 gives
// 0, while -10 and -15 give 20 more. The centre moves by half the change, from 1195 to 1185. To
// the right there is room for 500, so drags of 600 and 610 both end at a width of 1500.
TEST_F(Arrange, AResizeRoundsItsSizeToPairsAndItsCentreToPixelsAwayFromZero) {
  // The top edge lies at 700 and the right one at 2090; the search area ends at 2590.
  const struct {
    HandleId handle;
    tsSIZE drag;
    std::array<int, 4> expected;
  } cases[] = {
      {HandleId::Top, {0, -5}, {1595, 1195, 1000, 1000}},    {HandleId::Top, {0, -10}, {1595, 1185, 1000, 1020}},
      {HandleId::Top, {0, -15}, {1595, 1185, 1000, 1020}},   {HandleId::Top, {0, 15}, {1595, 1205, 1000, 980}},
      {HandleId::Right, {600, 0}, {1845, 1195, 1500, 1000}}, {HandleId::Right, {610, 0}, {1845, 1195, 1500, 1000}},
  };
  for (const auto& test : cases) {
    SetSearchArea(AddTool(1, VsaType::Shape, Box(110, 70, 100, 100)), Box(60, 40, 200, 160));
    const tsPOINT from = test.handle == HandleId::Top ? tsPOINT{1595, 700} : tsPOINT{2090, 1195};
    EXPECT_EQ(DragRegion(test.handle, from, {from.lX + test.drag.lCx, from.lY + test.drag.lCy}), Result::Ok);
    EXPECT_EQ(TenthsOf(Region().sRectangle), test.expected) << &test - cases;
  }
}

// At a right angle the pointer no longer lies on the handle's side of the centre, so the diameter
// falls to the minimum of 300. Just short of that the distance counts: 5, 505 is about 505 long,
// and a diameter of 1010 rounds to 1020.
TEST_F(Arrange, ARingTurnedARightAngleAroundItsCentreCollapses) {
  // From the right of the centre at 1595, 1195 to straight below it, and to just short of that.
  for (const auto& [to, diameter] : {std::pair{tsPOINT{1595, 1695}, 300}, {tsPOINT{1600, 1700}, 1020}}) {
    SetSearchArea(AddTool(1, VsaType::Shape, Circle(110, 70, 100)), Box(0, 0, 320, 240));
    EXPECT_EQ(DragRegion(HandleId::Ring, {2095, 1195}, to), Result::Ok);
    EXPECT_EQ(Region().sCircle.wDiameter, diameter);
    EXPECT_EQ(PlaceOf(Region())[0] + PlaceOf(Region())[2] / 2, 160) << "the centre stays";
  }
}

// Angles are in 0.1 degree and are cut towards zero to a multiple of the unit: with 30, 470
// becomes 450, 440 becomes 420 and -470 becomes -450. A unit of 0 means no steps.
TEST_F(Arrange, ARectangleTurnsInStepsUnlessItWouldLeaveItsLimit) {
  // From the right of the centre to 47, 44 and -47 degrees.
  const struct {
    uint8_t unit;
    tsPOINT to;
    int angle;
  } cases[] = {{30, {2277, 1926}, 450}, {30, {2314, 1890}, 420}, {30, {2277, 464}, -450}, {0, {2277, 1926}, 470}};
  for (const auto& test : cases) {
    AddTool(1, VsaType::Shape, Box(110, 70, 100, 100));
    GUIData_ViewState.angle_unit = test.unit;
    DragRegion(HandleId::Rotate, {2595, 1195}, test.to);
    EXPECT_EQ(Region().sRectangle.nRotationAngle, test.angle);
  }
  // Turned by 45 degrees, the 100 pixel square would be about 141 pixels wide, more than the 120
  // of its search area. The angle stays at 0, but the call still returns Ok.
  SetSearchArea(AddTool(1, VsaType::Shape, Box(110, 70, 100, 100)), Box(100, 60, 120, 120));
  EXPECT_EQ(DragRegion(HandleId::Rotate, {2595, 1195}, {2277, 1926}), Result::Ok);
  EXPECT_EQ(Region().sRectangle.nRotationAngle, 0);
}

// On the way there its corners lie off the image, where they round the other way; so it may stop a pixel short.
TEST_F(Arrange, ASlantedRectangleGoesAllTheWayIntoEachCorner) {
  for (int16_t angle = -1790; angle <= 1800; angle += 10) {
    AddTool(1, VsaType::ColorArea, Box(110, 90, 102, 60, angle));
    EXPECT_EQ(DragRegion(HandleId::Move, At(160, 120), At(-500, -500)), Result::Ok);
    const tsRECT first = *GUILibIF_GetVectorItemBounds(Region());
    EXPECT_EQ(DragRegion(HandleId::Move, At(0, 0), At(500, 500)), Result::Ok);
    const tsRECT last = *GUILibIF_GetVectorItemBounds(Region());
    // The last pixel of the image is at 3190, 2390. The four gaps to its edges may be 0 or one
    // pixel.
    ASSERT_THAT((std::array{first.lLeft, first.lTop, 3190 - last.lRight, 2390 - last.lBottom}), Each(AnyOf(0, 10)))
        << angle;
  }
}

// The picture size area spans columns 100 to 199. Upright, the first box fits where it is. The
// second would start at 80 and is pushed to 100 at full width. The third is 160 wide and has to be
// cut to 100.
TEST_F(Arrange, SettingARectangleUprightMovesItBeforeCuttingIt) {
  screen.sArea = Area(100, 0, 100, 240);
  for (const auto& [start, expected] : {std::pair{Box(110, 100, 60, 40, 900), Place{110, 100, 60, 40}},
                                        {Box(80, 100, 80, 40, 900), {100, 100, 80, 40}},
                                        {Box(60, 100, 160, 40, 900), {100, 100, 100, 40}}}) {
    AddTool(1, VsaType::ColorArea, start);
    EXPECT_EQ(ArrangeVsaRegion_ResetAngle(context_), Result::Ok);
    EXPECT_EQ(PlaceOf(Region()), expected);
    EXPECT_EQ(Region().sRectangle.nRotationAngle, 0);
  }
}

TEST_F(Arrange, RegionsThatTheLibraryChoosesFitThePictureSizeArea) {
  tsBANK_SETTING_VSA& tool = AddTool(1, VsaType::ColorArea, Circle(0, 0, 40));
  ArrangeVsaRegion_SetDefaultAreaRegion(context_);
  // The default leaves a margin of 36 pixels on each side: 320 - 72 = 248 and 240 - 72 = 168.
  EXPECT_EQ(PlaceOf(Region()), (Place{36, 36, 248, 168}));
  ArrangeVsaRegion_SetType(context_, VectorType::Rectangle);
  EXPECT_EQ(ArrangeVsaRegion_SetType(context_, VectorType::Ellipse), Result::NotAllowed);
  EXPECT_EQ(PlaceOf(Region()), (Place{36, 36, 248, 168}));
  // A maximised region has no shape of its own to keep, so choosing a type gives a fresh 100 x 100
  // one in the middle and clears the flag. Asking for the type the region already has, as above,
  // changes nothing.
  ArrangeVsaRegion_SetAreaRegionToPicture(context_);
  ArrangeVsaRegion_SetType(context_, VectorType::Rectangle);
  EXPECT_EQ(PlaceOf(Region()), (Place{110, 70, 100, 100}));
  EXPECT_FALSE(Region().sHeader.byMaximizeRegion);

  // The margin of 36 would leave 28 x 8 pixels, so the minimum of 30 x 30 is used around the same
  // centre. The circle is held to the height of 80.
  screen.sArea = Area(110, 80, 100, 80);
  ArrangeVsaRegion_SetDefaultAreaRegion(context_);
  EXPECT_EQ(PlaceOf(Region()), (Place{145, 105, 30, 30}));
  ArrangeVsaRegion_SetType(context_, VectorType::Circle);
  EXPECT_EQ(PlaceOf(Region()), (Place{120, 80, 80, 80}));

  // A new region must also reset the mask count, even from a value no real list has. The label
  // count then shows that the region fills the whole 100 x 80 area without a hole.
  tool.sRegisterSetting.sArea.sTemplateMaskVectorItems.byCount = BYTE_MAX;
  EXPECT_EQ(ArrangeVsaRegion_InitNewRegion(context_), Result::Ok);
  EXPECT_EQ(tool.sRegisterSetting.sArea.sTemplateMaskVectorItems.byCount, 0);
  EXPECT_EQ(std::ranges::count(DrawCore_RenderState.tool_labels.labels, RegionLabelMap::Inside), 100 * 80);

  AddTool(1, VsaType::Count, Circle(0, 0, 40));
  EXPECT_EQ(ArrangeVsaRegion_InitNewRegion(context_), Result::Ok);
  EXPECT_EQ(PlaceOf(SearchArea()), (Place{110, 80, 100, 80}));
}

// The picture size area is only 30 pixels high, which cuts new masks to that height. The context
// of the second mask is taken before that mask exists; it names a place in the list.
TEST_F(Arrange, MasksAreAddedChangedAndDroppedAtTheEndOfTheList) {
  screen.sArea = Area(100, 100, 60, 30);
  const tsVECTORAREAITEMS& list =
      AddTool(1, VsaType::MonoArea, Box(100, 100, 30, 30)).sRegisterSetting.sArea.sTemplateMaskVectorItems;
  const ArrangeMaskContext first = *ArrangeMask_GetContext(1, 0);
  const ArrangeMaskContext second = *ArrangeMask_GetContext(1, 1);
  EXPECT_EQ(ArrangeMaskRegion_Add(first, 1), Result::Ok);
  EXPECT_EQ(ArrangeMaskRegion_SetType(first, VectorType::Circle), Result::Ok);
  EXPECT_EQ(ArrangeMaskRegion_Add(second, 0), Result::Ok);
  EXPECT_EQ(PlaceOf(*ArrangeMask_GetShape(second)), (Place{110, 100, 40, 30}));

  GUIData_ViewState.handle_id = HandleId::Right;
  // The target comes before the start, so this pulls the right edge 149 pixels to the left and
  // stops at a mask's minimum of 20. The move then ends at 140, where the mask touches column 159.
  ArrangeMaskRegion_Resize(second, At(0, 115), At(149, 115), *ArrangeMask_GetShape(second));
  ArrangeMaskRegion_Move(second, At(300, 0), At(120, 115), *ArrangeMask_GetShape(second));
  EXPECT_EQ(PlaceOf(*ArrangeMask_GetShape(second)), (Place{140, 100, 20, 30}));
  EXPECT_EQ(list.byCount, 2);
  // Offset 28 is word 7 of the buffer, which must have all its bits set while the list holds two
  // masks.
  EXPECT_EQ(list.adwBuffer[(12 + 16) / 4], UINT32_MAX);

  // Ending the list at the second mask drops it and leaves the first as it was.
  EXPECT_TRUE(ArrangeMask_EndList(second));
  EXPECT_EQ(list.byCount, 1);
  EXPECT_EQ(PlaceOf(*ArrangeMask_GetShape(first)), (Place{115, 100, 30, 30}));
  EXPECT_EQ(ArrangeMask_GetShape(first)->sHeader.byValid, 1);

  EXPECT_FALSE(ArrangeMask_GetContext(1, MAX_VECTORITEM_COUNT));
  AddTool(1, VsaType::Shape, Box(100, 100, 30, 30));
  EXPECT_EQ(ArrangeMaskRegion_Add(first, 0), Result::InvalidArgument);
}

// The region spans 100 to 139 by 80 to 119, and the search area may not cut into it. Pairs round
// away from the region: the left edge stops at 99, not 100, as 99 to 220 is 122 pixels. Against
// the picture they round inwards: from 61 the width is 238, though 239 would fit.
TEST_F(Arrange, ASearchAreaStaysAroundItsRegionAndInsideThePicture) {
  screen.sArea = Area(20, 20, 280, 200);
  const struct {
    HandleId handle;
    tsPOINT drag;
    Place expected;
  } cases[] = {{HandleId::Move, At(7, -3), {68, 37, 160, 120}},
               {HandleId::Move, At(300, -300), {100, 20, 160, 120}},
               {HandleId::TopRight, At(300, 300), {61, 80, 238, 80}},
               {HandleId::Left, At(300, 0), {99, 40, 122, 120}}};
  for (const auto& test : cases) {
    SetSearchArea(AddTool(1, VsaType::Shape, Box(100, 80, 40, 40)), Box(61, 40, 160, 120));
    EXPECT_EQ(DragSearchArea(test.handle, {}, test.drag), Result::Ok);
    EXPECT_EQ(PlaceOf(SearchArea()), test.expected) << &test - cases;
  }
  EXPECT_EQ(DragSearchArea(HandleId::Ring, {}, {}), Result::NotAllowed);

  // Fit works from a maximised search area, so it is refused until the area has been set to the
  // picture.
  EXPECT_EQ(ArrangeSearchRegion_Fit(context_), Result::InvalidArgument);
  ArrangeSearchRegion_SetToPictureArea(context_);
  const auto [x, y, width, height] = Area(91, 30, 120, 100);
  GUIData_SearchAreaEditRecord = {VectorType::Rectangle, x, y, width, height};
  EXPECT_EQ(ArrangeSearchRegion_Fit(context_), Result::Ok);
  // The result holds both the remembered area, 91 to 210 by 30 to 129, and the region with 36
  // pixels around it, 64 to 175 by 44 to 155. Together they span 64 to 210, which is 147 pixels,
  // so the left edge goes out to 63.
  EXPECT_EQ(PlaceOf(SearchArea()), (Place{63, 30, 148, 126}));
}

// Tool 1 starts at column 101, so the area stops at 100, the even column before it. Shrinking then
// stops at 42 pixels, enough to hold column 140. Maximised areas are given the new size, and
// `followed` has a bit for each tool taken along, here 1 and 2.
TEST_F(Arrange, ThePictureSizeAreaHoldsTheToolsAndTakesMaximisedOnesAlong) {
  screen.sArea = Area(60, 40, 160, 120);
  AddTool(1, VsaType::Shape, Box(101, 80, 40, 40));
  AddTool(2, VsaType::ColorArea, {.sHeader = {.byMaximizeRegion = 1}});
  AddTool(3, VsaType::ColorArea, Box(110, 90, 30, 30));
  DragPictureArea(HandleId::Move, {}, At(300, -300));
  EXPECT_EQ(PlaceOf(screen.sArea), (Place{100, 0, 160, 120}));
  DragPictureArea(HandleId::BottomRight, {}, At(-300, 300));
  EXPECT_EQ(PlaceOf(screen.sArea), (Place{100, 0, 42, 240}));
  EXPECT_EQ(PlaceOf(SearchArea()), PlaceOf(screen.sArea));
  EXPECT_EQ(PlaceOf(*ArrangeVsa_GetRegionItem(*ArrangeVsa_GetContext(2))), PlaceOf(screen.sArea));
  EXPECT_EQ(screen_context_.followed, 0b0110u);

  // There is nothing to restore while the area is not maximised.
  EXPECT_EQ(ArrangeScreenRegion_Restore(screen_context_), Result::InvalidArgument);
  Region() = Box(11, 80, 40, 40);
  // The restored area takes in both fixed regions in all three cases. The first two records give
  // the margin of 36 pixels, with the left edge pulled out to 10 for the region at 11. The third
  // is used, but grows from 100, 101 to 10, 78.
  for (const auto& [saved, expected] : {std::pair{Area(20, 20, 280, 200), Place{10, 36, 274, 168}},
                                        {tsRECT_AREA{}, {10, 36, 274, 168}},
                                        {Area(100, 101, 60, 60), {10, 78, 150, 84}}}) {
    EXPECT_EQ(ArrangeScreenRegion_Maximize(screen_context_), Result::Ok);
    EXPECT_EQ(PlaceOf(SearchArea()), (Place{0, 0, 320, 240}));
    GUIData_PictureSizeEditRecord = saved;
    EXPECT_EQ(ArrangeScreenRegion_Restore(screen_context_), Result::Ok);
    EXPECT_EQ(PlaceOf(screen.sArea), expected);
  }
}

// The drag rounds to pairs of 20 tenths: 15 becomes 20 and -25 becomes -20, so 60, 40 moves to 62,
// 38. The width stops at 30 with the right edge kept at column 209.
TEST_F(Arrange, ThePictureSizeAreaGoesByPairsOfPixelsAndStopsAtItsMinimum) {
  screen.sArea = {1595, 1195, 2000, 1600};
  EXPECT_EQ(DragPictureArea(HandleId::Move, {}, {15, -25}), Result::Ok);
  EXPECT_EQ(PlaceOf(screen.sArea), (Place{62, 38, 200, 160}));
  screen.sArea = {1595, 1195, 1000, 1000};
  EXPECT_EQ(DragPictureArea(HandleId::Left, {1100, 1195}, {2000, 1195}), Result::Ok);
  EXPECT_EQ(PlaceOf(screen.sArea), (Place{180, 70, 30, 100}));
  EXPECT_EQ(DragPictureArea(HandleId::Bottom, {}, {0, -15}), Result::Ok);
  EXPECT_EQ(PlaceOf(screen.sArea), (Place{180, 70, 30, 98}));
}

// The fitted area is cut to the picture's height of 40 and ends at its last column, 169. Resizing
// keeps the opposite corner, so the minimum of 30 x 30 lands at 140, 110.
TEST_F(Arrange, TheLightAdjustAreaStaysInsideThePicture) {
  screen.sArea = Area(100, 100, 70, 40);
  ArrangeLightAdjustRegion_Fit(ArrangeLightAdjust_GetContext());
  EXPECT_TRUE(light.byEnable);
  EXPECT_EQ(PlaceOf(light.sArea), (Place{110, 100, 60, 40}));
  DragLightArea(HandleId::TopLeft, {}, At(300, 300));
  EXPECT_EQ(PlaceOf(light.sArea), (Place{140, 110, 30, 30}));
  DragLightArea(HandleId::Move, {}, At(-300, -3));
  EXPECT_EQ(PlaceOf(light.sArea), (Place{100, 107, 30, 30}));
}

TEST_F(Arrange, NoRunOfDragsBreaksTheNesting) {
  AddTool(1, VsaType::Shape, Box(110, 70, 100, 100));
  ASSERT_EQ(ArrangeSearchRegion_Fit(context_), Result::Ok);
  ArrangeLightAdjustRegion_Fit(ArrangeLightAdjust_GetContext());
  // The intersection equals the inner rectangle exactly when that lies inside the outer one. The
  // outer is passed by value because it is overwritten.
  const auto holds = [](tsRECT outer, const tsRECT& inner) {
    GUILibIF_IntersectRect(outer, inner);
    return SameBytes(outer, inner);
  };
  // The fixed seed gives the same sequence of numbers in each run, and the trace names the step
  // that failed.
  std::mt19937 random(1);
  const auto point = [&random] {
    // Points run from -40 to 359 and from -30 to 269, past the image on all sides. The cast comes
    // before the subtraction so that small values go negative instead of wrapping round.
    return At(static_cast<int>(random() % 400) - 40, static_cast<int>(random() % 300) - 30);
  };
  for (int step = 0; step < 5000 && !HasFailure(); ++step) {
    SCOPED_TRACE(step);
    GUIData_SystemInfo.zoom = static_cast<ZoomCode>(random() % 4);
    // Handles 1 to 11 include ones that a given area refuses. Return values are ignored, since a
    // refused drag must keep the nesting as well.
    const auto handle = static_cast<HandleId>(1 + random() % 11);
    const tsPOINT from = point();
    switch (random() % 12) {
      case 0: ArrangeVsaRegion_SetType(context_, random() % 4 == 0); break;
      case 1: ArrangeVsaRegion_ResetAngle(context_); break;
      case 2: DragLightArea(handle, from, point()); break;
      case 3:
      case 4: DragPictureArea(handle, from, point()); break;
      case 5:
      case 6: DragSearchArea(handle, from, point()); break;
      default: DragRegion(handle, from, point());
    }
    const tsRECT picture = GUILibIF_CenterSizeToRect(screen.sArea);
    const tsRECT search = *GUILibIF_GetVectorItemBounds({.sRectangle = SearchArea()});
    // Besides lying in the image, the picture size area must start on an even pixel in both
    // directions.
    EXPECT_TRUE(holds({0, 0, 3190, 2390}, picture) && picture.lLeft % 20 == 0 && picture.lTop % 20 == 0);
    EXPECT_TRUE(holds(picture, search) && holds(picture, GUILibIF_CenterSizeToRect(light.sArea)));
    EXPECT_TRUE(holds(search, *GUILibIF_GetVectorItemBounds(Region())));
    // PlaceOf checks the grid here too, and a failure there also ends the loop.
    for (const Place place : {PlaceOf(screen.sArea), PlaceOf(SearchArea()), PlaceOf(light.sArea), PlaceOf(Region())}) {
      EXPECT_GE(std::min(place[2], place[3]), 20);
    }
  }
}

}  // namespace
