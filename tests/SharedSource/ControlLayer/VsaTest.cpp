/*
 * Tests the life of a tool in its slot: adding, setting, copying, editing, masking and deleting
 * it. A simulated sensor starts with three tools, and the tests compare its bank with the PC's
 * current bank to see which changes were sent and which were taken back. Some calls work on the PC
 * alone, which is checked by an empty list of sent commands. Drawing and mask editing also depend
 * on the active tool and the draw mode, which are shared state.
 */
#include <algorithm>

#include "SharedSource/ControlLayer/ActiveVsaApi.h"
#include "SharedSource/ControlLayer/DrawApi.h"
#include "SharedSource/ControlLayer/DrawMode.h"
#include "SharedSource/ControlLayer/RegionEditApi.h"
#include "SharedSource/ControlLayer/VsaApi.h"
#include "SharedSource/ControlLayer/VsaMaskApi.h"
#include "SharedSource/DataIO/Draw/DrawCore.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/ImageData.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/ValidSettings.h"

namespace {

using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr int16_t kShape = 1;
constexpr int16_t kArea = 2;
constexpr int16_t kCount = 4;
// Slots 1, 2 and 4 are filled, so 3 is a gap before the last tool and a search that only appends
// would miss it. Slot 0 is empty too, but kept for the position adjustment.
constexpr int16_t kFirstFree = 3;

// Returns a reference into the PC's bank, so a test can change a setting without any call or
// command.
tsAREACOLORSENSORREGISTERSETTING& Area() { return CurrentVsa(kArea).sRegisterSetting.sArea; }
tsAREAHSVTHRESHOLD& Range() { return Area().sAreaTuningConfig.sAreaHsvThreshold; }

class Vsa : public ConnectedTest {
 protected:
  explicit Vsa(uint8_t camera_kind = CameraKind::Color) : ConnectedTest(camera_kind) {}

  void PrepareSensor(SensorState& state) override {
    auto& tools = state.RunningBank().asBankSettingVsa;
    tools[kShape] = valid::PatternTool(VsaType::Shape, valid::Box(20, 20, 60, 40));
    tools[kArea] =
        valid::AreaTool(state.IsColor() ? VsaType::ColorArea : VsaType::MonoArea, valid::Box(90, 60, 140, 120));
    tools[kCount] = valid::PatternTool(VsaType::Count, valid::Box(140, 100, 40, 40));
  }

  // Returns a copy, so it shows the sensor's bank at the moment of the call and has to be called
  // again after a change.
  tsBANK_SETTING_VSA OnSensor(int vsa) { return sensor.State()->RunningBank().asBankSettingVsa[vsa]; }
  // This single entry makes teaching fail whichever slot is sent: tests get a refusal for slot 1
  // and for slot 6.
  void FailRegistration() { sensor.State()->reg_status.awRegStatusSensor[16] = RegStatus::Failed; }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. If adding fails
  // without writing a slot, -1 is returned.
  int16_t Add(uint8_t type) {
    int16_t vsa = -1;
    EXPECT_EQ(qtxAddVsaSetting(type, &vsa), Result::Ok);
    return vsa;
  }

  // Selects the tool before setting the mode. A failing ASSERT leaves only this helper, and the
  // test itself goes on.
  void Edit(int16_t vsa, DrawMode mode) {
    ASSERT_EQ(qtxSetActiveVsaNumber(vsa), Result::Ok);
    ASSERT_EQ(qtxSetDrawMode(static_cast<uint32_t>(mode)), Result::Ok);
  }

