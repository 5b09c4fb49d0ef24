// Opening a backup on the simulator and inspecting its pictures, again and again.

#include <gtest/gtest.h>

#include <iterator>

#include "Common/Records/Results.h"
#include "tests/journeys/SampleSession.h"
#include "tests/soak/Soak.h"

namespace {

constexpr std::u16string_view kBackup = u"backup.zua";

// Returns the banks that it holds.
uint32_t WriteBackupOfParts(SampleSession& session) {
  session.Connect(u"blank.zua");
  session.Teach(CameraKind::Color);
  // Appended in the order of kParts, so a log entry and its part share one index.
  for (const samples::Sample& part : samples::kParts) session.AppendToLog(part.name);
  session.Do("qtxFinishLogSimulator", 1);
  const uint32_t banks = session.Backup(kBackup);
  session.Do("qtxDisconnect");
  return banks;
}

// `entry` picks both the log's picture and the part it shows, so the part's defect tells which
// judgement to expect: Ok without one, Ng with any.
void InspectAndDraw(SampleSession& session, int entry, platform::HostCanvas& canvas) {
  tsREGRESSION_RESULT result = {};
  session.Do("qtxRegressionSimulatorLog", entry);
  session.Do("qtxGetRegressionResult", &result);
  const bool good = samples::kParts[entry].defect == samples::Defect::None;
  EXPECT_EQ(result.sAttr.byDetectOk, good ? Judgement::Ok : Judgement::Ng) << entry;
  session.DrawResult(canvas);
}

TEST(Simulator, JudgesAlikeEveryTimeAndLeavesNothingBehind) {
  ASSERT_EQ(samples::WriteFiles(TempFolder(), CameraKind::Color), teERROR_CODE::None);
  SampleSession session;
  const auto canvas = session.CreateCanvas({IMAGE_WIDTH, IMAGE_HEIGHT});
  session.Do("qtxSetDisplayAreaSize", IMAGE_WIDTH, IMAGE_HEIGHT);
  const uint32_t banks = WriteBackupOfParts(session);

  // Lives outside the round, so each round draws the next part, and the first one again after the
  // last.
  size_t turn = 0;
  // With 100 rounds Soak measures after every 10th: round 20 gives the baseline and round 100 is
  // held against it. The backup is written before, so all rounds restore the same file.
  Soak(session, 100, [&] {
    session.Connect(kBackup);
    session.Restore(kBackup, banks);
    session.Do("qtxStartLogSimulator");
    session.InspectLog();
    EXPECT_EQ(session.Notices(Notice::RegressionAllProgress).size(), std::size(samples::kParts));
    InspectAndDraw(session, static_cast<int>(turn++ % std::size(samples::kParts)), *canvas);
    session.ExpectNoErrors();
    session.Do("qtxDisconnect");
  });
}

}  // namespace
