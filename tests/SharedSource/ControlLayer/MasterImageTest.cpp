/*
 * Tests taking a master image from the live picture or the history, taking it back, and the
 * settings tied to it: picture size, light adjustment and outlines. Setting a master changes the
 * bank on the PC and on the sensor and resets parts of the tools, so the earlier state is kept for
 * qtxRestoreMaster. The fixture copies the bank after connecting, and the tests compare both sides
 * with that copy after a refusal or a restore. Images carry row numbers, so a shifted or badly
 * unpacked picture is noticed.
 */
#include <algorithm>
#include <functional>
#include <memory>

#include "SharedSource/ControlLayer/BankApi.h"
#include "SharedSource/ControlLayer/ConnectionApi.h"
#include "SharedSource/ControlLayer/MasterImageApi.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/ValidSettings.h"

namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr uint32_t kLive = ToByte(DisplaySource::LiveImage);
constexpr uint32_t kLogged = ToByte(DisplaySource::HistoryImage);

// The 200 x 100 pixels from (40, 60).
constexpr tsPOINT kCenter = {1395, 1095};
// Lengths are in tenths of a pixel, and a centre lies midway between the first and the last pixel.
// Columns 40 to 239 give 139.5, stored as 1395, and rows 60 to 159 give 109.5, stored as 1095.
constexpr tsSIZE kSize = {2000, 1000};
constexpr tsRECT_AREA kPart = {1395, 1095, 2000, 1000};

// These refer into the global bank, so after a change of bank or a Copy they show the new
// contents.
tsBANK_SETTING_COMMON& common = CommData_CurrentBank.sBankSettingCommon;
tsBANK_SETTING_VSA& shape = CommData_CurrentBank.asBankSettingVsa[1];
tsBANK_SETTING_VSA& area = CommData_CurrentBank.asBankSettingVsa[2];

// Gives every pixel of a plane packed to kPart the number of its row, from 1.
template <typename Plane>
void NumberRows(Plane& plane) {
  // The rows become 1 to 100, which fits a byte and leaves 0 to mean outside the part.
  for (int pixel = 0; pixel < 200 * 100; ++pixel) plane[pixel] = pixel / 200 + 1;
}

// Expects the packed part unpacked to its place in a full image, with 0 around it. Pixel (40, 60)
// must be 1, (239, 159) must be 100 and (39, 60) must be 0.
template <typename Plane>
bool HasNumberedRowsInPlace(const Plane& plane) {
  for (int pixel = 0; pixel < IMAGE_WIDTH * IMAGE_HEIGHT; ++pixel) {
    const int x = pixel % IMAGE_WIDTH - 40;
    const int y = pixel / IMAGE_WIDTH - 60;
    if (plane[pixel] != (x >= 0 && x < 200 && y >= 0 && y < 100 ? y + 1 : 0)) return false;
  }
  return true;
}

class MasterImage : public ConnectedTest {
 protected:
  explicit MasterImage(uint8_t camera_kind = CameraKind::Mono) : ConnectedTest(camera_kind) {}

  void PrepareSensor(SensorState& state) override {
    auto& tools = state.RunningBank().asBankSettingVsa;
    tools[1] = valid::PatternTool(VsaType::Shape, valid::Box(100, 80, 40, 40));
    // One cleared byte in the mask and the HSV values below let a test see that a new master
    // resets both.
    tools[1].sRegisterSetting.sShape.sTemplateMask.abyBuff[400] = 0;
    tools[2] = valid::AreaTool(state.IsColor() ? VsaType::ColorArea : VsaType::MonoArea, valid::Box(0, 0, 320, 240));
    // Makes the area follow the picture size, which the picture size test relies on.
    tools[2].sRegisterSetting.sArea.sTemplateVector.sHeader.byMaximizeRegion = true;
    tools[2].sRegisterSetting.sArea.sAreaTuningConfig.sAreaExtractHsvSettings = {1, 0, {{120, 200, 200}}};
    // The live image covers only a part, so setting a master has to move it to its place.
    state.image.sImageSetMono.sArea = kPart;
    NumberRows(state.image.sImageSetMono.uMono.abyImageBuffer);
  }