  uint32_t cell = 7;
};

class MonoVsa : public Vsa {
 protected:
  MonoVsa() : Vsa(CameraKind::Mono) {}
};

TEST_F(Vsa, TakesTheFirstFreeSlotButKeepsSlotZeroForThePositionAdjustment) {
  int16_t vsa = -1;
  EXPECT_EQ(qtxGetVsaFreeIndex(VsaType::Shape, &vsa), Result::Ok);
  EXPECT_EQ(vsa, kFirstFree);
  EXPECT_EQ(Add(VsaType::Shape), kFirstFree);
  for (int slot = kCount + 1; slot < VSA_MAX_NUM; ++slot) EXPECT_EQ(Add(VsaType::Count), slot);
  // With all slots but 0 filled, the search reports Refused while adding reports NotAllowed.
  EXPECT_EQ(qtxGetVsaFreeIndex(VsaType::Shape, &vsa), Result::Refused);
  EXPECT_EQ(qtxAddVsaSetting(VsaType::Shape, &vsa), Result::NotAllowed);

  // Slot 0 was free all along, yet only this type may take it.
  EXPECT_EQ(Add(VsaType::PositionAdjust), 0);
  EXPECT_EQ(qtxGetVsaFreeIndex(VsaType::PositionAdjust, &vsa), Result::Refused);
  EXPECT_EQ(qtxAddVsaSetting(VsaType::PositionAdjust, &vsa), Result::NotAllowed);
  // Adding changes the PC's bank alone, so the sensor gets the new tools only with the call below.
  EXPECT_THAT(CommandsSent(), IsEmpty());

  ASSERT_EQ(qtxSendAllVsaSetting(), Result::Ok);
  for (int slot = 0; slot < VSA_MAX_NUM; ++slot) EXPECT_TRUE(SameBytes(OnSensor(slot), CurrentVsa(slot))) << slot;
}

TEST_F(Vsa, StartsWithTheDefaultsOfItsTypeWhateverTheSlotHeld) {
  // Filling the slot with 0x55 exposes any field that adding forgets to set. The type must then be
  // None, or the slot would not count as free.
  std::ranges::fill(WritableBytesOf(CurrentVsa(kFirstFree)), 0x55);
  CurrentVsa(kFirstFree).sRegisterSetting.bySensorType = VsaType::None;
  // A 100 by 100 box centered in 320 by 240: 110 + 50 = 160 and 70 + 50 = 120.
  const tsVECTORAREAITEM middle = valid::Box(110, 70, 100, 100);

  auto count = valid::PatternTool(VsaType::Count, middle);
  count.sRegisterSetting.sShape.bySearchPrecision = SearchPrecision::Medium;
  count.sOperationSetting.sCount.byLowerWorkCnt = 2;
  count.sOperationSetting.sCount.byUpperWorkCnt = 20;
  EXPECT_THAT(BytesOf(CurrentVsa(Add(VsaType::Count))), ElementsAreArray(BytesOf(count)));

  auto color = valid::AreaTool(VsaType::ColorArea, middle, {});
  auto& area = color.sRegisterSetting.sArea;
  Copy(area.sAreaTuningConfig.awExtractPosition, {1595, 1195});
  // The first byte keeps its value and the rest is 0xFF, so unused entries are not zero. The mask
  // list below follows the same pattern.
  std::ranges::fill(WritableBytesOf(area.sAreaTuningConfig.sAreaExtractHsvSettings).subspan(1), 0xFF);
  std::ranges::fill(WritableBytesOf(area.sTemplateMaskVectorItems).subspan(1), 0xFF);
  color.sOperationSetting.sArea = {.dwHiThreshold = 150, .dwLowThreshold = 50};
  EXPECT_THAT(BytesOf(CurrentVsa(Add(VsaType::ColorArea))), ElementsAreArray(BytesOf(color)));

  const auto position = valid::PatternTool(VsaType::PositionAdjust, middle);
  EXPECT_THAT(BytesOf(CurrentVsa(Add(VsaType::PositionAdjust))), ElementsAreArray(BytesOf(position)));
}

TEST_F(Vsa, LeavesThePositionAdjustmentRoomToMoveIt) {
  Area().sTemplateVector = valid::Box(0, 0, 320, 240);
  Area().sTemplateVector.sHeader.byMaximizeRegion = true;
  // A search area that is not maximized is left out of the result, so slot 1 is missing from the
  // expected bits.
  CurrentVsa(kShape).sOperationSetting.sShape.sSearchAreaHeader.byMaximizeRegion = false;
  // One bit for each slot: 1 << 2 is 4 and 1 << 4 is 16, together 20.
  constexpr uint32_t kMaximized = 1 << kArea | 1 << kCount;
  EXPECT_EQ(qtxValidateVsaSearchArea(&cell, true), Result::Ok);
  EXPECT_EQ(cell, kMaximized);
  EXPECT_EQ(qtxValidateVsaSearchArea(&cell, false), Result::Ok);
  EXPECT_EQ(cell, 0u);
  // Without a position adjustment the maximized areas may stay, so there is nothing to send.
  EXPECT_THAT(CommandsSent(), IsEmpty());

  Add(VsaType::PositionAdjust);
  // A margin of 36 on each side leaves 320 - 72 = 248 by 240 - 72 = 168.
  const auto inset = valid::Box(36, 36, 248, 168);
  // The new tool gets its smaller area already when it is added, here with a margin of 34 above
  // and below: 240 - 68 = 172.
  const auto around_new_region = valid::Box(36, 34, 248, 172).sRectangle;
  EXPECT_TRUE(SameBytes(CurrentVsa(Add(VsaType::Shape)).sOperationSetting.sShape.sSearchAreaBody, around_new_region));
  EXPECT_EQ(qtxValidateVsaSearchArea(&cell, false), Result::Ok);
  EXPECT_EQ(cell, kMaximized);
  EXPECT_TRUE(SameBytes(OnSensor(kArea).sRegisterSetting.sArea.sTemplateVector, inset));
  EXPECT_TRUE(SameBytes(OnSensor(kCount).sOperationSetting.sShape.sSearchAreaBody, inset.sRectangle));
}

TEST_F(Vsa, LeavesNothingBehindWhenAddingFails) {
  Add(VsaType::PositionAdjust);
  // With no active tool the add is turned away. The output must keep its -1 and the slot must stay
  // all zero, or it would look half filled.
  ASSERT_EQ(qtxSetActiveVsaNumber(kNoVsa), Result::Ok);
  int16_t vsa = -1;
  EXPECT_EQ(qtxAddVsaSetting(VsaType::ColorArea, &vsa), Result::NotAllowed);
  EXPECT_EQ(vsa, -1);
  EXPECT_THAT(BytesOf(CurrentVsa(kFirstFree)), Each(0));
}

TEST_F(Vsa, KeepsTheActiveToolsFrameWhenAnotherIsAdded) {
  const auto frame = [] {
    ++GUIData_SystemInfo.zoom_center_x;  // Any change of the view settings has the frame painted again.
    EXPECT_TRUE(DrawCore_Draw());
    // The buffer is painted over by the next frame, so its bytes are copied.
    return std::vector(ImageData_RgbBuffer.Bytes().begin(), ImageData_RgbBuffer.Bytes().end());
  };
  ASSERT_EQ(qtxSetDisplayAreaSize(320, 240), Result::Ok);
  Edit(kShape, DrawMode::SelectVsa);
  const auto before = frame();
  // Adding and deleting leaves the tools as they were, so a different second frame would mean that
  // the active tool's frame was lost on the way.
  ASSERT_EQ(qtxDeleteVsaSetting(Add(VsaType::Shape)), Result::Ok);
  EXPECT_TRUE(frame() == before);
}

TEST_F(Vsa, SendsThePartAskedForAndOnlyOfItsOwnType) {
  auto setting = CurrentVsa(kShape);
  setting.acSensorName[0] = 'A';
  setting.sOperationSetting.sShape.wScore = 90;
  // The setting is for a shape tool but slot 4 holds a count tool, so it is rejected even though
  // both are pattern tools.
  EXPECT_EQ(qtxSetVsaSetting(kCount, setting, VsaPart::Whole, false, &cell), Result::NotAllowed);
  EXPECT_EQ(qtxSetVsaSetting(kShape, setting, VsaPart::Whole, false, &cell), Result::Ok);
  EXPECT_TRUE(SameBytes(CurrentVsa(kShape), setting));
  EXPECT_THAT(CommandsSent(), IsEmpty());

  sensor.State()->reg_status.awRegStatusSensor[kShape] = RegStatus::WeakPattern;
  // Only the name is sent: the sensor's score stays at 70 although the PC already holds 90. The
  // weak pattern status is no failure, so the cell becomes 0.
  EXPECT_EQ(qtxSetVsaSetting(kShape, setting, VsaPart::Name, true, &cell), Result::Ok);
  EXPECT_EQ(cell, 0u);
  EXPECT_EQ(OnSensor(kShape).acSensorName[0], 'A');
  EXPECT_EQ(OnSensor(kShape).sOperationSetting.sShape.wScore, 70);
  EXPECT_EQ(qtxSetVsaSetting(kArea, CurrentVsa(kArea), VsaPart::Whole, true, &cell), Result::Ok);
}

TEST_F(Vsa, GoesBackOnBothSidesWhenTheSensorCannotTeachIt) {
  const auto before = CurrentVsa(kShape);
  const auto setting = valid::PatternTool(VsaType::Shape, valid::Circle(100, 100, 80));
  FailRegistration();
  EXPECT_EQ(qtxSetVsaSetting(kShape, setting, VsaPart::Whole, true, &cell), Result::Refused);
  EXPECT_EQ(cell, 1u);
  // 22 sends the setting, 44 asks for the verdict, and the second 22 sends the old setting back
  // because the teaching failed.
  ASSERT_THAT(CommandsSent(), ElementsAre(22, 44, 22));
  const auto sent = sensor.Requests(teCOMMAND_CODE::SetVsaSetting);
  EXPECT_THAT(sent[0].Data(), ElementsAreArray(BytesOf(setting)));
  EXPECT_THAT(sent[1].Data(), ElementsAreArray(BytesOf(before)));
  EXPECT_TRUE(SameBytes(CurrentVsa(kShape), before));

  // Without a verdict the sensor has the new setting, so the PC keeps it too.
  sensor.Once(teCOMMAND_CODE::GetRegistStatus, script::Refuse(385));
  EXPECT_EQ(qtxSetVsaSetting(kShape, setting, VsaPart::Whole, true, &cell), Result::Refused);
  // The result is Refused in both cases, so the cell tells them apart: 1 for a failed teaching, 0
  // when no verdict came.
  EXPECT_EQ(cell, 0u);
  EXPECT_TRUE(SameBytes(CurrentVsa(kShape), setting));
}

TEST_F(Vsa, TakesOnlyTheLimitsOfAThreshold) {
  std::array wanted = {CurrentVsa(kShape), CurrentVsa(kArea), CurrentVsa(kCount)};
  wanted[0].sOperationSetting.sShape.wScore = 81;
  wanted[1].sOperationSetting.sArea = {ThresholdType::UpTo200, {}, 180, 20};
  wanted[2].sOperationSetting.sCount.wScore = 55;
  wanted[2].sOperationSetting.sCount.byLowerWorkCnt = 3;
  wanted[2].sOperationSetting.sCount.byUpperWorkCnt = 9;
  for (size_t next = 0; const int16_t vsa : {kShape, kArea, kCount}) {
    const tsBANK_SETTING_VSA& expected = wanted[next++];
    // The name and the end angle are changed as well, to show that the call takes the limits and
    // ignores the rest of what it is given.
    auto setting = expected;
    setting.acSensorName[0] = 'X';
    setting.sOperationSetting.sShape.nEndAngle = 900;
    EXPECT_EQ(qtxSetVsaThreshold(vsa, setting), Result::Ok);
    EXPECT_TRUE(SameBytes(CurrentVsa(vsa), expected)) << vsa;
    // The PC has the limits as soon as the call returns, but the sensor may get them later, so the
    // window has to run until they arrive.
    EXPECT_TRUE(window.RunUntil([&] { return SameBytes(OnSensor(vsa), expected); })) << vsa;
  }

  auto unknown_scale = wanted[1];
  // An unknown scale is Refused and a setting of another type is NotAllowed. Neither may touch the
  // limits already stored.
  unknown_scale.sOperationSetting.sArea.byHiThresholdSettingType = 3;
  EXPECT_EQ(qtxSetVsaThreshold(kArea, unknown_scale), Result::Refused);
  EXPECT_EQ(qtxSetVsaThreshold(kArea, wanted[0]), Result::NotAllowed);
  EXPECT_TRUE(SameBytes(CurrentVsa(kArea), wanted[1]));
}

TEST_F(Vsa, IsCopiedOnlyToAFreeSlotAndOnlyIfTheCopyCanBeTaught) {
  // Slot 0 is refused as a target even while it is still empty.
  EXPECT_EQ(qtxCopyVsaSetting(kShape, 0, &cell), Result::Refused);
  Add(VsaType::PositionAdjust);
  // The pairs are the position adjustment as source, an empty source, and a target that is already
  // taken.
  for (const auto [from, to] : {std::array<int16_t, 2>{0, 5}, {6, 5}, {kShape, kArea}}) {
    EXPECT_EQ(qtxCopyVsaSetting(from, to, &cell), Result::Refused);
  }
  EXPECT_THAT(CommandsSent(), IsEmpty());

  EXPECT_EQ(qtxCopyVsaSetting(kShape, 5, &cell), Result::Ok);
  EXPECT_TRUE(SameBytes(OnSensor(5), CurrentVsa(kShape)));
  FailRegistration();
  EXPECT_EQ(qtxCopyVsaSetting(kShape, 6, &cell), Result::Refused);
  EXPECT_EQ(cell, 1u);
  // The list covers both copies: 22 and 44 for the good one, then 22, 44 and 23 for the failed
  // one, where 23 removes the copy from the sensor again.
  EXPECT_THAT(CommandsSent(), ElementsAre(22, 44, 22, 44, 23));
  EXPECT_EQ(CurrentVsa(6).sRegisterSetting.bySensorType, VsaType::None);
}

TEST_F(Vsa, HandsTheSelectionOnWhenItIsDeleted) {
  // Without this zero the check for a mask full of 0xFF after the deletion could pass with nothing
  // reset.
  CurrentVsa(kShape).sRegisterSetting.sShape.sTemplateMask.abyBuff[9] = 0;
  ASSERT_EQ(GUIData_SystemInfo.active_vsa, kShape);
  EXPECT_EQ(qtxDeleteVsaSetting(kShape), Result::Ok);
  window.RunPending();
  // The selection moves from the deleted slot 1 to slot 2, the next one that holds a tool.
  EXPECT_THAT(Notices(Notice::ActiveVsaChanged), ElementsAre(NoticeParameters(kShape, kArea)));
  EXPECT_EQ(OnSensor(kShape).sRegisterSetting.bySensorType, VsaType::None);
  EXPECT_THAT(CurrentVsa(kShape).sRegisterSetting.sShape.sTemplateMask.abyBuff, Each(0xFF));
}

TEST_F(Vsa, IsEditedOnThePcAndComparedWithItsBackup) {
  // A failed comparison gives 2, which matches neither the expected 0 nor 1, so it cannot pass as
  // an answer.
  const auto differs = [&] { return qtxCompareVsaSetting(&cell) == Result::Ok ? cell : 2; };
  auto& pattern = CurrentVsa(kShape).sRegisterSetting.sShape;
  Edit(kShape, DrawMode::EditVsa);
  ASSERT_EQ(qtxBackupVsaSetting(), Result::Ok);
  // Reserved bytes do not count as a difference.
  CurrentVsa(kShape).abyEepReserved[0] = 1;
  EXPECT_EQ(differs(), 0u);

  // The first cell lies outside the region.
  pattern.sTemplateMask.abyBuff[0] = 0;
  pattern.sTemplateVector.sRectangle.nRotationAngle = 100;
  EXPECT_EQ(differs(), 1u);
  // Together these two calls bring the tool back to its backup, although a mask byte was changed
  // besides the angle.
  EXPECT_EQ(qtxResetVsaAngle(kShape), Result::Ok);
  EXPECT_EQ(qtxNotifyVsaEditEnd(kShape), Result::Ok);
  EXPECT_EQ(differs(), 0u);

  EXPECT_EQ(qtxSetEdgeSensitivity(3), Result::InvalidArgument);
  EXPECT_EQ(qtxSetEdgeSensitivity(EdgeSensitivity::Low), Result::Ok);
  EXPECT_EQ(pattern.byEdgeSensitivity, EdgeSensitivity::Low);
  // Resetting the angle is also accepted for a circle, but not for an empty slot.
  pattern.sTemplateVector = valid::Circle(20, 20, 60);
  EXPECT_EQ(qtxResetVsaAngle(kShape), Result::Ok);
  EXPECT_EQ(qtxResetVsaAngle(kFirstFree), Result::NotAllowed);
  EXPECT_THAT(CommandsSent(), IsEmpty());
}

TEST_F(Vsa, IndexesNothingByAnActiveToolThatIsNoSlot) {
  // VSA_MAX_NUM is one past the last slot, so using it as an index would read or write outside the
  // array.
  for (const uint8_t active : {uint8_t{VSA_MAX_NUM}, kNoVsa}) {
    GUIData_SystemInfo.active_vsa = active;
    const Result results[] = {qtxBackupVsaSetting(), qtxCompareVsaSetting(&cell), qtxClearUndoVsaDetectRange(),
                              qtxUndoVsaDetectRange(), qtxClearVsaExtractAll()};
    EXPECT_THAT(results, Each(Result::NotAllowed));
    EXPECT_EQ(qtxSetEdgeSensitivity(EdgeSensitivity::Low), Result::InvalidArgument);
  }
}

TEST_F(Vsa, HoldsUpToTwentyMasks) {
  tsVECTORAREAITEMS& masks = Area().sTemplateMaskVectorItems;
  // This also sets the count byte to 255, which must be treated as no masks: the undo changes
  // nothing and the first mask added makes the count 1.
  std::ranges::fill(WritableBytesOf(masks), 0xFF);
  EXPECT_EQ(qtxUndoVsaAreaMask(kArea), Result::Ok);
  EXPECT_THAT(BytesOf(masks), Each(0xFF));

  for (int count = 1; count <= 20; ++count) {
    ASSERT_EQ(qtxAddVsaAreaMask(kArea, true, &cell), Result::Ok);
    EXPECT_EQ(masks.byCount, count);
  }
  // The 21st mask is refused and reported by a 1 in the cell. The undo then removes the last one,
  // from 20 to 19.
  EXPECT_EQ(qtxAddVsaAreaMask(kArea, true, &cell), Result::Refused);
  EXPECT_EQ(cell, 1u);
  EXPECT_EQ(qtxUndoVsaAreaMask(kArea), Result::Ok);
  EXPECT_EQ(masks.byCount, 19);

  EXPECT_EQ(qtxAllDeleteVsaAreaMask(kArea), Result::Ok);
  EXPECT_EQ(masks.byCount, 0);
  // Entries no longer used return to 0xFF, and only the count is 0.
  EXPECT_THAT(BytesOf(masks).subspan(1), Each(0xFF));
  const Result of_shape[] = {qtxAddVsaAreaMask(kShape, true, &cell), qtxUndoVsaAreaMask(kShape),
                             qtxAllDeleteVsaAreaMask(kShape), qtxUpdateValidRegionVsaArea(kShape),
                             qtxSetVsaHSV(kShape, 0, 1, 0, 1, 0, 1)};
  EXPECT_THAT(of_shape, Each(Result::NotAllowed));
}

TEST_F(Vsa, TakesARangeOfColorsAsAnUndoStepOrAfresh) {
  const auto can_undo = [&] { return qtxCanUndoVsaDetectRange(&cell) == Result::Ok && cell; };
  Edit(kArea, DrawMode::SelectVsa);
  DrawCore_Draw();
  Edit(kArea, DrawMode::DetectOnMaster);
  EXPECT_EQ(qtxUpdateValidRegionVsaArea(kArea), Result::Ok);
  // The bounds tried are a hue of 360, a saturation whose lower limit 200 is above its upper limit
  // 100, a value of 256, and an unknown mode.
  const Result bad[] = {qtxSetVsaHSV(kArea, 360, 0, 0, 0, 0, 0), qtxSetVsaHSV(kArea, 0, 0, 200, 100, 0, 0),
                        qtxSetVsaHSV(kArea, 0, 0, 0, 0, 0, 256), qtxSetVsaHSV(kArea, 0, 0, 0, 0, 0, 0, 3)};
  EXPECT_THAT(bad, Each(Result::InvalidArgument));
  // The call is accepted, but the range of the tool stays as it was.
  EXPECT_EQ(qtxSetVsaHSV(kArea, 1, 2, 3, 4, 5, 6, HsvMode::StoreOnly), Result::Ok);
  EXPECT_TRUE(SameBytes(Range(), valid::kBrightPixels));

  // Hue is a circle, so 300 to 20 is a valid range through 0, unlike a saturation from 200 to 100.
  // Without a mode the range starts afresh and leaves nothing to undo.
  EXPECT_EQ(qtxSetVsaHSV(kArea, 300, 20, 30, 40, 50, 60), Result::Ok);
  EXPECT_FALSE(can_undo());
  EXPECT_EQ(qtxSetVsaHSV(kArea, 1, 2, 3, 4, 5, 6, HsvMode::UndoStep), Result::Ok);
  EXPECT_EQ(qtxUndoVsaDetectRange(), Result::Ok);
  EXPECT_THAT(Range().awThresholdH, ElementsAre(300, 20));
  EXPECT_THAT(Range().awThresholdS, ElementsAre(30, 40));
  EXPECT_THAT(Range().awThresholdV, ElementsAre(50, 60));

  EXPECT_EQ(qtxSetVsaHSV(kArea, 1, 2, 3, 4, 5, 6, HsvMode::UndoStep), Result::Ok);
  EXPECT_TRUE(can_undo());
  EXPECT_EQ(qtxClearVsaExtractAll(), Result::Ok);
  // Clearing also drops the undo step made just before, so the old range cannot come back.
  EXPECT_FALSE(can_undo());
  EXPECT_FALSE(Range().byValid);
  EXPECT_THAT(Range().awThresholdH, Each(0));
}

TEST_F(MonoVsa, TakesOnlyTheValueOfARange) {
  EXPECT_EQ(qtxSetVsaHSV(kArea, 1, 2, 3, 4, 5, 6, HsvMode::StoreOnly), Result::Ok);
  // The hues 1 and 2 are ignored and the full circle from 0 to 359 stays, since a mono image has
  // no color to select by.
  EXPECT_THAT(Range().awThresholdH, ElementsAre(0, 359));
  EXPECT_THAT(Range().awThresholdV, ElementsAre(5, 6));
}

TEST_F(Vsa, ClearsTheEraserButKeepsItsSize) {
  ASSERT_EQ(qtxSetEraserSize(0), Result::Ok);
  // The ring is moved to slot 4 while the erased pixel sits in mask 0, so both the positions and
  // the masks have something to be cleared.
  EraserRing.current_slot = EraserRing.newest_slot = 4;
  EraserRing.masks[0][77] = kEraserErased;
  EXPECT_EQ(qtxClearEraser(), Result::Ok);
  EXPECT_THAT(BytesOf(EraserRing).first(4), ElementsAre(0, 3, 0, 0));
  EXPECT_FALSE(EraserRing_HasErasedPixels());
}

}  // namespace
