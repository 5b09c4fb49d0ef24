// Teaching a simulated sensor, inspecting parts, backing up and restoring, through the exports of the built library.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "Common/Bytes.h"
#include "Common/Records/Results.h"
#include "Common/Records/Version.h"
#include "Common/Result.h"
#include "SharedSource/ControlLayer/DrawMode.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "tests/journeys/SampleSession.h"
#include "tests/support/Files/RawFiles.h"

namespace {

using samples::Defect;

// Each serves both as the tool's number in the exports and as its index in asSensorResult.
constexpr int kBracket = 0, kWasher = 1, kLabel = 2;
// In pixels, from the washer in the middle of the plate to the label.
constexpr int kPitch = 82;

// What one inspection leaves to compare: the result record, byte for byte, and a sample of the
// drawn pixels.
struct Outcome {
  tsREGRESSION_RESULT result;
  std::vector<platform::Color> view;
};

// The parameter is the camera kind, which decides the sample files and the tools that are taught.
class SimulatorJourney : public testing::TestWithParam<uint8_t> {
 protected:
  // Without the times, which no two runs share.
  Outcome Inspect(int entry) {
    // Starts zero-filled, because whole records are compared as bytes later and leftover memory
    // would differ.
    Outcome outcome = {};
    session.Do("qtxRegressionSimulatorLog", entry);
    session.Do("qtxGetRegressionResult", &outcome.result);
    outcome.result.sAttr.dwDetectTime = 0;
    for (tsSENSORRESULT& tool : outcome.result.sAttr.asSensorResult) tool.dwElapsedTime = 0;

    session.DrawResult(*canvas);
    // Two rows stand for the whole view. At a width of 320 they give 640 colours, always in the
    // same order, so two views can be compared directly.
    for (const int y : {IMAGE_HEIGHT / 3, IMAGE_HEIGHT / 2}) {
      for (int x = 0; x < IMAGE_WIDTH; ++x) outcome.view.push_back(canvas->PixelAt(x, y).value());
    }
    return outcome;
  }

  // The bracket lies 82 pixels to the left of the plate's middle.
  static void ExpectBracketAt(const scenes::Pose& plate, const tsPOSITIONCONTROL& found) {
    // Angles are in tenths of a degree, so 1800 is half a turn, or pi.
    const double turn = plate.angle * std::numbers::pi / 1800;
    // Positions are in tenths of a pixel, so 82 pixels are 820. At angle 0 the bracket is expected
    // at plate.x - 820 and at angle 900 at plate.y - 820. The tolerance of 15 is 1.5 pixels, and
    // below 1.5 degrees.
    EXPECT_NEAR(found.sPoint.wX, plate.x - 820 * std::cos(turn), 15);
    EXPECT_NEAR(found.sPoint.wY, plate.y - 820 * std::sin(turn), 15);
    EXPECT_NEAR(found.nAngle, plate.angle, 15);
  }

  // Each defect fails only its own tool and the whole part. With BrokenWasher the bracket and the
  // label pass while the washer and the total fail; with NoPart all three tools fail.
  static void ExpectVerdicts(const samples::Sample& part, const Outcome& outcome) {
    const tsVSA_RUNNING_INFO& result = outcome.result.sAttr;
    const auto passes = [&](int tool) { return result.asSensorResult[tool].byResult == Judgement::Ok; };
    const bool present = part.defect != Defect::NoPart;
    EXPECT_EQ(result.byDetectOk, part.defect == Defect::None ? Judgement::Ok : Judgement::Ng);
    EXPECT_EQ(passes(kBracket), present);
    EXPECT_EQ(passes(kWasher), present && part.defect != Defect::BrokenWasher);
    EXPECT_EQ(passes(kLabel), present && part.defect != Defect::TornLabel);
    // Without a part there is no position to check and no passing tool to be drawn in green.
    if (!present) return;

    ExpectBracketAt(part.pose, result.asSensorResult[kBracket].sShape.sResult.sPositionDescription);
    const auto is_green = [](platform::Color color) { return color.green > 200 && color.red < 100; };
    // The bracket passes for every part that is present, so at least one frame has to cross the
    // sampled rows.
    EXPECT_TRUE(std::ranges::any_of(outcome.view, is_green)) << "No frame of a passing tool is drawn.";
  }

