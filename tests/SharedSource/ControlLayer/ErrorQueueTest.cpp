/*
 * Checks how error codes are queued, cleared and reported. The first tests push codes straight in;
 * the later ones mostly set error bits in a simulated sensor's status and run cycles, so that the
 * codes arrive by themselves. Popping takes a code out of its queue but does not clear it, which
 * is why some tests push a popped code again.
 */
#include "SharedSource/ControlLayer/ConnectionApi.h"
#include "SharedSource/ControlLayer/ErrorApi.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "tests/support/Control/ControlTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

teERROR_CODE Code(int number) { return static_cast<teERROR_CODE>(number); }

void Push(std::initializer_list<int> numbers) {
  for (const int number : numbers) ErrorManager::Push(Code(number));
}

using ErrorQueues = ControlTest;

TEST_F(ErrorQueues, HoldEachCodeOnceTheMostSeriousAndNewestFirst) {
  // 0, 384, 386, 390, 391 and 430 reach neither queue, and 375 goes to the link queue alone, so
  // the count is 4. 17 comes out ahead of the later 357 because seriousness counts before age.
  Push({356, 17, 375, 0, 384, 386, 390, 391, 430, 357, 375, 235, 356});
  uint16_t count = 0;
  qtxGetErrorCount(&count);
  EXPECT_EQ(count, 4);
  EXPECT_THAT(PopErrors(), ElementsAre(235, 17, 357, 356));
  EXPECT_THAT(PopLinkErrors(), ElementsAre(375));

  // A code comes again only once it has been cleared, and a serious one of the PC's never.
  Push({235, 356});
  EXPECT_THAT(PopErrors(), IsEmpty());
  qtxClearCameraError(Code(235));
  qtxClearCameraError(Code(356));
  Push({235, 356});
  EXPECT_THAT(PopErrors(), ElementsAre(356));
}

TEST_F(ErrorQueues, HideALevelOnlyFromPeeking) {
  Push({17, 356, 357, 382});
  EXPECT_EQ(qtxSetErrorLevelState(0, 1), Result::InvalidArgument);
  EXPECT_EQ(qtxSetErrorLevelState(-1, 1), Result::Ok);
  EXPECT_EQ(qtxSetErrorLevelState(5, 1), Result::Ok);
  teERROR_CODE code;
  // After the two accepted calls above, peeking passes over 17, which popping still returns first
  // below.
  qtxPeekError(&code);
  EXPECT_EQ(code, Code(357));

  EXPECT_EQ(qtxClearError(Code(357)), Result::Ok);
  EXPECT_EQ(qtxClearError(Code(357)), Result::Refused);
  EXPECT_EQ(qtxClearError(Code(382)), Result::Ok);
  // A repeated clear is refused, yet 65 can be cleared although it was never pushed.
  EXPECT_EQ(qtxClearError(Code(65)), Result::Ok);
  EXPECT_THAT(PopErrors(), ElementsAre(17, 356));
  EXPECT_EQ(qtxPopError(nullptr), Result::InvalidArgument);
}

TEST_F(ErrorQueues, DropTheirHeadWhenFull) {
  // These are 256 codes for 255 places. 1254 is at the head when 1255 arrives, so it is dropped,
  // while the oldest, 1000, stays.
  for (int number = 1000; number < 1256; ++number) Push({number});
  const std::vector<int> codes = PopErrors();
  ASSERT_THAT(codes, SizeIs(255));
  EXPECT_EQ(codes[0], 1255);
  EXPECT_EQ(codes[1], 1253);
  EXPECT_EQ(codes.back(), 1000);
}

using SensorErrors = ConnectedTest;

TEST_F(SensorErrors, FollowTheSensorsBitsAndEndWithTheConnection) {
  // Bit b of word w raises code 32 * w + b + 1, so bit 31 of word 0 is 32 and bit 0 of word 3 is
  // 97.
  const auto set_bits = [&](uint32_t first_word, uint32_t last_word) {
    sensor.State()->status.adwErrorBits[0] = first_word;
    sensor.State()->status.adwErrorBits[3] = last_word;
    ASSERT_TRUE(RunCycles(3));
  };
  set_bits(0x80000001, 1);
  EXPECT_THAT(PopErrors(), ElementsAre(97, 32, 1));
  // Only bit 0 falls and rises again, so only code 1 is queued anew; with 356 that makes 2.
  set_bits(0x80000000, 1);
  set_bits(0x80000001, 1);
  Push({356});
  uint16_t count = 0;
  qtxGetErrorCount(&count);
  EXPECT_EQ(count, 2);

  qtxDisconnect();
  EXPECT_THAT(PopErrors(), ElementsAre(356));
  // The sensor's bits are still set, so the new connection raises them afresh.
  ASSERT_TRUE(Connect());
  EXPECT_THAT(PopErrors(), ElementsAre(97, 32, 1));
}

TEST_F(SensorErrors, ATriggerErrorIsANoticeForBanksThatAskForIt) {
  EXPECT_TRUE(ErrorManager::Push(Code(65)));
  // Code 65 is left in no queue with or without this flag; the flag changes what Push returns.
  CommData_CurrentBank.sBankSettingCommon.byTriggerError = 1;
  EXPECT_FALSE(ErrorManager::Push(Code(65)));
  window.RunPending();
  EXPECT_THAT(Notices(Notice::TriggerError), SizeIs(1));
  EXPECT_THAT(PopErrors(), IsEmpty());
}

TEST_F(SensorErrors, StayRaisedUnlessTheSensorClearsThem) {
  sensor.State()->status.adwErrorBits[3] = 2;
  ASSERT_TRUE(RunCycles(3));
  EXPECT_THAT(PopErrors(), ElementsAre(98));

  // The empty reply accepts the command but leaves the bit set, so 98 stays raised and pushing it
  // again adds nothing.
  sensor.Once(teCOMMAND_CODE::ClearCameraError, [](SensorState&, const SensorRequest&) { return SensorReply(); });
  EXPECT_EQ(qtxClearCameraError(Code(98)), Result::Ok);
  EXPECT_TRUE(IsCameraErrorRaised(Code(98)));
  Push({98});
  EXPECT_THAT(PopErrors(), IsEmpty());

  EXPECT_EQ(qtxClearCameraError(Code(98)), Result::Ok);
  EXPECT_EQ(sensor.State()->status.adwErrorBits[3], 0u);
  sensor.State()->status.adwErrorBits[3] = 2;
  ASSERT_TRUE(RunCycles(3));
  EXPECT_THAT(PopErrors(), ElementsAre(98));
}

}  // namespace
