/*
 * Checks whole frames: which image is shown, at which zoom and place, when it is painted again,
 * what the keystone correction blackens, and how thumbnails are made. The tests write to the
 * global stores and then draw, through Pixel or through DrawCore_Draw, whose return value tells
 * whether it painted. Changes stay in force from one step to the next, so ShowMaster comes before
 * TiltTheLeftOfTheImage where both are used. The last two tests run through the scene gallery,
 * once with random records and once for a digest of the bytes.
 */
#include "SharedSource/DataIO/Draw/DrawCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "Common/Bytes.h"
#include "SharedSource/DataIO/Draw/DrawCoreThumbnail.h"
#include "SharedSource/DataIO/Draw/DrawCoreTrapezoid.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "SharedSource/DataIO/Model/ImageData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "tests/support/DrawScenes/DrawScenes.h"
#include "tests/support/RecordedErrors.h"

namespace {

using namespace draw_scenes;

constexpr Bgr kBlack = 0;
constexpr Bgr kGround = Rgb565ToBgr(kGroundColor);

tsVIEW_STATE& view = GUIData_ViewState;
tsBANK_SETTING_COMMON& common = CommData_CurrentBank.sBankSettingCommon;
// Points at the image inside the current bank, stored in rows of IMAGE_WIDTH pixels, so a write
// here changes what is drawn.
uint16_t* const master_colors = common.sMasterImage.sMasterImageSet.uColor.awImageBuffer;

// Returns a copy, so a frame can still be looked at after a later draw has overwritten the buffer.
std::vector<uint8_t> Frame() {
  DrawCore_Draw();
  return {ImageData_RgbBuffer.Bytes().begin(), ImageData_RgbBuffer.Bytes().end()};
}

bool IsFrameBlack() {
  return std::ranges::all_of(Frame(), [](uint8_t byte) { return byte == 0; });
}

// An image of one colour in pixels 80 to 239 of rows 60 to 179.
void FillMiddle(tsIMAGE_SET_COLOR& set, uint16_t color) {
  // The buffer holds the pixels of this area only, in rows of 160, so its index counts from the
  // area's corner and not from the image's.
  set.sArea = Area(80, 60, 160, 120);
  std::ranges::fill(set.uColor.awImageBuffer, color);
}

TEST(DrawCore, WritesBlueGreenAndRedBytes) {
  ShowMaster();
  // This colour has 31 of 31 red, 47 of 63 green and no blue. The missing low bits are read as
  // zeros, so the bytes are 0, 47 * 4 = 188 and 31 * 8 = 248.
  master_colors[0] = 0xFDE0;
  const auto frame = Frame();
  EXPECT_EQ(std::vector(frame.begin(), frame.begin() + 3), (std::vector<uint8_t>{0, 188, 248}));
  EXPECT_EQ(DrawCoreCommon_ReadPixel565(0, 0), 0xFDE0);
}

TEST(DrawCore, WithoutToolsTheFrameIsTheImageAtEveryZoomAndPosition) {
  // `halves` is twice the factor, and `first` the image pixel at the view's corner.
  const struct {
    // The position is in tenths of a screen pixel: -161 is 16.1 pixels, or 10.7 image pixels at a
    // factor of 1.5, so the view begins in image pixel 10. The last case, a zoom code given as a
    // bare number, is drawn at factor 1.
    ZoomCode zoom;
    int halves, position, first;
  } cases[] = {{ZoomCode::Times1, 2, 0, 0},       {ZoomCode::Times1, 2, -70, 7},      {ZoomCode::Times1_5, 3, 0, 0},
               {ZoomCode::Times1_5, 3, -161, 10}, {ZoomCode::Times1_5, 3, -20, 1},    {ZoomCode::Times2, 4, -50, 2},
               {ZoomCode::Times3, 6, -310, 10},   {static_cast<ZoomCode>(4), 2, 0, 0}};
  ShowMaster();
  // Numbers the pixels so that neighbours differ and a picture that is off by one is noticed. The
  // 16-bit numbers simply wrap round.
  std::iota(master_colors, master_colors + IMAGE_WIDTH * IMAGE_HEIGHT, uint16_t{1});
  for (const auto& [zoom, halves, position, first] : cases) {
    // Rows of 966 bytes, which a bitmap would pad.
    SetView(zoom, 322, 24);
    GUIData_SystemInfo.position_x = GUIData_SystemInfo.position_y = position;
    // With 3 halves from pixel 10, the offset is (30 + 1) / 2 = 15. Screen pixels 0 and 1 give 30
    // / 3 and 32 / 3, both 10, and screen pixel 2 gives 34 / 3 = 11, so image pixels are two and
    // one screen pixels wide in turn.
    const auto image_pixel = [&](int screen) { return 2 * (screen + (first * halves + 1) / 2) / halves; };
    for (int y : {0, 1, 2, 3, 20}) {
      for (int x : {0, 1, 2, 3, 4, 5, 6, 311}) {
        EXPECT_EQ(Pixel(x, y), Rgb565ToBgr(master_colors[image_pixel(y) * IMAGE_WIDTH + image_pixel(x)]))
            << x << ", " << y << " at " << halves << " halves from " << position;
      }
    }
  }
}

TEST(DrawCore, EverySourceShowsItsOwnImageInAGreyFrame) {
  ShowMaster();
  FillMiddle(CommData_MonitorData.image.Current().sImageSetColor, 0x1111);
  CommData_HistoryImages[7].sLoggedImageColor.byEnable = 1;
  FillMiddle(CommData_HistoryImages[7].sLoggedImageColor.sImageSetColor, 0x2222);
  FillMiddle(CommData_RegisteredImages[3].sImageSet.sImageSetColor, 0x3333);
  FillMiddle(GUIData_RegressionImage.sImageSet.sImageSetColor, 0x4444);
  view.history_index = 7;
  view.registered_image_index = 3;

  using enum DisplaySource;
  for (const auto& [source, color] : {std::pair<DisplaySource, uint16_t>{LiveImage, 0x1111},
                                      {HistoryImage, 0x2222},
                                      {RegisteredImage, 0x3333},
                                      {RegressionImage, 0x4444}}) {
    view.source = source;
    EXPECT_EQ(Pixel(80, 60), Rgb565ToBgr(color));
    EXPECT_EQ(Pixel(239, 179), Rgb565ToBgr(color));
    EXPECT_EQ(Pixel(240, 180), Rgb565ToBgr(OverlayColor::Grey));
    EXPECT_EQ(Pixel(78, 100), kBlack);
  }

  // The source is still the regression image of the last round. The picture begins at column 100:
  // column 90 is in the image but not in the picture, and column 250 is in the picture but not in
  // the image.
  view.stored_picture_size = true;
  common.sPicture.sScreenArea.sArea = Area(100, 0, 220, 240);
  EXPECT_EQ(Pixel(90, 100), kBlack);
  EXPECT_EQ(Pixel(100, 100), Rgb565ToBgr(0x4444));
  EXPECT_EQ(Pixel(250, 100), kBlack);

  GUIData_BankCache[5].valid = true;
  GUIData_BankCache[5].bank = CommData_CurrentBank;
  // Changed in the copy only, so the 9 cannot come from the running bank.
  GUIData_BankCache[5].bank.sBankSettingCommon.sMasterImage.sMasterImageSet.uMono.abyImageBuffer[150] = 9;
  view.source = CachedBankMaster;
  view.selected_bank = 5;
  view.grey_image = true;
  EXPECT_EQ(Pixel(150, 0), GreyToBgr(9));
}

TEST(DrawCore, IsBlackWhileWaitingForATriggerOrWithoutAUsableImage) {
  ShowMaster();
  ShowLiveResult();
  ASSERT_FALSE(IsFrameBlack());
  CommData_MonitorData.image.Current().sImageSetColor.sArea.wCy += 10;
  EXPECT_TRUE(IsFrameBlack());

  AddTool(1, VsaType::Shape, Box(100, 100, 40, 20));
  ShowLiveResult();
  // Shows that the frame has recovered; otherwise the black one below would prove nothing about
  // the trigger.
  ASSERT_FALSE(IsFrameBlack());
  CommData_MonitorData.state.Current().byWaitForTrigger = 1;
  EXPECT_TRUE(IsFrameBlack());
}

TEST(DrawCore, NothingStaysBehindInARowThatIsTooLowForItsPixels) {
  ShowMaster();
  // At factor 2 a height of 101 leaves only half an image pixel for row 100. The tool's frame on
  // column 19 appears there at screen column 38. No image is painted into that row, so it has to
  // be cleared for the old frame to go.
  SetView(ZoomCode::Times2, 200, 101);
  tsBANK_SETTING_VSA& tool = AddTool(1, VsaType::Shape, Box(20, 30, 40, 40));
  ASSERT_EQ(Pixel(38, 100), Rgb565ToBgr(OverlayColor::Orange));
  tool.sRegisterSetting.sShape.sTemplateVector = Box(30, 30, 40, 40);
  EXPECT_EQ(Pixel(38, 100), kBlack);
}

TEST(DrawCore, PaintsAndRebuildsOnlyOnChange) {
  ShowMaster();
  tsBANK_SETTING_VSA& tool = AddTool(1, VsaType::ColorArea, Box(100, 100, 40, 20));
  GUIData_SystemInfo.active_vsa = 1;
  ASSERT_TRUE(DrawCore_Draw());
  EXPECT_TRUE(DataChangeObserver_DisplayedImageChanged.Take());

  // Marks that only a repaint or a rebuild would remove.
  constexpr uint8_t kMark = 7;
  RenderState& state = DrawCore_RenderState;
  // The marks sit in the painted pixels, the label map and the extraction and dimming data. A mark
  // shows something only where a new value would not be 7 itself. None is set again later, so a
  // false in a later list may date from an earlier step.
  ImageData_RgbBuffer.pixels[0] = state.tool_labels.labels[0] = state.extracted[1] = state.dimming[1] = kMark;
  const auto marks = [&] {
    return std::vector{ImageData_RgbBuffer.pixels[0] == kMark, state.tool_labels.labels[0] == kMark,
                       state.extracted[1] == kMark, state.dimming[1] == kMark};
  };
  EXPECT_FALSE(DrawCore_Draw());
  EXPECT_EQ(marks(), (std::vector{true, true, true, true}));

  // A zoom needs a new painting but no new labels, and it is no new image either, so the flag
  // taken below stays down.
  GUIData_SystemInfo.zoom = ZoomCode::Times2;
  EXPECT_TRUE(DrawCore_Draw());
  EXPECT_EQ(marks(), (std::vector{false, true, true, true}));
  EXPECT_FALSE(DataChangeObserver_DisplayedImageChanged.Take());

  AddMask(tool, Circle(100, 100, 10));
  EXPECT_TRUE(DrawCore_Draw());
  EXPECT_EQ(marks(), (std::vector{false, false, true, true}));

  tool.sRegisterSetting.sArea.sAreaTuningConfig.sAreaHsvThreshold.awThresholdV[1] = 0;
  EXPECT_TRUE(DrawCore_Draw());
  EXPECT_EQ(marks(), (std::vector{false, false, false, false}));
}

TEST(DrawCore, NoticesChangesThatComeWithoutAFlag) {
  ShowMaster();
  tsBANK_SETTING_VSA& other = AddTool(2, VsaType::Shape, Box(20, 20, 40, 20));
  const std::function<void()> changes[] = {
      [&] { other.sRegisterSetting.sShape.sTemplateVector = Circle(20, 20, 40); },
      [&] { other.sRegisterSetting.bySensorType = VsaType::None; },
      [] { CommData_SystemSetting.sSetup.sTrapezoidAdjust.nHorizontalAngle = 100; },
      [] { GUIData_EraserHoverBox.visible = true; },
  };
  // Settles the scene. The check before each change then proves that the draw before it left
  // nothing open, so the next painting is due to that change alone.
  DrawCore_Draw();
  for (const auto& change : changes) {
    ASSERT_FALSE(DrawCore_Draw());
    change();
    EXPECT_TRUE(DrawCore_Draw()) << &change - changes;
  }
}

TEST(DrawCore, AnAnimationHoldsEveryFrameAfterItsFirst) {
  ShowMaster();
  GUIData_AnimationState = 1;
  EXPECT_TRUE(DrawCore_Draw());
  GUIData_SystemInfo.zoom = ZoomCode::Times2;
  EXPECT_FALSE(DrawCore_Draw());
  // The zoom goes back to that of the held frame, so the next draw has nothing new to show and
  // paints because the animation has ended.
  GUIData_SystemInfo.zoom = ZoomCode::Times1;
  GUIData_AnimationState = 0;
  EXPECT_TRUE(DrawCore_Draw());
  EXPECT_FALSE(DrawCore_Draw());
}

TEST(DrawCore, TheEraserBoxFollowsTheBlocksOfTheTemplateMask) {
  // The edges are inclusive. Size 3 takes the whole block that pixel 10 lies in, 9 to 11, and size
  // 4 gives four pixels each way, columns 7 to 10 and rows 10 to 13.
  EXPECT_TRUE(SameBytes(DrawCore_GetEraserBox({10, 10}, 3), tsRECT{9, 9, 11, 11}));
  EXPECT_TRUE(SameBytes(DrawCore_GetEraserBox({10, 10}, 4), tsRECT{7, 10, 10, 13}));

  ShowMaster(CameraKind::Mono);
  SetView(ZoomCode::Times2, 320, 240);
  EraserRing.eraser_size = 3;
  // 200 tenths are screen pixel 20, or image pixel 10 at factor 2. The box from 9 to 11 so covers
  // screen pixels 18 to 23, of which the outermost are black.
  GUIData_EraserHoverBox = {true, 200, 200};
  EXPECT_EQ(Pixel(17, 20), GreyToBgr(kGroundGrey));
  EXPECT_EQ(Pixel(18, 20), kBlack);
  EXPECT_EQ(Pixel(19, 20), 0xCBCECBu);  // 70 % of white and 30 % of 100.
  EXPECT_EQ(Pixel(20, 23), kBlack);
}

TEST(DrawCore, EditingThePictureSizeShowsWhatItMustHold) {
  ShowMaster();
  SetView(ZoomCode::Times2, 640, 480);
  common.sPicture.sScreenArea.sArea = Area(20, 20, 200, 200);
  view.picture_size_editing = true;
  view.region_scope = RegionScope::None;
  EXPECT_EQ(Pixel(2 * 19, 2 * 100), Rgb565ToBgr(OverlayColor::Cyan));
  EXPECT_EQ(Pixel(2 * 18, 2 * 100), kBlack);
  EXPECT_FALSE(DrawCore_GetDistinctionArea());

  AddTool(1, VsaType::Shape, Box(80, 100, 40, 20));
  // The tool's frame on row 99 is dashed, with a gap at column 83 and ink at column 84.
  EXPECT_EQ(Pixel(2 * 83, 2 * 99), kGround);
  EXPECT_EQ(Pixel(2 * 84, 2 * 99), Rgb565ToBgr(OverlayColor::Amber));
  EXPECT_EQ(Pixel(2 * 87, 2 * 98), kBlack);
  // In tenths of a screen pixel the corner is 80 * 20 = 1600 and 100 * 20 = 2000. The sizes run
  // from the first pixel to the last: 40 image pixels are 80 on the screen, which gives 79, or
  // 790.
  EXPECT_TRUE(SameBytes(DrawCore_GetDistinctionArea().value(), DistinctionArea{1600, 2000, 790, 390}));
}

// A lens 480 pixels away and a tilt of 40 degrees scale the picture by 0.78, and by 0.60 along the tilt. The column at
// x = 20 so comes from 62 and that at 139 from 146: an area that ends at 139 is black from x = 129 on.
void TiltTheLeftOfTheImage() {
  common.sPicture.sScreenArea.sArea = Area(20, 20, 120, 200);
  // The angle is in tenths of a degree. The proof's 600 over 300, times the image height of 240,
  // gives the 480 pixels.
  CommData_SystemSetting.sSetup.sTrapezoidAdjust = {SkewDirection::Horizontal, 0, 400, 0};
  CommData_SystemInfo.sProof.sTrapezoidProof = {600, 300};
  view.master_image = true;
}

TEST(Keystone, BlackensWhatGetsNoPictureButSparesTheActiveFrame) {
  ShowMaster();
  TiltTheLeftOfTheImage();
  // This tool's frame ends on column 120, short of the black. That of the second tool below
  // reaches column 136, so the tool's right part is blackened and its frame is drawn over the
  // black.
  AddTool(1, VsaType::ColorArea, Box(80, 100, 40, 20));
  GUIData_SystemInfo.active_vsa = 1;
  EXPECT_EQ(Pixel(125, 150), kGround);
  EXPECT_EQ(Pixel(132, 150), kBlack);
  EXPECT_FALSE(DrawCoreTrapezoid_IsVsaInBlackArea());

  AddTool(1, VsaType::ColorArea, Box(96, 100, 40, 20));
  EXPECT_EQ(Pixel(134, 110), kBlack);
  EXPECT_EQ(Pixel(136, 110), Rgb565ToBgr(OverlayColor::Amber));
  EXPECT_TRUE(DrawCoreTrapezoid_IsVsaInBlackArea());

  // The label map still holds that tool's region, for the editing that may follow, but it is no longer the active one.
  GUIData_SystemInfo.active_vsa = kNoVsa;
  EXPECT_EQ(Pixel(136, 110), kBlack);
  EXPECT_FALSE(DrawCoreTrapezoid_IsVsaInBlackArea());
}

// Here the scale along the tilt is 0.63, and row 90 is the first that comes from below row 99.
TEST(Keystone, AVerticalAngleCountsTheOtherWayRound) {
  ShowMaster();
  TiltTheLeftOfTheImage();
  common.sPicture.sScreenArea.sArea = Area(20, 20, 280, 80);
  CommData_SystemSetting.sSetup.sTrapezoidAdjust = {SkewDirection::Vertical, 0, 0, -400};
  EXPECT_EQ(Pixel(160, 89), kGround);
  EXPECT_EQ(Pixel(160, 90), kBlack);
}

TEST(Keystone, LeavesNoBlackAreaWithoutAUsableCorrection) {
  tsTRAPEZOID_ADJUST& adjust = CommData_SystemSetting.sSetup.sTrapezoidAdjust;
  tsTRAPEZOID_PROOF& proof = CommData_SystemInfo.sProof.sTrapezoidProof;
  // The first five leave no angle, direction or lens to go by, or exceed the range: 451 is a tenth
  // of a degree past 45. The last one keeps the correction but moves the area's end to column 169,
  // and what column 139 shows comes from 146, which is now inside.
  const std::function<void()> changes[] = {
      [&] { adjust.nHorizontalAngle = 0; },
      [&] { adjust.nHorizontalAngle = 451; },
      [&] { adjust.byCorrectSkewDir = SkewDirection::None; },
      [&] { proof.wCmosShortSideLength = 0; },
      [&] { proof.wFocusDistance = 0; },
      [&] { common.sPicture.sScreenArea.sArea = Area(20, 20, 150, 200); },
  };
  for (const auto& change : changes) {
    ShowMaster();
    TiltTheLeftOfTheImage();
    change();
    EXPECT_EQ(Pixel(139, 150), kGround) << &change - changes;
  }
}

TEST(Thumbnail, TakesEveryFourthPixelOfTheExpandedImage) {
  ShowMaster();
  tsLOGGED_IMAGE_COLOR& entry = CommData_HistoryImages[2].sLoggedImageColor;
  entry.byEnable = 1;
  FillMiddle(entry.sImageSetColor, 1);
  // Row 4 and column 8 of the area are image pixel (88, 64), which is cell 22 of row 16 when every
  // fourth pixel is taken. The area fills 40 x 30 of the 80 x 60 cells, and the rest is 0.
  entry.sImageSetColor.uColor.awImageBuffer[4 * 160 + 8] = 77;
  const auto& cells = HistoryThumbnails.color[9].awThumbnailImageBuffer;

  DrawCore_MakeThumbnail(2, 9, DisplaySource::HistoryImage);
  EXPECT_EQ(cells[16 * 80 + 22], 77);
  EXPECT_EQ(std::ranges::count(cells, 0), 80 * 60 - 40 * 30);

  RecordedErrors errors;
  // Each of these four calls is refused with one error, and the thumbnail already made stays as it
  // was.
  DrawCore_MakeThumbnail(2, 301, DisplaySource::HistoryImage);
  DrawCore_MakeThumbnail(301, 9, DisplaySource::HistoryImage);
  DrawCore_MakeThumbnail(24, 9, DisplaySource::RegisteredImage);
  DrawCore_MakeThumbnail(2, 9, DisplaySource::LiveImage);
  EXPECT_EQ(errors.Count(), 4);
  EXPECT_EQ(cells[16 * 80 + 22], 77);

  // An area wider than the image clears the thumbnail instead of leaving the former one in place.
  entry.sImageSetColor.sArea.wWidth = 4000;
  DrawCore_MakeThumbnail(2, 9, DisplaySource::HistoryImage);
  EXPECT_EQ(std::ranges::count(cells, 0), 80 * 60);
}

TEST(Thumbnail, OfABankKeepsOnlyWhatIsCaptured) {
  TiltTheLeftOfTheImage();
  tsBANK_LIST& entry = CommData_BankList[0];
  entry.byEnable = 1;
  entry.sScreenArea = common.sPicture.sScreenArea;
  auto& cells = entry.uThumbnailImage.uMono.abyThumbnailImageBuffer;
  std::ranges::fill(cells, 1);

  DrawCore_MaskBankThumbnail(CameraKind::Mono, entry);
  // A cell stands for every fourth pixel. Column 4 is pixel 16, left of the area that begins at
  // 20, and column 5 is pixel 20. Column 33 is pixel 132, in the black from 129 on, and column 35
  // is pixel 140, past the end. Row 4 below is pixel row 16, above the area.
  for (const auto& [column, kept] : {std::pair{4, 0}, {5, 1}, {30, 1}, {33, 0}, {35, 0}}) {
    EXPECT_EQ(cells[30 * 80 + column], kept) << column;
  }
  EXPECT_EQ(cells[4 * 80 + 10], 0);

  entry.byEnable = 0;
  DrawCore_MaskBankThumbnail(CameraKind::Mono, entry);
  EXPECT_EQ(std::ranges::count(cells, 0), 80 * 60);
}

// The sanitizers are the judge of this one.
TEST(DrawCore, SurvivesRecordsOfRandomBytes) {
  // The seed is fixed, so a failure comes back in the next run.
  std::mt19937 random(8);
  const auto scramble = [&](auto& record) {
    // About half of the bytes can take any value. The others keep only the top two of 32 random
    // bits, 0 to 3, so that small codes and counts turn up often as well.
    for (uint8_t& byte : WritableBytesOf(record)) byte = static_cast<uint8_t>(random() >> (random() % 2 ? 24 : 30));
  };
  const auto scenes = Gallery();
  for (size_t round = 0; round < 4 * scenes.size(); ++round) {
    // A scene is set up once for four rounds, so the damage adds up. The tool types are left
    // alone, and the mask list is scrambled in area tools only.
    if (round % 4 == 0) scenes[round / 4].show();
    for (tsBANK_SETTING_VSA& tool : std::span(CommData_CurrentBank.asBankSettingVsa, 5)) {
      scramble(tool.sOperationSetting);
      scramble(GUILibIF_GetToolRegionItem(tool.sRegisterSetting)->sRectangle);
      if (IsAreaVsa(tool.sRegisterSetting.bySensorType)) scramble(tool.sRegisterSetting.sArea.sTemplateMaskVectorItems);
    }
    for (tsSENSORRESULT& result : CommData_MonitorData.running_info.Current().asSensorResult) scramble(result.sDetail);
    if (round % 4 == 3) {
      scramble(common.sPicture);
      scramble(common.sLightAdjust);
      scramble(GUIData_SystemInfo.position_x);
      scramble(CommData_SystemInfo.sProof.sTrapezoidProof);
    }
    EXPECT_TRUE(DrawCore_Draw());
  }
}

// The digest was taken from the Linux build after looking at its frames; the test is that every build agrees with it.
TEST(DrawCore, EveryBuildDrawsTheSameGalleryWithoutAnError) {
  RecordedErrors errors;
  uint32_t digest = 0;
  for (const Scene& scene : Gallery()) {
    scene.show();
    ASSERT_TRUE(DrawCore_Draw()) << scene.name;
    EXPECT_EQ(errors.Take(), 0) << scene.name;
    const std::span<const uint8_t> frame = ImageData_RgbBuffer.Bytes();
    for (const uint8_t *byte = frame.data(), *end = byte + frame.size(); byte != end; ++byte) {
      // The sum wraps round at 32 bits and depends on the order: bytes 1, 2 give 33, and 2, 1 give
      // 63. It runs on over the whole gallery, so a scene that is added or moved changes it just
      // as a changed pixel does.
      digest = 31 * digest + *byte;
    }
  }
  EXPECT_EQ(digest, 183745083u);
}

}  // namespace