  // The view shows the whole picture, one pixel for one.
  void TeachBlankSimulator() {
    // A fatal failure leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well. The files must exist before Connect opens one.
    ASSERT_EQ(samples::WriteFiles(TempFolder(), GetParam()), teERROR_CODE::None);
    session.Do("qtxSetDisplayAreaSize", IMAGE_WIDTH, IMAGE_HEIGHT);
    session.Do("qtxSetZoomRate__SWIG_1", 0);
    session.Connect(u"blank.zua");
    session.Teach(GetParam());
  }

  // Declared before the canvas, which is created from it and so is also destroyed first.
  SampleSession session;
  const std::unique_ptr<platform::HostCanvas> canvas = session.CreateCanvas({IMAGE_WIDTH, IMAGE_HEIGHT});
};

// Judges each part as it is added, backs up, connects to the backup, restores it and inspects the
// whole log in one run. Each entry must then give the same record and pixels.
TEST_P(SimulatorJourney, ARestoredBackupJudgesAndDrawsEveryPartAsBefore) {
  ASSERT_NO_FATAL_FAILURE(TeachBlankSimulator());

  std::vector<Outcome> before;
  for (const samples::Sample& part : samples::kParts) {
    SCOPED_TRACE(before.size());
    session.AppendToLog(part.name);
    // The index is worked out before the push, so the first part is inspected as entry 0, the one
    // just added.
    before.push_back(Inspect(static_cast<int>(before.size())));
    ExpectVerdicts(part, before.back());
  }
  session.Do("qtxFinishLogSimulator", 1);

  const uint32_t banks = session.Backup(u"backup.zua");
  session.ExpectNoErrors();
  session.Do("qtxDisconnect");

  session.Connect(u"backup.zua");
  session.Restore(u"backup.zua", banks);
  // Teach started the log simulator before; this connection was not taught, so the test starts it
  // itself.
  session.Do("qtxStartLogSimulator");
  session.InspectLog();
  // InspectLog forgets older notices before it waits, so these belong to its run alone: one for
  // each entry.
  ASSERT_EQ(session.Notices(Notice::RegressionAllProgress).size(), before.size());
  for (size_t entry = 0; entry < before.size(); ++entry) {
    const Outcome after = Inspect(static_cast<int>(entry));
    EXPECT_TRUE(SameBytes(after.result, before[entry].result)) << entry;
    EXPECT_TRUE(after.view == before[entry].view) << entry;
  }
  session.ExpectNoErrors();
  session.Do("qtxDisconnect");
}

// A new mask lies in the middle of the picture, where the washer is; it is dragged onto the label. Masks added in turn
// lie over one another.
TEST_P(SimulatorJourney, OnlyAMaskWhoseValidIsZeroTakesItsPixelsOutOfTheArea) {
  ASSERT_NO_FATAL_FAILURE(TeachBlankSimulator());
  session.AppendToLog(samples::kParts[0].name);
  session.Do("qtxSetDrawMode", DrawMode::SelectVsa);
  session.Do("qtxSetActiveVsaNumber", kLabel);
  // Gives the label's area, as an inspection finds it, with one mask for each value, added in that
  // order.
  const auto area = [&](std::vector<uint8_t> valids) {
    // Inspect ends in the result draw mode, so editing has to be chosen anew for each measurement.
    session.Do("qtxSetDrawMode", DrawMode::EditVsa);
    session.Do("qtxSetEditVsaTool", EditTool::Mask);
    // Every measurement starts without masks, so the results do not depend on the ones before.
    session.Do("qtxAllDeleteVsaAreaMask", kLabel);
    for (const uint8_t valid : valids) {
      uint32_t full = 0, redraw = 0;
      session.Do("qtxAddVsaAreaMask", kLabel, uint32_t{valid}, &full);
      session.Do("qtxOnDraw", canvas->Handle());
      // The drag begins on the new mask at the middle and ends 82 pixels to the right. With a
      // width of 320 that is from x = 160 to x = 242.
      tsPOINT middle = {IMAGE_WIDTH / 2, IMAGE_HEIGHT / 2};
      session.Do("qtxOnEditVsaStarted", &middle, &redraw);
      middle.lX += kPitch;
      session.Do("qtxOnEditVsaMove", &middle, &redraw);
      session.Do("qtxOnEditVsaFinished", &middle, &redraw);
    }
    session.Do("qtxSetEditVsaTool", EditTool::Region);
    // The edits have to be sent before the inspection that measures them.
    session.Do("qtxSendAllVsaSetting");
    return Inspect(0).result.sAttr.asSensorResult[kLabel].sArea.dwArea;
  };
  const uint32_t whole = area({});
  ASSERT_GT(whole, 0u);
  const uint32_t masked = area({0});
  EXPECT_LT(masked, whole);
  EXPECT_EQ(area({1}), whole);
  // Where masks overlap, the last one added decides. A 1 over a 0 gives the whole area back, and a
  // 0 over a 1 takes the pixels out.
  EXPECT_EQ(area({0, 1}), whole);
  EXPECT_EQ(area({1, 0}), masked);
  session.ExpectNoErrors();

  // The sensor would refuse the tool for any other value, and the simulator end the connection.
  uint32_t full = 0;
  // Uses Call, since Do would fail the test on the refusal that is expected here.
  EXPECT_EQ(session.Call<Result>("qtxAddVsaAreaMask", kLabel, uint32_t{2}, &full), Result::InvalidArgument);
  EXPECT_EQ(session.Call<Result>("qtxSendAllVsaSetting"), Result::Ok);
  // The refused mask has changed nothing: the tool still has the masks of the last measurement,
  // {1, 0}, and the same area.
  EXPECT_EQ(Inspect(0).result.sAttr.asSensorResult[kLabel].sArea.dwArea, masked);
  session.ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(, SimulatorJourney, testing::Values(CameraKind::Mono, CameraKind::Color),
                         [](const auto& kind) { return kind.param == CameraKind::Mono ? "Mono" : "Color"; });

// A sensor that sends its pictures by FTP keeps fewer of them, and the model record of its backup says so.
class FtpSensorsSimulator : public testing::TestWithParam<uint8_t> {
 protected:
  // Repeated here because SampleSession keeps its constant private.
  static constexpr uint32_t kFromHistory = 3;

  // The sample backup, but with a record that says what an FTP sensor of the kind keeps. The record is the head of the
  // file's second chunk.
  static void WriteBackupOfFtpSensor(std::u16string_view name, uint16_t capacity) {
    raw::Bytes file = ReadWholeFile(TempPath(u"blank.zua"));
    // The file holds the second chunk's offset at byte 12.
    const size_t chunk = raw::Get(file, 12);
    // Compares four bytes, the three letters and the zero after them, so a wrong offset stops the
    // test before anything is patched.
    ASSERT_TRUE(std::equal(file.begin() + chunk, file.begin() + chunk + 4, "VSV"));
    // The two bytes at chunk + 6 say how far the record lies from the chunk's start.
    const size_t record = chunk + raw::Get(file, chunk + 6, 2);
    // Overwrites two bytes in place, so no offset in the file moves. The sums are repaired after
    // this, as they must cover the new value.
    raw::Put(file, record + offsetof(tsVISIONSENSOR_VERSION, wMaxLogImageAvailable), capacity, 2);
    raw::RepairSums(file, chunk);
    WriteWholeFile(TempPath(name), file);
  }

  // Loads a new accessor for each reading, so the value is current and not one from an earlier
  // call.
  int32_t Read(const std::string& accessor, const std::string& getter) {
    void* const object = session.Call<void*>("new_" + accessor);
    session.Call<void>("AccessorBase_Load", object);
    // Only the low 16 bits of the answer count. The cast drops the others and keeps the sign.
    const auto value = static_cast<int16_t>(session.Call(accessor + "_" + getter, object));
    session.Call<void>("delete_" + accessor, object);
    return value;
  }

  uint16_t PicturesInTheSimulator() {
    uint16_t count = 0;
    session.Do("qtxGetPictureLogCount", &count);
    return count;
  }

  // Fetches the error that an expected refusal leaves, so that ExpectNoErrors can pass later.
  uint32_t PopError() {
    uint32_t code = 0;
    session.Do("qtxPopError", &code);
    return code;
  }

  SampleSession session;
};

// Fills the log to the capacity in the record, shows that one more picture is refused, and then
// takes the full log through a backup and a restore.
TEST_P(FtpSensorsSimulator, KeepsAsManyPicturesAsTheRecordSaysAndBacksThemAllUp) {
  const uint16_t capacity = GetParam() == CameraKind::Color ? COLOR_CMOS_TYPE_FTP_ENABLED_LOG_IMAGE_MAX_NUM
                                                            : MONO_CMOS_TYPE_FTP_ENABLED_LOG_IMAGE_MAX_NUM;
  ASSERT_EQ(samples::WriteFiles(TempFolder(), GetParam()), teERROR_CODE::None);
  ASSERT_NO_FATAL_FAILURE(WriteBackupOfFtpSensor(u"ftp.zua", capacity));
  session.Connect(u"ftp.zua");
  session.Restore(u"ftp.zua", 0);
  session.Do("qtxStartLogSimulator");
  EXPECT_EQ(Read("SimulatorLogInfoAccessor", "GetMaxLogCount"), capacity);
  EXPECT_EQ(Read("PictureLogConditionAccessor", "GetMaxCount"), capacity);

  session.AppendToLog(samples::kParts[0].name);
  // Starts at 1 because AppendToLog has added the first picture. The others reuse the history
  // entry that it loaded, which makes capacity pictures in all.
  for (int added = 1; added < capacity; ++added) {
    session.Do("qtxAddSimulatorLog__SWIG_0", LOG_IMAGE_MAX_NUM - 1, kFromHistory, 0);
  }
  // One picture too many is refused and leaves an error to pop. The count below shows that the log
  // has not grown.
  EXPECT_EQ(session.Call("qtxAddSimulatorLog__SWIG_0", LOG_IMAGE_MAX_NUM - 1, kFromHistory, 0),
            static_cast<int32_t>(Result::Refused));
  EXPECT_EQ(PopError(), static_cast<uint32_t>(teERROR_CODE::InvalidReply));
  EXPECT_EQ(Read("SimulatorLogInfoAccessor", "GetLogCount"), capacity);
  session.Do("qtxFinishLogSimulator", 1);
  EXPECT_EQ(PicturesInTheSimulator(), capacity);

  // With the figures that the query gives.
  const uint32_t banks = session.Backup(u"copy.zua");
  session.Do("qtxDisconnect");
  session.Connect(u"copy.zua");
  session.Restore(u"copy.zua", banks);
  // Had the backup stopped short of the capacity, fewer pictures would come back here.
  EXPECT_EQ(PicturesInTheSimulator(), capacity);
  session.ExpectNoErrors();
  session.Do("qtxDisconnect");
}

INSTANTIATE_TEST_SUITE_P(, FtpSensorsSimulator, testing::Values(CameraKind::Mono, CameraKind::Color),
                         [](const auto& kind) { return kind.param == CameraKind::Mono ? "Mono" : "Color"; });

}  // namespace
