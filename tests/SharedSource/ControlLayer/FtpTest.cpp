/*
 * Tests the FTP settings, the trial of a server, the wait for images still to be sent and the
 * field network setting, mostly against a simulated sensor. A setting lives on two sides, in the
 * PC's CommData_SystemSetting and in the sensor, and many checks compare both, because a refusal
 * or an abort must leave neither changed. Long operations are started by a call and end with a
 * notice, so a test starts one, awaits the notice and then looks at the settings or at the
 * commands sent.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>

#include "Common/Bytes.h"
#include "Common/StringUtility.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/FtpApi.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/ControlLayer/UpdateApi.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/LibraryIF/StoreDataLibIF.h"
#include "SharedSource/LibraryIF/SysLog.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/TestClock.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;
using Command = teCOMMAND_CODE;

constexpr uint16_t kRefusal = 385;

// The numbers differ where they can, so that two swapped fields show up. The user name has exactly
// sixteen characters, to test a name stored without a terminator.
constexpr tsFTP_SETTING kForm = {
    .sConnection = {.sAddr = {{10, 1, 2, 3}},
                    .wPortNo = 2121,
                    .bPassive = 1,
                    .awcUserName = u"sixteen-letters!",
                    .awcPassword = u"s3cr3t"},
    .sTransfer = {.eTrigger = 1, .bSubDir = 2, .wMaxFileIndex = 500, .awcDirectory = u"line/4", .awcFilePrefix = u"ng"},
    .bError = 3,
    .eImageFormat = 4,
    .bAppendResult = 5};

// The directory is longer than the one in kForm and the reserved bytes are not zero, so that
// leftovers and lost bytes are both noticed.
constexpr tsFTPConfig kStored = {.wMaxFileIndex = 999, .acDirectory = "a-longer-name", .abyEepReserved = {1, 2, 3, 4}};

class Ftp : public ConnectedTest {
 protected:
  void PrepareSensor(SensorState& state) override { state.system.sFTP = kStored; }

  // Compares bytes, so characters left behind a shorter text count as a difference too.
  bool BothSidesHave(const tsFTPConfig& ftp) {
    return SameBytes(CommData_SystemSetting.sFTP, ftp) && SameBytes(sensor.State()->system.sFTP, ftp);
  }

  // The form is already in force on the sensor when the call returns, before the test itself has
  // ended.
  void StartTest() {
    ASSERT_EQ(qtxExecuteFtpTest(kForm), Result::Ok);
    EXPECT_EQ(sensor.State()->system.sFTP.byEnable, 1);
    EXPECT_EQ(sensor.State()->system.sFTP.sConnection.wPortNo, 2121);
  }

  void SwitchOn(uint16_t images_left) {
    ASSERT_EQ(qtxSetFtpSetting(true, kForm), Result::Ok);
    sensor.State()->ftp_images_left = images_left;
    // Drops what storing the form has recorded, so that the command lists in the tests begin with
    // the transfer.
    Forget();
  }

  TestClock clock;
};

TEST_F(Ftp, TheFormIsStoredFieldByFieldOrNotAtAll) {
  tsFTP_SETTING bad_trigger = kForm;
  bad_trigger.sTransfer.eTrigger = 2;
  EXPECT_EQ(qtxSetFtpSetting(true, bad_trigger), Result::InvalidArgument);
  EXPECT_EQ(qtxExecuteFtpTest(bad_trigger), Result::InvalidArgument);
  // A refusal at this step must undo the change on both sides, not merely be reported.
  sensor.Once(Command::StartConfirmSystemSetting, script::Refuse(kRefusal));
  EXPECT_EQ(qtxSetFtpSetting(true, kForm), Result::Refused);
  EXPECT_TRUE(BothSidesHave(kStored));

  // The last four bytes come from kStored, as the form has no field for them.
  tsFTPConfig expected = {1,           1, 3, 2, 500, "line/4", "ng", 4, 5, {{10, 1, 2, 3}, 2121, 1, 0, "", "s3cr3t"},
                          {1, 2, 3, 4}};
  // A string_view leaves out the terminator, so exactly sixteen characters are copied.
  std::ranges::copy(std::string_view("sixteen-letters!"), expected.sConnection.acUserName);
  EXPECT_EQ(qtxSetFtpSetting(true, kForm), Result::Ok);
  EXPECT_TRUE(BothSidesHave(expected));
  EXPECT_TRUE(SameBytes(sensor.State()->StoredSystem().sFTP, expected));

  // A value too wide for its byte is recorded, and keeps its low byte.
  tsFTP_SETTING wide = kForm;
  wide.eImageFormat = 0x104;
  // Empties the record first, so that the 2 below counts this call alone: 0x104 is cut to 4 and
  // 0x101 to 1.
  failed_checks.Take();
  EXPECT_EQ(qtxSetFtpSetting(0x101, wide), Result::Ok);
  EXPECT_EQ(failed_checks.Take(), 2);
  EXPECT_EQ(CommData_SystemSetting.sFTP.byFileType, 4);
  EXPECT_EQ(sensor.State()->StoredSystem().sFTP.byEnable, 1);
}

TEST_F(Ftp, TheFieldNetworkIsStoredOrLeft) {
  EXPECT_EQ(qtxSetFieldNetwork(3, 0), Result::InvalidArgument);
  EXPECT_EQ(qtxSetFieldNetwork(0, 2), Result::InvalidArgument);
  EXPECT_EQ(qtxSetFieldNetwork(2, 1), Result::Ok);
  // The refused values 1 and 0 must not replace the accepted 2 and 1 on either side.
  sensor.Once(Command::SetVisionsensorSystemSetting, script::Refuse(kRefusal));
  EXPECT_EQ(qtxSetFieldNetwork(1, 0), Result::Refused);
  EXPECT_THAT(BytesOf(CommData_SystemSetting.sFieldNetwork), ElementsAre(2, 1, 0, 0));
  EXPECT_THAT(BytesOf(sensor.State()->StoredSystem().sFieldNetwork), ElementsAre(2, 1, 0, 0));
}

TEST_F(Ftp, AnOlderSensorIsNotAsked) {
  // Changed in the PC's copy after connecting, so the calls have to be turned down there, before a
  // command goes out.
  CommData_SystemInfo.sSettingVersion.wMinorVersion = 1;
  uint16_t left = 0;
  EXPECT_THAT((std::vector{qtxSetFtpSetting(true, kForm), qtxExecuteFtpTest(kForm), qtxWaitFtpTransfer(),
                           qtxCheckFtpTransfer(&left), qtxSetFieldNetwork(1, 0), qtxRebootSensor()}),
              testing::Each(Result::NotAllowed));
  EXPECT_THAT(CommandsSent(), testing::IsEmpty());
}

TEST_F(Ftp, AServerMustBeAHostAndNotOneOfTheSensorsPorts) {
  const std::tuple<tsNETWORK_ADDR, uint16_t, uint32_t> cases[] = {
      {{{0, 0, 0, 0}}, 21, 1},         {{{127, 0, 0, 1}}, 21, 1},       {{{224, 0, 0, 1}}, 21, 1},
      {{{255, 1, 1, 1}}, 21, 1},       {{{223, 0, 0, 1}}, 63000, 0},    {{{0, 0, 0, 1}}, 44818, 0},
      {{{192, 168, 0, 11}}, 63000, 2}, {{{192, 168, 0, 11}}, 44818, 1}, {{{192, 168, 0, 11}}, 21, 0},
  };
  for (const auto& [address, port, expected] : cases) {
    // 7 is none of the verdicts, so a call that writes nothing fails the comparison.
    uint32_t verdict = 7;
    EXPECT_EQ(qtxCheckFtpAddr(address, port, &verdict), Result::Ok);
    EXPECT_EQ(verdict, expected) << int{address.abyAddr[0]} << ':' << port;
  }
}

TEST(FtpDirectory, EveryNameThatEndsWithinTheFieldIsJudged) {
  const auto verdict = [](const char16_t* directory) {
    uint32_t usable = 7;
    EXPECT_EQ(qtxCheckFtpDirectory(directory, &usable), Result::Ok);
    return usable;
  };
  // The last text has its dot as the seventeenth character and passes. In the last unusable one
  // the dot is the sixteenth and still counts as the end of a name.
  for (const auto usable : {u"", u"a", u"a/b", u"a b/c.d", u"0123456789abcdef."}) {
    EXPECT_EQ(verdict(usable), 1u) << testing::PrintToString(usable);
  }
  for (const auto unusable : {u"/a", u"a/", u"a//b", u"a/ b", u"a /b", u"../a", u"a.", u"0123456789abcde."}) {
    EXPECT_EQ(verdict(unusable), 0u) << testing::PrintToString(unusable);
  }
}

TEST_F(Ftp, TheTestPutsTheStoredSettingBackHoweverItEnds) {
  // Status 441 is a verdict only when the progress is asked for: the test is then done, but not
  // passed. The same status at the start, or 385 at the progress, means that the test itself
  // failed.
  const std::tuple<Command, uint16_t, Notice, uint32_t> cases[] = {
      {Command::GetFtpTestProgress, 0, Notice::FtpTestDone, 1},
      {Command::GetFtpTestProgress, 441, Notice::FtpTestDone, 0},
      {Command::GetFtpTestProgress, kRefusal, Notice::FtpTestFailed, 0},
      {Command::StartFtpTest, 441, Notice::FtpTestFailed, 0},
  };
  for (const auto& [command, status, notice, passed] : cases) {
    SCOPED_TRACE(status);
    if (status != 0) sensor.Once(command, script::Refuse(status));
    StartTest();
    ASSERT_EQ(AwaitAnyOf({Notice::FtpTestDone, Notice::FtpTestFailed}), notice);
    EXPECT_EQ(Notices(notice).back().first, passed);
    EXPECT_TRUE(BothSidesHave(kStored));
  }

  // Here the form cannot even be put in force, so the call reports the refusal itself and no
  // notice is awaited.
  sensor.Once(Command::SetVisionsensorSystemSetting, script::Refuse(kRefusal));
  EXPECT_EQ(qtxExecuteFtpTest(kForm), Result::Refused);
  EXPECT_TRUE(BothSidesHave(kStored));

  StartTest();
  ASSERT_TRUE(Await(Notice::CommandStep));
  EXPECT_EQ(qtxExecuteFtpTest(kForm), Result::NotAllowed);
  EXPECT_EQ(qtxAbortAsyncProcess(), Result::Ok);
  EXPECT_TRUE(BothSidesHave(kStored));
  // The form is used for the test without being saved, so putting the old setting back needs no
  // saving either.
  EXPECT_EQ(sensor.Count(Command::StartConfirmSystemSetting), 0);
}

TEST_F(Ftp, ThePasswordStaysOutOfTheSystemLog) {
  SwitchOn(0);
  // Ends the test with a failure, so that this path has a chance to log the password as well.
  sensor.Once(Command::GetFtpTestProgress, script::Refuse(440));
  StartTest();
  ASSERT_TRUE(Await(Notice::FtpTestDone));
  SysLog_Write(SysLogReason::FailedCheck);

  const std::u16string folder = *StoreDataLibIF_GetAppDataFolder();
  std::string logs;
  for (const std::u16string& name : ListFolder(folder)) logs += ReadTextFile(folder + u"\\" + name);
  std::erase(logs, '\0');  // So that wide text would be found too.
  // Proves that log text was really read; without it, the next check would pass on an empty
  // string.
  EXPECT_THAT(logs, HasSubstr("R1.02.00"));
  EXPECT_THAT(logs, Not(HasSubstr("s3cr3t")));
}

TEST_F(Ftp, TheWaitTellsEachNewCountAndEndsTheTransfer) {
  // Sending is still switched off in kStored, so there is nothing to wait for.
  EXPECT_EQ(qtxWaitFtpTransfer(), Result::Refused);
  SwitchOn(2);
  // This reply gives 2 without counting down. The sensor's own replies then give 2, 1 and 0, so
  // four requests lead to three notices, as the repeated 2 is not announced.
  sensor.Once(Command::GetFtpTransferStatus, [](SensorState&, const SensorRequest&) {
    SensorReply reply;
    reply.SetWord(0, 2);
    return reply;
  });
  ASSERT_EQ(qtxWaitFtpTransfer(), Result::Ok);
  ASSERT_TRUE(Await(Notice::FtpTransferDone));
  EXPECT_THAT(Notices(Notice::FtpTransferProgress), ElementsAre(Pair(2, 0), Pair(1, 0), Pair(0, 0)));
  ASSERT_THAT(CommandsSent(), ElementsAre(87, 87, 87, 87, 88));
  // 0 marks a transfer that ended by itself; a cancelled wait sends 1.
  EXPECT_EQ(sensor.Requests(88)[0].Byte(0), 0);

  for (const Command command : {Command::GetFtpTransferStatus, Command::EndFtpTransfer}) {
    sensor.Once(command, script::Refuse(kRefusal));
    ASSERT_EQ(qtxWaitFtpTransfer(), Result::Ok);
    EXPECT_EQ(AwaitAnyOf({Notice::FtpTransferDone, Notice::FtpTransferFailed}), Notice::FtpTransferFailed);
  }
}

TEST_F(Ftp, TheWaitCanBeCancelled) {
  SwitchOn(100);
  // Without a wait in progress this succeeds and sends nothing, as the single command checked
  // below shows.
  EXPECT_EQ(qtxAbortWaitFtpTransfer(), Result::Ok);
  ASSERT_EQ(qtxWaitFtpTransfer(), Result::Ok);
  EXPECT_EQ(qtxAbortWaitFtpTransfer(), Result::Ok);
  EXPECT_TRUE(Await(Notice::FtpTransferCancelled));
  EXPECT_FALSE(Controller().IsCommandRunning());
  ASSERT_THAT(CommandsSent(), ElementsAre(88));
  EXPECT_EQ(sensor.Requests(88)[0].Byte(0), 1);
}

TEST_F(Ftp, ASingleCheckEndsTheTransferOnlyWhenNothingIsLeft) {
  SwitchOn(1);
  // Each check takes one image off the sensor's count, so the second finds 0 and sends 88 after
  // its request.
  for (const uint16_t expected : {1, 0}) {
    uint16_t left = 7;
    EXPECT_EQ(qtxCheckFtpTransfer(&left), Result::Ok);
    EXPECT_EQ(left, expected);
  }
  EXPECT_THAT(CommandsSent(), ElementsAre(87, 87, 88));
}

using SimulatorFtp = ControlTest;

TEST_F(SimulatorFtp, TheTestIsRefusedAndTheWaitEndsAtOnce) {
  const TestClock clock;
  ASSERT_TRUE(ConnectBlankSimulator());
  // Set by hand because the wait is refused while sending is switched off.
  CommData_SystemSetting.sFTP.byEnable = 1;
  EXPECT_EQ(qtxExecuteFtpTest(kForm), Result::NotAllowed);
  ASSERT_EQ(qtxWaitFtpTransfer(), Result::Ok);
  EXPECT_TRUE(Await(Notice::FtpTransferDone));
}

}  // namespace
