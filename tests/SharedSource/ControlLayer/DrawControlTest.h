// Plays the front end's image window, at x1 and the size of the image. The bank is put straight into the data model.

#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>

#include "Common/Bytes.h"
#include "Platform/HostCanvas.h"
#include "SharedSource/ControlLayer/ActiveVsaApi.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/DrawApi.h"
#include "SharedSource/ControlLayer/RegionEditApi.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "tests/support/Control/ControlTest.h"

using MouseFunction = Result (*)(const tsPOINT&, uint32_t*);

struct Gesture {
  MouseFunction press;
  MouseFunction move;
  MouseFunction release;
};

inline constexpr Gesture kScroll = {qtxOnScreenScrollStarted, qtxOnScreenScrollMove, qtxOnScreenScrollFinished};
inline constexpr Gesture kSelect = {qtxOnSelectVsaStarted, qtxOnSelectVsaMove, qtxOnSelectVsaFinished};
inline constexpr Gesture kEdit = {qtxOnEditVsaStarted, qtxOnEditVsaMove, qtxOnEditVsaFinished};
inline constexpr Gesture kDetect = {qtxOnDetectVsaStarted, qtxOnDetectVsaMove, qtxOnDetectVsaFinished};
inline constexpr Gesture kImageSize = {qtxOnChangeImageSizeStarted, qtxOnChangeImageSizeMove,
                                       qtxOnChangeImageSizeFinished};
inline constexpr Gesture kLightAdjust = {qtxOnEditLightAdjustStarted, qtxOnEditLightAdjustMove,
                                         qtxOnEditLightAdjustFinished};

// Centre x and y, width, height and angle.
using Shape = std::array<int, 5>;

// As one array, a shape can be checked in a single assertion, and a failure shows all five values.
inline Shape ShapeOf(const tsVECTORAREAITEMRECTANGLE& area) {
  return {area.sCenterPosition.wX, area.sCenterPosition.wY, area.wWidth, area.wHeight, area.nRotationAngle};
}
inline Shape ShapeOf(const tsRECT_AREA& area) { return ShapeOf(GUILibIF_CopyCenterSize(area)); }

// SetUp leaves a bank with a red master image across the whole picture. A test then adds tools
// with AddTool, opens one with Edit, and plays the mouse with Drag or Click.
class DrawControlTest : public ConnectedTest {
 protected:
  // In tenths of a pixel: 3200 x 2400 is 320 x 240 pixels, and the centre 1595 is 159.5, halfway
  // between pixels 0 and 319.
  static constexpr tsRECT_AREA kWholeImage = {1595, 1195, 3200, 2400};
  static constexpr uint16_t kRed = 0xF800;

  explicit DrawControlTest(uint8_t camera_kind = CameraKind::Color) : ConnectedTest(camera_kind) {}

  void SetUp() override {
    ConnectedTest::SetUp();
    Controller().PauseMonitoring();
    // This has to come before the master image and the picture size are written, or it would wipe
    // them again.
    Clear(CommData_CurrentBank);
    Common().sMasterImage.byEnable = 1;
    std::ranges::fill(MasterPixels(), kRed);
    PictureSize().sArea = kWholeImage;
  }

  static VsaDrawCtrl& Control() { return Controller().DrawControl(); }
  static tsBANK_SETTING_COMMON& Common() { return CommData_CurrentBank.sBankSettingCommon; }
  static tsSCREEN_AREA& PictureSize() { return Common().sPicture.sScreenArea; }
  static std::span<uint16_t> MasterPixels() { return Common().sMasterImage.sMasterImageSet.uColor.awImageBuffer; }
  static tsBANK_SETTING_VSA& Tool(int vsa = 1) { return CommData_CurrentBank.asBankSettingVsa[vsa]; }
  // The pointer is dereferenced as it comes, so the tool must already have a sensor type that has
  // a region.
  static tsVECTORAREAITEM& Region(int vsa = 1) { return *GUILibIF_GetToolRegionItem(Tool(vsa).sRegisterSetting); }
  static tsVECTORAREAITEMRECTANGLE& SearchArea(int vsa = 1) {
    return Tool(vsa).sOperationSetting.sShape.sSearchAreaBody;
  }
  static std::array<int, 2> Origin() { return {GUIData_SystemInfo.position_x, GUIData_SystemInfo.position_y}; }
  static Result SetMode(DrawMode mode) { return qtxSetDrawMode(static_cast<uint32_t>(mode)); }
  static Result SetTool(EditTool tool) { return qtxSetEditVsaTool(static_cast<uint32_t>(tool)); }

  // Its region is 1000 x 1000 in the middle of the picture: pixels 110 to 209 across, and 70 to 169 down.
  static void AddTool(int vsa, uint8_t type) {
    // InitNewVsaRegion is given only the tool's number, so the type has to be in the bank before
    // the call.
    Tool(vsa).sRegisterSetting.bySensorType = type;
    // A failed ASSERT leaves only this helper, not the test. A caller that must stop there wraps
    // the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(Control().InitNewVsaRegion(vsa), Result::Ok);
    ASSERT_EQ(Control().ResetEraserMask(vsa), Result::Ok);
  }

  // Goes by way of the tool list, as the user does.
  void Edit(int16_t vsa) {
    // EditVsa does not let the active tool change, and is itself refused while there is no tool to
    // edit. So the number is set in SelectVsa, and EditVsa comes last.
    ASSERT_EQ(SetMode(DrawMode::SelectVsa), Result::Ok);
    ASSERT_EQ(qtxSetActiveVsaNumber(vsa), Result::Ok);
    Draw();
    ASSERT_EQ(SetMode(DrawMode::EditVsa), Result::Ok);
  }

  void EditNewTool(uint8_t type) {
    AddTool(1, type);
    Edit(1);
  }

  void Draw() { ASSERT_EQ(qtxOnDraw(canvas->Handle()), Result::Ok); }

  // Draws first, since the mouse goes by the last frame.
  void Drag(const Gesture& gesture, tsPOINT from, tsPOINT to) {
    Draw();
    EXPECT_EQ(gesture.press(from, &flag), Result::Ok);
    // One move to halfway, for example {80, 85} between {100, 50} and {60, 120}. std::midpoint
    // cannot overflow, which matters for tests that drag to INT32_MAX.
    EXPECT_EQ(gesture.move({std::midpoint(from.lX, to.lX), std::midpoint(from.lY, to.lY)}, &flag), Result::Ok);
    EXPECT_EQ(gesture.release(to, &flag), Result::Ok);
  }
  void Click(const Gesture& gesture, tsPOINT point) { Drag(gesture, point, point); }

  // Those posted since the last call, whatever that asked for.
  std::vector<NoticeParameters> TakeNotices(Notice notice) {
    // Posted notices reach the window only when its pending messages run. The list is copied
    // before ForgetReceived empties the record for the next call.
    window.RunPending();
    auto notices = Notices(notice);
    window.ForgetReceived();
    return notices;
  }

  std::unique_ptr<platform::HostCanvas> canvas = platform::HostCanvas::Create({IMAGE_WIDTH, IMAGE_HEIGHT});
  uint32_t flag = 0;
};
