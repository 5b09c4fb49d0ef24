/*
 * Checks what drawing puts on the canvas, and how display size, zoom, position and draw mode
 * decide it. A test sets the view through the qtx calls, draws, and then compares canvas pixels
 * with ImageData_RgbBuffer, the frame rendered on the way, or with known colours. Where the two
 * differ, something was drawn on the canvas alone. Other tests check that a refused call leaves
 * the view state, the picture and the posted notices as they were. Sizes and positions are kept in
 * tenths of a pixel in the view state, but the calls take whole pixels.
 */
#include <string>

#include "SharedSource/ControlLayer/CaptureApi.h"
#include "SharedSource/ControlLayer/PictureLogApi.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/ImageData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/LibraryIF/SysLog.h"
#include "tests/SharedSource/ControlLayer/DrawControlTest.h"
#include "tests/support/DrawScenes/DrawScenes.h"
#include "tests/support/Files/TestFiles.h"

namespace {

using platform::Color;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr Color kBlack = {0, 0, 0};
constexpr Color kLabelOrange = {0xFF, 0xBA, 0x00};

class DrawView : public DrawControlTest {
 protected:
  Color At(int x, int y) const { return canvas->PixelAt(x, y).value(); }

  // The frame has three bytes a pixel, blue first, and no padding between rows. At width 101,
  // pixel (10, 20) starts at byte 3 * (20 * 101 + 10) = 6090.
  static Color InFrame(int x, int y) {
    const uint8_t* pixel = &ImageData_RgbBuffer.pixels[3 * (y * ImageData_RgbBuffer.width + x)];
    return {pixel[2], pixel[1], pixel[0]};
  }

  // Goes by the size of the frame, which must not exceed the canvas. Zero means that the frame
  // arrived unchanged and that nothing was drawn over it.
  int CountUnlikeFrame() const {
    int count = 0;
    for (int y = 0; y < ImageData_RgbBuffer.height; ++y) {
      for (int x = 0; x < ImageData_RgbBuffer.width; ++x) count += At(x, y) != InFrame(x, y);
    }
    return count;
  }

