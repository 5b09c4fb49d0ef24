/*
 * Drives the drawing control with long runs of random screens, commands and mouse gestures, and
 * checks after each that the regions still obey their rules. Every choice comes from one generator
 * with a fixed seed, so adding or removing a single draw changes all the steps that follow.
 * Gestures start from the regions' current places, which keeps them hitting handles as the regions
 * move. The checks read the shared model, so it does not matter which call moved a region.
 */
#include <random>

#include "SharedSource/DataIO/Draw/ArrangeMaskRegion.h"
#include "tests/SharedSource/ControlLayer/DrawControlTest.h"

namespace {

using testing::ElementsAre;

// A user who clicks anywhere, but mostly on a handle, and who now and then forgets to let go.
class RandomUser : public DrawControlTest {
 protected:
  static constexpr int kTools[] = {1, 2, 3};

  // Gives 0 to limit - 1, so limit must be above zero.
  int Below(int limit) { return static_cast<int>(random_() % limit); }

  void ChangeScreen() {
    const int vsa = kTools[Below(3)];
    switch (Below(10)) {
      case 0: SetMode(DrawMode::EditPictureSize); break;
      case 1: SetMode(DrawMode::EditLightAdjust); break;
      case 2: qtxSetDrawMode(Below(41)); break;
      case 3:
        Edit(vsa);
        qtxSetEditVsaTool(Below(5));
        break;
      default:
        Edit(vsa);
        if (vsa == 3 && Below(2)) qtxSetEditVsaTool(3);
        break;
    }
    // The product is 0 in five cases out of eight, which favours that zoom code over the other
    // three.
    qtxSetZoomRate(Below(2) * Below(4), Below(2));
    qtxSetDisplayAreaSize(Below(3) ? 320 : 100 + Below(400), Below(3) ? 240 : 100 + Below(300));
  }

  void GiveCommand() {
    switch (Below(6)) {
      case 0: qtxAdjustPictureSizeArea(Below(3) != 0); break;
      case 1: qtxAdjustSearchArea(Below(3) != 0); break;
      case 2: qtxSetVsaAreaType(GUIData_SystemInfo.active_vsa, Below(4)); break;
      case 3: qtxSetMaskAreaType(3, Below(3)); break;
      case 4: qtxConfirmEraser(1); break;
      default: qtxSetAngleUnitMin(static_cast<uint8_t>(1 + Below(25))); break;
    }
  }

  // Picks one of nine points on a box: its corners, the middles of its sides or its centre. The
  // later choices override the earlier ones, so in the two area modes the box is always the area
  // being edited.
  tsPOINT NearAHandle() {
    const int vsa = GUIData_SystemInfo.active_vsa;
    tsRECT box = GUILibIF_GetVectorItemBounds(Region(vsa)).value();
    if (vsa != 3 && Below(3) == 0) box = SearchBox(vsa);
    const tsVECTORAREAITEMS& masks = Tool(3).sRegisterSetting.sArea.sTemplateMaskVectorItems;
    // An empty list has no last item, so the count is checked before byCount - 1 is used.
    if (vsa == 3 && Below(2) == 0 && GUILibIF_CountVectorItems(masks) > 0) {
      box = GUILibIF_GetVectorItemBounds(GUILibIF_GetVectorItem(masks, masks.byCount - 1).value()).value();
    }
    if (Control().mode() == DrawMode::EditPictureSize) box = GUILibIF_CenterSizeToRect(PictureSize().sArea);
    if (Control().mode() == DrawMode::EditLightAdjust) box = GUILibIF_CenterSizeToRect(Common().sLightAdjust.sArea);
    const auto on_screen = [this](int low, int high, int origin) {
      // Multiplying before halving gives the low edge, the middle or the high edge: 100 to 200
      // yields 100, 150 or 200.
      const int place = low + (high - low) * Below(3) / 2;
      return (GUILibIF_ConvertZoom(ZoomCode::Times1, GUIData_SystemInfo.zoom, place) + origin) / 10;
    };
    return {on_screen(box.lLeft, box.lRight, Origin()[0]), on_screen(box.lTop, box.lBottom, Origin()[1])};
  }

  void MakeGesture() {
    const DrawMode mode = Control().mode();
    const Gesture kAny[] = {kScroll, kSelect, kEdit, kDetect, kImageSize, kLightAdjust};
    const Gesture fitting = mode == DrawMode::EditPictureSize   ? kImageSize
                            : mode == DrawMode::EditLightAdjust ? kLightAdjust
                                                                : kEdit;
    // Seven gestures in eight suit the mode. The rest may be of any kind, including one the mode
    // does not expect.
    const Gesture gesture = Below(8) ? fitting : kAny[Below(6)];
    const tsPOINT from = NearAHandle();
    qtxOnMouseHover(from, &flag);
    gesture.press(from, &flag);
    const int reach = Below(4) ? 40 : 500;
    const tsPOINT to = {from.lX + Below(2 * reach) - reach, from.lY + Below(2 * reach) - reach};
    // One move in fifty goes to the extreme coordinates, where careless arithmetic would overflow.
    gesture.move(Below(50) ? to : tsPOINT{Below(2) ? INT32_MAX : INT32_MIN, Below(2) ? INT32_MAX : INT32_MIN}, &flag);
    // One gesture in ten is never released, so the next step begins with a drag still open.
    if (Below(10)) gesture.release(to, &flag);
  }

