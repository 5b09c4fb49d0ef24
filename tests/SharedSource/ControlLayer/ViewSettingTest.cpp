/*
 * Checks how the view settings are changed, saved and restored: a group of tests without a sensor
 * link covers saving and taking back, and a connected one covers redrawing. The tests change the
 * shared system info through setters or directly, then reload or compare it to see what was
 * stored.
 */
#include "SharedSource/ControlLayer/ViewSettingApi.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/LibraryIF/StoreDataLibIF.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/MemorySettingsStore.h"

namespace {

using testing::ElementsAre;

using ViewSetting = ControlTest;
using LiveViewSetting = ConnectedTest;

tsGUI_SYSTEM_INFO& live = GUIData_SystemInfo;

TEST_F(ViewSetting, GoesBackToWhatWasSaved) {
  for (const uint32_t bad : {3, 16}) EXPECT_EQ(qtxSetDisplayPattern(bad), Result::InvalidArgument);
  const bool manual = live.manual_trigger_display;
  ASSERT_EQ(qtxSetDisplaySetting(!manual, true), Result::Ok);
  ASSERT_EQ(qtxSetDisplayPattern(8), Result::Ok);
  ASSERT_EQ(qtxSaveViewSetting(), Result::Ok);

  ASSERT_EQ(qtxSetDisplayPattern(0), Result::Ok);
  // Restoring brings the pattern back from 0 to 8 but leaves the active tool at 5.
  live.active_vsa = 5;
  EXPECT_EQ(qtxRestoreViewSetting(), Result::Ok);
  EXPECT_EQ(live.display_pattern, 8);
  EXPECT_EQ(live.active_vsa, 5);
  EXPECT_EQ(live.manual_trigger_display, !manual);

  // The reload drops the manual trigger flag, since without the third argument it was never
  // stored.
  StoreDataLibIF_InitSystemInfo();
  EXPECT_EQ(live.display_pattern, 8);
  EXPECT_EQ(live.manual_trigger_display, manual);
  ASSERT_EQ(qtxSetDisplaySetting(!manual, true, true), Result::Ok);
  StoreDataLibIF_InitSystemInfo();
  EXPECT_EQ(live.manual_trigger_display, !manual);
}

TEST_F(ViewSetting, IsTakenBackWhenItCannotBeSaved) {
  ASSERT_EQ(qtxSaveViewSetting(), Result::Ok);
  const tsGUI_SYSTEM_INFO before = live;
  TestSettings().RefuseWrites();
  // These direct changes must be undone by the failed save, or the comparison with the earlier
  // copy fails.
  live.zoom = ZoomCode::Times3;
  live.active_vsa = 5;
  EXPECT_EQ(qtxSaveViewSetting(), Result::NotStored);
  EXPECT_THAT(PopErrors(), ElementsAre(234));
  EXPECT_EQ(qtxSetDisplaySetting(!live.manual_trigger_display, !live.running_image_display, true), Result::NotStored);
  EXPECT_EQ(live, before);
  EXPECT_THAT(PopErrors(), testing::IsEmpty());
}

TEST_F(LiveViewSetting, RedrawsWithFreshDataAndMonitorsOnAfterAFailure) {
  // The raised counter makes the next call fetch the bank once.
  ++sensor.State()->changes().dwActiveSettingChangeCounter;
  EXPECT_EQ(qtxSetDisplaySetting(true, true), Result::Ok);
  EXPECT_EQ(sensor.Count(teCOMMAND_CODE::GetBankSetting), 1);
  EXPECT_TRUE(Await(Notice::Redraw));

  sensor.Always(teCOMMAND_CODE::GetVisionSensorData, script::Refuse(385));
  EXPECT_EQ(qtxSetDisplaySetting(false, false), Result::Refused);
  sensor.Always(teCOMMAND_CODE::GetVisionSensorData, {});
  EXPECT_TRUE(RunCycles(3));
}

}  // namespace