  void ShowLabel(const char16_t* text) {
    AddTool(1, VsaType::ColorArea);
    ASSERT_EQ(SetMode(DrawMode::EditPictureSize), Result::Ok);
    ASSERT_EQ(qtxSetDistinctionAreaText(text, u"Tahoma", 18), Result::Ok);
    Draw();
  }
};

TEST_F(DrawView, TheFrameArrivesWholeAtAWidthThatNeedsPadding) {
  // Neighbouring pixels get different values, so a row that arrived shifted or skewed would show
  // up in the count.
  for (int i = 0; uint16_t & pixel : MasterPixels()) pixel = static_cast<uint16_t>(i++ * 37);
  MasterPixels()[20 * IMAGE_WIDTH + 10] = kRed;
  // A row of 101 pixels takes 303 bytes, which is no multiple of four, so a Windows bitmap needs
  // one more byte per row than the frame has.
  ASSERT_EQ(qtxSetDisplayAreaSize(101, 50), Result::Ok);
  SetMode(DrawMode::Master);
  Draw();
  EXPECT_EQ(ImageData_RgbBuffer.width, 101);
  EXPECT_EQ(CountUnlikeFrame(), 0);
  EXPECT_GE(At(10, 20).red, 0xF8);
  EXPECT_EQ(At(10, 20).blue, 0);
  // Column 101 is the first one beyond the display area, and must stay untouched.
  EXPECT_EQ(At(101, 20), kBlack);
}

TEST_F(DrawView, AHeldImageIsShownAgainButNotRendered) {
  SetMode(DrawMode::Master);
  Draw();
  qtxSetImageUpdateMode(false);
  // With updates off, the new mode is accepted but the old frame is still the one shown. It takes
  // effect at the first draw after updates are on again.
  SetMode(DrawMode::Blank);
  Draw();
  EXPECT_NE(At(50, 50), kBlack);
  qtxSetImageUpdateMode(true);
  Draw();
  EXPECT_EQ(At(50, 50), kBlack);

  EXPECT_EQ(qtxOnDraw(nullptr), Result::InvalidArgument);
  // Without a frame there is nothing to show, which is a different refusal from that of a missing
  // canvas handle.
  ImageData_RgbBuffer = {};
  EXPECT_EQ(qtxOnDraw(canvas->Handle()), Result::NotAllowed);
}

TEST_F(DrawView, TheLabelIsOnTheCanvasOnlyAndOnlyWhereItFits) {
  ShowLabel(u"Tools");
  // The label's top left corner is the region's first pixel, (110, 70), so the pixels to its left
  // and above it are not orange.
  EXPECT_EQ(At(110, 70), kLabelOrange);
  EXPECT_NE(At(109, 70), kLabelOrange);
  EXPECT_NE(At(110, 69), kLabelOrange);
  EXPECT_NE(InFrame(110, 70), kLabelOrange);

  // The label's top row is free of text, so following the orange along it finds the right end.
  // Within that width, pixels of row 80 that are not orange belong to the letters.
  int right = 110;
  while (At(right, 70) == kLabelOrange) ++right;
  int inked = 0;
  for (int x = 110; x < right; ++x) inked += At(x, 80) != kLabelOrange;
  EXPECT_GE(inked, 5);

  // 500 letters are far too wide for the picture, so no label is drawn at all, not even a cut one.
  ShowLabel(std::u16string(500, u'W').c_str());
  EXPECT_EQ(CountUnlikeFrame(), 0);
  EXPECT_EQ(qtxSetDistinctionAreaText(u"", nullptr, 18), Result::InvalidArgument);
}

TEST_F(DrawView, TheOverviewShowsThePartInView) {
  constexpr Color kFrame = {0xF8, 0xFC, 0xF8};
  constexpr Color kImage = {0x28, 0x24, 0x28};
  constexpr Color kVisible = {0xB0, 0xAC, 0xB0};
  SetMode(DrawMode::Master);
  ASSERT_EQ(qtxOnDrawOverview(canvas->Handle()), Result::Ok);
  // At x1 the whole image is in view, so no box is drawn.
  EXPECT_EQ(At(280, 200), kBlack);

  // The box is 48 x 36 and ends 30 pixels from both edges; its bottom right quarter is in view.
  qtxSetZoomRate(2);
  // At x2 the image is 640 x 480 pixels, and the window shows 320 x 240 of it from (320, 240) on.
  qtxSetDisplayPosition(-320, -240);
  ASSERT_EQ(qtxOnDrawOverview(canvas->Handle()), Result::Ok);
  // The box covers columns 242 to 289 and rows 174 to 209. Half of 48 is 24, so the frame round
  // the part in view starts at 266, is two pixels wide, and leaves 268 to 287 for the inside.
  const std::pair<int, Color> along_row[] = {{241, kBlack}, {242, kFrame}, {243, kFrame},   {244, kImage},
                                             {265, kImage}, {266, kFrame}, {268, kVisible}, {287, kVisible},
                                             {288, kFrame}, {290, kBlack}};
  for (const auto& [x, color] : along_row) EXPECT_EQ(At(x, 200), color) << x;
  // Column 280 runs through the part in view, which starts at row 174 + 18 = 192. Above that is
  // the plain image.
  const std::pair<int, Color> along_column[] = {{173, kBlack},   {174, kFrame}, {191, kImage}, {192, kFrame},
                                                {194, kVisible}, {209, kFrame}, {210, kBlack}};
  for (const auto& [y, color] : along_column) EXPECT_EQ(At(280, y), color) << y;
}

TEST_F(DrawView, ScrollingAndZoomingKeepTheImageInView) {
  ASSERT_EQ(qtxSetDisplayAreaSize(200, 150), Result::Ok);
  qtxSetDisplayPosition(50, INT32_MIN);
  // The position is held so that the image fills the window: x may not exceed 0, and y may not go
  // below 150 - 240 = -90 pixels, which is -900 in tenths.
  EXPECT_THAT(Origin(), ElementsAre(0, -900));
  Drag(kScroll, {100, 50}, {60, 120});
  // The drag goes 40 pixels left and 70 down: 0 - 400 and -900 + 700.
  EXPECT_THAT(Origin(), ElementsAre(-400, -200));
  EXPECT_EQ(qtxOnScreenScrollMove({0, 0}, &flag), Result::NothingChanged);
  EXPECT_EQ(flag, 0u);

  ASSERT_EQ(qtxSetZoomRate(2), Result::Ok);
  // The image point at the window's top left corner stays there, so doubling the zoom doubles both
  // offsets.
  EXPECT_THAT(Origin(), ElementsAre(-800, -400));
  ASSERT_EQ(qtxSetZoomRate(0, 1), Result::Ok);
  EXPECT_THAT(Origin(), ElementsAre(-1100, -825));
  EXPECT_EQ(qtxSetZoomRate(4), Result::InvalidArgument);
  qtxSetDisplayAreaSize(400, 300);
  EXPECT_THAT(Origin(), ElementsAre(0, 0));
}

TEST_F(DrawView, RefusesASizeThatNoFrameBufferHolds) {
  // The last would wrap round to one pixel in tenths.
  const std::pair<uint32_t, uint32_t> sizes[] = {{0, 1}, {1, 0}, {65536, 1}, {65535, 65535}, {1, 0x80000001}};
  for (const auto& [width, height] : sizes) EXPECT_EQ(qtxSetDisplayAreaSize(width, height), Result::InvalidArgument);
  EXPECT_EQ(GUIData_ViewState.width, 3200u);
  EXPECT_EQ(qtxSetDisplayAreaSize(65535, 1), Result::Ok);
}

TEST_F(DrawView, ARefusalLeavesTheModeInForce) {
  SetMode(DrawMode::EditLightAdjust);
  // A full copy, so that a refused call is caught if it changes any part of the view that the
  // comparison covers.
  const tsVIEW_STATE before = GUIData_ViewState;
  EXPECT_THAT(TakeNotices(Notice::Redraw), SizeIs(1));
  SetMode(DrawMode::EditLightAdjust);
  EXPECT_THAT(TakeNotices(Notice::Redraw), IsEmpty());

  // There is no such mode, and no tool to edit.
  for (const uint32_t refused : {39, 17}) {
    EXPECT_EQ(qtxSetDrawMode(refused), Result::InvalidArgument);
    EXPECT_EQ(GUIData_ViewState, before);
    // Asking for the old mode again posts no redraw, which shows that it was still in force and
    // not merely restored in the state.
    EXPECT_EQ(SetMode(DrawMode::EditLightAdjust), Result::Ok);
    EXPECT_THAT(TakeNotices(Notice::Redraw), IsEmpty());
  }
}

class RefusedMode : public DrawControlTest, public testing::WithParamInterface<uint8_t> {
 protected:
  // The camera kind is needed when the base class is built. GoogleTest sets the parameter before
  // it creates the fixture, so GetParam works here.
  RefusedMode() : DrawControlTest(GetParam()) {}