  static tsRECT SearchBox(int vsa) {
    return GUILibIF_GetVectorItemBounds(GUILibIF_GetToolSearchItem(Tool(vsa).sOperationSetting.sShape)).value();
  }

  // Centres must end in 5 and sizes be multiples of 20. A centre of 105 with a width of 40 passes,
  // with edges at 85 and 125, while a width of 50 leaves 10 and fails.
  static void ExpectOnGrid(const Shape& shape) {
    EXPECT_THAT((std::array{shape[0] % 10, shape[1] % 10, shape[2] % 20, shape[3] % 20}), ElementsAre(5, 5, 0, 0))
        << testing::PrintToString(shape);
  }

  // Two opposite corners are enough, as both boxes are upright.
  static void ExpectInside(const tsRECT& box, const tsRECT& limit) {
    EXPECT_TRUE(RectContains(limit, box.lLeft, box.lTop) && RectContains(limit, box.lRight, box.lBottom))
        << testing::PrintToString(std::array{box.lLeft, box.lTop, box.lRight, box.lBottom}) << " in "
        << testing::PrintToString(std::array{limit.lLeft, limit.lTop, limit.lRight, limit.lBottom});
  }

  // The limits are nested: the picture lies in the whole image, a search area in the picture, and
  // a pattern tool's region in its search area. Other regions are held by the picture directly.
  static void ExpectArranged() {
    const tsRECT picture = GUILibIF_CenterSizeToRect(PictureSize().sArea);
    ExpectOnGrid(ShapeOf(PictureSize().sArea));
    ExpectOnGrid(ShapeOf(Common().sLightAdjust.sArea));
    ExpectInside(picture, GUILibIF_CenterSizeToRect(kWholeImage));
    // A disabled light area must still be on the grid but may lie outside the picture.
    if (Common().sLightAdjust.byEnable) ExpectInside(GUILibIF_CenterSizeToRect(Common().sLightAdjust.sArea), picture);
    const tsVECTORAREAITEMS& masks = Tool(3).sRegisterSetting.sArea.sTemplateMaskVectorItems;
    for (size_t index = 0; index < GUILibIF_CountVectorItems(masks); ++index) {
      const tsVECTORAREAITEM mask = GUILibIF_GetVectorItem(masks, index).value();
      ExpectOnGrid(ShapeOf(mask.sRectangle));
      // The picture-size area holds only the masks that add to a region; one that leaves a part out may be left behind.
      if (!mask.sHeader.byValid) ExpectInside(GUILibIF_GetVectorItemBounds(mask).value(), picture);
    }
    for (const int vsa : kTools) {
      const bool searches = IsPatternVsa(Tool(vsa).sRegisterSetting.bySensorType);
      // A circle's diameter lies where a rectangle's width does.
      ExpectOnGrid(ShapeOf(Region(vsa).sRectangle));
      ExpectInside(GUILibIF_GetVectorItemBounds(Region(vsa)).value(), searches ? SearchBox(vsa) : picture);
      if (!searches) continue;
      ExpectOnGrid(ShapeOf(SearchArea(vsa)));
      ExpectInside(SearchBox(vsa), picture);
    }
  }

 private:
  std::mt19937 random_{9};
};

TEST_F(RandomUser, NeverLeavesARegionOffItsGridOrOutsideItsLimit) {
  constexpr int kSteps = 1500;
  AddTool(2, VsaType::Count);
  AddTool(3, VsaType::ColorArea);
  ArrangeMaskRegion_Add(*ArrangeMask_GetContext(3, 0), 1);
  ArrangeMaskRegion_Add(*ArrangeMask_GetContext(3, 1), 0);
  qtxModifyLightAdjust(1);
  EditNewTool(VsaType::Shape);

  int edits = 0;
  for (int step = 0; step < kSteps; ++step) {
    if (Below(6) == 0) ChangeScreen();
    if (Below(4) == 0) GiveCommand();
    // Checking before the gesture as well tells a fault caused by a command from one caused by the
    // mouse.
    ExpectArranged();
    // The helpers only record failures, so this stops the run at the first bad step.
    ASSERT_FALSE(HasFailure()) << "after a command at step " << step;
    Draw();
    const int vsa = GUIData_SystemInfo.active_vsa;
    const tsVECTORAREAITEM before = Region(vsa);
    MakeGesture();
    edits += !SameBytes(before, Region(vsa));
    ExpectArranged();
    ASSERT_FALSE(HasFailure()) << "at step " << step << " in mode " << static_cast<int>(Control().mode());
    window.RunPending();
    window.ForgetReceived();
  }
  // Guards against a run that proves nothing: more than 150 of the 1500 gestures must really have
  // changed the active tool's region.
  EXPECT_GT(edits, kSteps / 10);
}

}  // namespace
