#include "SharedSource/DataIO/Model/DataChangeObserver.h"

#include <gtest/gtest.h>

#include "tests/support/RecordedErrors.h"

namespace {

TEST(DataChangeObserver, AFlagIsTakenOnceAndByItsOwnIndex) {
  DataChangeObserver_SetHistoryImageChanged(300);
  DataChangeObserver_SetRegisteredImageChanged(23);
  EXPECT_FALSE(DataChangeObserver_TakeHistoryImageChanged(23));
  EXPECT_TRUE(DataChangeObserver_TakeHistoryImageChanged(300));
  EXPECT_TRUE(DataChangeObserver_TakeRegisteredImageChanged(23));
  EXPECT_FALSE(DataChangeObserver_TakeAnyImageChanged());
}

TEST(DataChangeObserver, AnIndexOutOfRangeIsRecordedAndChangesNothing) {
  RecordedErrors errors;
  DataChangeObserver_SetHistoryImageChanged(301);
  DataChangeObserver_SetRegisteredImageChanged(24);
  EXPECT_FALSE(DataChangeObserver_TakeHistoryImageChanged(301));
  EXPECT_FALSE(DataChangeObserver_TakeRegisteredImageChanged(24));
  EXPECT_EQ(errors.Take(), 4);
  EXPECT_FALSE(DataChangeObserver_TakeAnyImageChanged());
}

TEST(DataChangeObserver, OneFrameTakesAllTheImageFlagsAndNoOther) {
  DataChangeObserver_BankSettingReceived.Set();
  DataChangeObserver_SetHistoryImageChanged(5);
  DataChangeObserver_SetRegisteredImageChanged(5);
  DataChangeObserver_PatternChanged.Set();
  EXPECT_TRUE(DataChangeObserver_TakeAnyImageChanged());
  EXPECT_FALSE(DataChangeObserver_TakeAnyImageChanged());
  EXPECT_TRUE(DataChangeObserver_PatternChanged.Take());

  DataChangeObserver_SetHistoryImageChanged(5);
  DataChangeObserver_PatternChanged.Set();
  DataChangeObserver_ClearAll();
  EXPECT_FALSE(DataChangeObserver_TakeAnyImageChanged());
  EXPECT_FALSE(DataChangeObserver_PatternChanged.Take());
}

}  // namespace
