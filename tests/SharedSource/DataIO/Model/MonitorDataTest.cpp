#include "SharedSource/DataIO/Model/MonitorData.h"

#include <gtest/gtest.h>

namespace {

TEST(MonitorData, AReplyShowsOnlyAfterTheFlip) {
  auto& summary = CommData_MonitorData.summary;
  for (const uint32_t triggers : {1u, 2u, 3u}) {
    summary.Idle().dwTriggerCounter = triggers;
    EXPECT_EQ(summary.Current().dwTriggerCounter, triggers - 1);
    CommData_MonitorData.Flip(MonitorMask::Summary);
    EXPECT_EQ(summary.Current().dwTriggerCounter, triggers);
  }

  CommData_MonitorData.ClearHalves();
  EXPECT_EQ(summary.Current().dwTriggerCounter, 0u);
  EXPECT_EQ(summary.Idle().dwTriggerCounter, 0u);
}

TEST(MonitorData, EachBitOfTheMaskMakesItsOwnKindFreshOnce) {
  MonitorData& data = CommData_MonitorData;
  const auto take_fresh_kinds = [&] {
    return data.image.TakeFresh() | data.state.TakeFresh() << 1 | data.running_info.TakeFresh() << 2 |
           data.summary.TakeFresh() << 3 | data.histogram.TakeFresh() << 4;
  };
  for (const int kinds : {0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}) {
    data.Flip(kinds);
    EXPECT_EQ(take_fresh_kinds(), kinds);
    EXPECT_EQ(take_fresh_kinds(), 0);
  }

  data.Flip(MonitorMask::All);
  data.ResetSelectors();
  EXPECT_EQ(take_fresh_kinds(), 0);
  EXPECT_FALSE(data.image.selector());
}

}  // namespace