  // So that a monochrome master image is unlike the other pictures too.
  void SetUp() override {
    DrawControlTest::SetUp();
    std::ranges::fill(Common().sMasterImage.sMasterImageSet.uMono.abyImageBuffer, kMasterGrey);
  }

  static constexpr uint8_t kMasterGrey = 0x80;

  // Reads the whole canvas, so what is drawn over the picture is compared too.
  std::vector<Color> Frame() {
    Draw();
    std::vector<Color> pixels;
    for (int y = 0; y < IMAGE_HEIGHT; ++y) {
      for (int x = 0; x < IMAGE_WIDTH; ++x) pixels.push_back(canvas->PixelAt(x, y).value());
    }
    return pixels;
  }

  Result Capture(const char16_t* name) { return qtxCaptureExecute(false, true, folder.c_str(), name); }
  std::vector<uint8_t> Captured(const char16_t* name) { return ReadWholeFile(folder + u"/" + name + u".bmp"); }

  const std::u16string folder = TempPath(u"shots");
};

INSTANTIATE_TEST_SUITE_P(MonoAndColor, RefusedMode, testing::Values(CameraKind::Mono, CameraKind::Color));

// From each screen of the front end, with its tool of a type that no picking mode takes, and with no such mode at all.
TEST_P(RefusedMode, LeavesThePictureAndWhatIsDrawnOverIt) {
  constexpr uint8_t kTypeWithoutRegion = 5;
  constexpr DrawMode kScreens[] = {DrawMode::Blank,   DrawMode::Live,         DrawMode::Run,
                                   DrawMode::Master,  DrawMode::HistoryImage, DrawMode::SelectVsa,
                                   DrawMode::EditVsa, DrawMode::SimulatorLog};
  // The modes that pick colours on a stored picture, and the first number that is no mode.
  constexpr auto kMode = [](DrawMode mode) { return static_cast<uint32_t>(mode); };
  constexpr uint32_t kRefused[] = {kMode(DrawMode::EditVsa), kMode(DrawMode::DetectOnMaster),
                                   kMode(DrawMode::DetectOnRegression), kMode(DrawMode::DetectOnSimulatorLog),
                                   kMode(DrawMode::Last) + 1};
  draw_scenes::ShowLiveResult();
  AddTool(1, VsaType::Shape);

  int refusals = 0;
  for (const DrawMode screen : kScreens) {
    SCOPED_TRACE(static_cast<int>(screen));
    // The last round left the type without a region, with which EditVsa would be refused. It is
    // changed back to that type only once the screen is open.
    Tool().sRegisterSetting.bySensorType = VsaType::Shape;
    ASSERT_NO_FATAL_FAILURE(Edit(1));
    ASSERT_EQ(SetMode(screen), Result::Ok);
    Tool().sRegisterSetting.bySensorType = kTypeWithoutRegion;
    const tsVIEW_STATE view = GUIData_ViewState;
    const std::vector<Color> frame = Frame();
    // A capture may itself be refused on some screens. The later one must then give the same
    // result, and the files are compared only if both could be written.
    const Result captured = Capture(u"before");

    for (const uint32_t refused : kRefused) {
      // EditVsa is among the screens as well as the refused modes, and asking for the mode already
      // in force is no test of a refusal.
      if (refused == static_cast<uint32_t>(screen)) continue;
      SCOPED_TRACE(refused);
      EXPECT_EQ(qtxSetDrawMode(refused), Result::InvalidArgument);
      EXPECT_EQ(GUIData_ViewState, view);
      EXPECT_TRUE(Frame() == frame);
      EXPECT_EQ(Capture(u"after"), captured);
      if (captured == Result::Ok) {
        EXPECT_TRUE(Captured(u"after") == Captured(u"before"));
      }
      ++refusals;
    }
  }
  // Eight screens times five modes, less the one pair that is skipped.
  EXPECT_EQ(refusals, 39);
}

TEST_F(DrawView, OnlyTheViewingModesLetTheActiveToolChange) {
  // With a tool to edit, the walk below can enter mode 17 too, which is refused without one.
  EditNewTool(VsaType::Shape);
  // Marked valid by hand, so that the check at the end shows that the walk through the modes has
  // dropped it.
  GUIData_BankCache[31].valid = true;
  std::vector<int> modes;
  for (int mode = 0; mode <= 38; ++mode) {
    ASSERT_EQ(qtxSetDrawMode(mode), Result::Ok) << mode;
    if (qtxSetActiveVsaNumber(1) == Result::Ok) modes.push_back(mode);
  }
  EXPECT_THAT(modes, ElementsAre(0, 1, 2, 5, 6, 7, 8, 9, 12, 13, 16, 31, 34, 35, 36, 37));
  EXPECT_FALSE(GUIData_BankCache[31].valid);
}

// What each screen of the front end shows: the image of its source, and whether the tool is drawn over it.
TEST_F(DrawView, EachModeShowsItsPictureWithOrWithoutTheTools) {
  constexpr uint16_t kGreen = 0x07E0;
  constexpr uint16_t kBlue = 0x001F;
  constexpr int16_t kEntry = 5;
  // Tells the nearly pure test colours apart. Black has to be tested first, since it would
  // otherwise fall through to blue.
  const auto hue = [](Color color) {
    return color == kBlack ? 'k' : color.red > color.green + color.blue ? 'r' : color.green > color.blue ? 'g' : 'b';
  };
  // The view starts without a picture.
  Draw();
  EXPECT_EQ(hue(At(20, 20)), 'k');

  AddTool(1, VsaType::Shape);
  draw_scenes::ShowLiveResult();
  // The master image is red, the live image green and the logged one blue, so the colour alone
  // tells which source a mode shows.
  std::ranges::fill(CommData_MonitorData.image.Current().sImageSetColor.uColor.awImageBuffer, kGreen);
  tsLOGGED_IMAGE_COLOR& logged = CommData_HistoryImages[kEntry].sLoggedImageColor;
  logged.byEnable = 1;
  logged.sImageSetColor.sArea = kWholeImage;
  std::ranges::fill(logged.sImageSetColor.uColor.awImageBuffer, kBlue);
  ASSERT_EQ(qtxSetPictureBufferIndex(kEntry), Result::Ok);

  // The region's left edge is at pixel 110.
  const auto tool_drawn = [&] {
    // Each picture is a single colour, so any pixel near the edge that differs from (20, 120),
    // well outside the region, belongs to the tool.
    for (int x = 100; x < 120; ++x) {
      if (At(x, 120) != At(20, 120)) return true;
    }
    return false;
  };
  const struct {
    DrawMode mode;
    char picture;
    bool tool;
  } kModes[] = {
      {DrawMode::Live, 'g', false},         {DrawMode::Run, 'g', true},       {DrawMode::Master, 'r', false},
      {DrawMode::HistoryImage, 'b', false}, {DrawMode::SelectVsa, 'r', true}, {DrawMode::EditVsa, 'r', true},
      {DrawMode::Blank, 'k', false},
  };
  // Set before the loop, because EditVsa is refused without an active tool.
  ASSERT_EQ(qtxSetActiveVsaNumber(1), Result::Ok);
  for (const auto& [mode, picture, tool] : kModes) {
    SCOPED_TRACE(static_cast<int>(mode));
    ASSERT_EQ(SetMode(mode), Result::Ok);
    Draw();
    EXPECT_EQ(hue(At(20, 20)), picture);
    EXPECT_EQ(tool_drawn(), tool);
  }

  // Run draws the tools as the latest result has them, so none without a result.
  Clear(CommData_MonitorData.running_info.Current());
  ASSERT_EQ(SetMode(DrawMode::Run), Result::Ok);
  Draw();
  EXPECT_FALSE(tool_drawn());
}

TEST_F(DrawView, TheSystemLogHasTheDragInProgress) {
  EditNewTool(VsaType::Shape);
  Draw();
  qtxOnEditVsaStarted({160, 120}, &flag);
  // Only the press was sent, so the drag is still open. Its point (160, 120) is logged in tenths
  // as 1600 and 1200, and the region's centre shares one number, with y in the upper 16 bits and x
  // in the lower.
  EXPECT_EQ(Controller().GetSysLogState().draw_control,
            (SysLogDrawControl{17, 0, 3, 0, 10, 1600, 1200, 0, 0,  0, 1195 << 16 | 1595, 1000 << 16 | 1000,
                               0,  0, 0, 0, 0,  0,    0,    0, 10, 2}));
}

}  // namespace