  void SetUp() override {
    ConnectedTest::SetUp();
    // Copied only after connecting, when the PC holds the bank read from the sensor.
    Copy(*original, CommData_CurrentBank);
  }

  bool BothSidesHave(const tsBANK_SETTING_ALL& bank) {
    return SameBytes(CommData_CurrentBank, bank) && SameBytes(sensor.State()->RunningBank(), bank);
  }
  // The PC's half of this comparison is true by itself; what is tested is the sensor's copy.
  bool BothSidesAgree() { return BothSidesHave(CommData_CurrentBank); }

  const std::unique_ptr<tsBANK_SETTING_ALL> original = std::make_unique<tsBANK_SETTING_ALL>();
  uint32_t rolled_back = 7;
};

class ColorMasterImage : public MasterImage {
 protected:
  ColorMasterImage() : MasterImage(CameraKind::Color) {}
};

TEST_F(MasterImage, IsTheLiveImageInItsPlaceUntilItIsTakenBack) {
  // No master has been set on this connection yet, so there is nothing to go back to.
  EXPECT_EQ(qtxRestoreMaster(), Result::NotAllowed);
  DataChangeObserver_ClearAll();
  ASSERT_EQ(qtxSetMaster(&rolled_back, kLive), Result::Ok);
  EXPECT_THAT(CommandsSent(), ElementsAre(20, 44));
  EXPECT_EQ(rolled_back, 0u);
  EXPECT_TRUE(HasNumberedRowsInPlace(common.sMasterImage.sMasterImageSet.uMono.abyImageBuffer));
  // This is two bytes for each of 320 x 240 pixels, so a monochrome master leaves the whole colour
  // plane at 0xFF.
  EXPECT_EQ(std::ranges::count(common.sMasterImage.sMasterImageSet.uColor.abyImageBuffer, 0xFF), 153'600);
  EXPECT_THAT(shape.sRegisterSetting.sShape.sTemplateMask.abyBuff, Each(0xFF));
  EXPECT_THAT(BytesOf(area.sRegisterSetting.sArea.sAreaTuningConfig.sAreaExtractHsvSettings), Each(0));
  EXPECT_TRUE(BothSidesAgree());
  EXPECT_TRUE(DataChangeObserver_TakeAnyImageChanged());

  // Only the master image and the tools go back.
  common.sPicture.wBrightness = original->sBankSettingCommon.sPicture.wBrightness = 44;
  // The new brightness was written only on the PC, so the sensor can get it only along with the
  // restored bank.
  ASSERT_EQ(qtxRestoreMaster(), Result::Ok);
  EXPECT_TRUE(BothSidesHave(*original));
  EXPECT_TRUE(DataChangeObserver_TakeAnyImageChanged());
}

TEST_F(ColorMasterImage, ComesFromTheHistoryInAnyState) {
  // In this state the live image is refused, while a usable history entry is accepted.
  ASSERT_EQ(qtxChangeState(4), Result::Ok);
  EXPECT_EQ(qtxSetMaster(&rolled_back, kLive), Result::NotAllowed);
  tsLOGGED_IMAGE_COLOR& entry = CommData_HistoryImages[300].sLoggedImageColor;
  entry.sImageSetColor.sArea = kPart;
  EXPECT_EQ(qtxSetMaster(&rolled_back, kLogged, 300), Result::NotAllowed);
  entry.byEnable = true;
  // A width of 320 pixels around column 139.5 would begin left of the image, so the entry is
  // refused although it is now enabled.
  entry.sImageSetColor.sArea.wWidth = 3200;
  EXPECT_EQ(qtxSetMaster(&rolled_back, kLogged, 300), Result::NotAllowed);
  EXPECT_TRUE(BothSidesHave(*original));

  entry.sImageSetColor.sArea = kPart;
  NumberRows(entry.sImageSetColor.uColor.awImageBuffer);
  NumberRows(entry.sImageSetColor.uMono.abyImageBuffer);
  ASSERT_EQ(qtxSetMaster(&rolled_back, kLogged, 300), Result::Ok);
  EXPECT_TRUE(HasNumberedRowsInPlace(common.sMasterImage.sMasterImageSet.uColor.awImageBuffer));
  EXPECT_TRUE(HasNumberedRowsInPlace(common.sMasterImage.sMasterImageSet.uMono.abyImageBuffer));
}

TEST_F(MasterImage, GoesBackOnBothSidesWithoutAGoodVerdict) {
  // Uses up the first request for the status, so no verdict is read and rolled_back is 0. The
  // second round reads the failed verdict and gives 1.
  sensor.Once(teCOMMAND_CODE::GetRegistStatus, script::Refuse(385));
  sensor.State()->reg_status.awRegStatusSensor[1] = RegStatus::Failed;
  for (const uint32_t verdict_read : {0, 1}) {
    Forget();
    EXPECT_EQ(qtxSetMaster(&rolled_back, kLive), Result::Refused);
    EXPECT_EQ(rolled_back, verdict_read);
    // The second 20 takes the sensor back to the bank it had before.
    EXPECT_THAT(CommandsSent(), ElementsAre(20, 44, 20));
    EXPECT_TRUE(BothSidesHave(*original));
  }
}

TEST_F(MasterImage, ARefusedMasterLeavesTakingBackToTheOneBefore) {
  // The first call fails on a history entry that is not enabled, the second only after the sensor
  // has judged the new master. Neither may replace the state kept from the accepted master before
  // it.
  const std::function<Result()> refused_calls[] = {
      [this] { return qtxSetMaster(&rolled_back, kLogged, 0); },
      [this] {
        sensor.Once(teCOMMAND_CODE::GetRegistStatus, [](SensorState& state, const SensorRequest& request) {
          state.reg_status.awRegStatusSensor[1] = RegStatus::Failed;
          // The reply has to be made while the status still says Failed; clearing it afterwards
          // lets later masters succeed.
          SensorReply reply = state.Answer(request);
          state.reg_status = {};
          return reply;
        });
        return qtxSetMaster(&rolled_back, kLive);
      },
  };
  for (const auto& refused_call : refused_calls) {
    ASSERT_EQ(qtxSetMaster(&rolled_back, kLive), Result::Ok);
    EXPECT_NE(refused_call(), Result::Ok);
    ASSERT_EQ(qtxRestoreMaster(), Result::Ok);
    EXPECT_TRUE(BothSidesHave(*original));
  }
}

class MasterImageInTwoBanks : public MasterImage {
 protected:
  void PrepareSensor(SensorState& state) override {
    MasterImage::PrepareSensor(state);
    // A tool in slot 3 makes this bank differ from bank 0, so a restore into the wrong bank would
    // show.
    state.ConfigureBank(1).asBankSettingVsa[3] = valid::PatternTool(VsaType::Shape, valid::Box(20, 20, 40, 40));
  }
};

// Taking back replaces the tools as well, so another bank or sensor would lose its own.
TEST_F(MasterImageInTwoBanks, IsTakenBackOnlyInTheBankAndTheConnectionWhereItWasSet) {
  const auto unchanged = std::make_unique<tsBANK_SETTING_ALL>();
  ASSERT_EQ(qtxSetMaster(&rolled_back, kLive), Result::Ok);
  ASSERT_EQ(qtxChangeBank(1), Result::Ok);
  Copy(*unchanged, CommData_CurrentBank);
  EXPECT_EQ(qtxRestoreMaster(), Result::NotAllowed);
  EXPECT_TRUE(BothSidesHave(*unchanged));
  // The kept state survives the visit to the other bank and can be used again in its own.
  ASSERT_EQ(qtxChangeBank(0), Result::Ok);
  EXPECT_EQ(qtxRestoreMaster(), Result::Ok);
  EXPECT_TRUE(BothSidesHave(*original));

  ASSERT_EQ(qtxSetMaster(&rolled_back, kLive), Result::Ok);
  // Copied with the new master in place, which must still be there after reconnecting.
  Copy(*unchanged, CommData_CurrentBank);
  qtxDisconnect();
  ASSERT_TRUE(AwaitLinkClosed());
  ASSERT_TRUE(Connect());
  EXPECT_EQ(qtxRestoreMaster(), Result::NotAllowed);
  EXPECT_TRUE(BothSidesHave(*unchanged));
}

TEST_F(MasterImage, HasAPictureSizeThatMaximisedAreasFollow) {
  const tsSCREEN_AREA& screen = common.sPicture.sScreenArea;
  // With false as the first argument the call succeeds without using the empty centre and size.
  ASSERT_EQ(qtxSetPictureSize(false, false, {}, {}), Result::Ok);
  EXPECT_TRUE(BothSidesHave(*original));

  ASSERT_EQ(qtxSetPictureSizeForce(false, kCenter, kSize, true), Result::Ok);
  const auto box = valid::Box(40, 60, 200, 100).sRectangle;
  EXPECT_TRUE(SameBytes(screen, tsSCREEN_AREA{false, 0, kPart}));
  EXPECT_TRUE(SameBytes(shape.sOperationSetting.sShape.sSearchAreaBody, box));
  EXPECT_TRUE(SameBytes(area.sRegisterSetting.sArea.sTemplateVector.sRectangle, box));
  EXPECT_TRUE(BothSidesAgree());

  // Resets only the PC's copy. The temporary size must then reach the sensor while this copy stays
  // as it is.
  Copy(*original, CommData_CurrentBank);
  ASSERT_EQ(qtxSetTemporaryPictureSizeMaximized(), Result::Ok);
  const tsSCREEN_AREA whole = {true, 0, kWholeImageArea};
  EXPECT_TRUE(SameBytes(sensor.State()->RunningBank().sBankSettingCommon.sPicture.sScreenArea, whole));
  EXPECT_TRUE(SameBytes(CommData_CurrentBank, *original));

  ASSERT_EQ(qtxSetPictureSize(true, true, kCenter, kSize), Result::Ok);
  EXPECT_TRUE(SameBytes(screen, whole));
  ASSERT_EQ(qtxSetPictureSize(true, false, kCenter, kSize), Result::Ok);
  EXPECT_FALSE(screen.byMaximizeArea);
  // A free area is not fitted, so one that leaves the tools behind would have the sensor correct them.
  EXPECT_EQ(qtxSetPictureSize(true, false, {145, 2245}, {300, 300}), Result::InvalidArgument);
  // The refused area is the 30 x 30 pixels from (0, 210), well away from the shape tool at (100,
  // 80), and the size set before it must stay.
  EXPECT_TRUE(SameBytes(screen.sArea, kPart));
  EXPECT_TRUE(BothSidesAgree());
}

TEST_F(MasterImage, IsNeededForTheLightAdjustmentAndTheOutlines) {
  EXPECT_EQ(qtxSetLightAdjust(true, 5, kCenter, kSize), Result::Ok);
  // False as the first argument keeps the stored adjustment, but commands 41 and 44 are sent again
  // all the same.
  EXPECT_EQ(qtxSetLightAdjust(false, false, {}, {}), Result::Ok);
  EXPECT_TRUE(SameBytes(common.sLightAdjust, tsLIGHT_ADJUST_SETTING{true, 0, kPart}));
  EXPECT_TRUE(BothSidesAgree());
  EXPECT_EQ(qtxGetOutlineInfo(false, 99), Result::Ok);
  EXPECT_EQ(qtxGetOutlineInfo(true), Result::Ok);
  EXPECT_EQ(qtxGetOutlineInfo(true, 2), Result::Ok);
  EXPECT_THAT(CommandsSent(), ElementsAre(41, 44, 41, 44, 3, 2, 2, 2));

  Forget();
  // Cleared on the PC alone, so the refusal comes from there and nothing is sent.
  common.sMasterImage.byEnable = false;
  EXPECT_EQ(qtxSetLightAdjust(false, false, {}, {}), Result::NotAllowed);
  EXPECT_EQ(qtxGetOutlineInfo(false), Result::NotAllowed);
  EXPECT_THAT(CommandsSent(), IsEmpty());
}

}  // namespace
