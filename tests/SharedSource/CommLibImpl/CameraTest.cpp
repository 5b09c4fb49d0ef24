/*
 * Checks the camera commands against a scripted sensor, from the bytes that a call sends to the
 * place where its answer ends up. Most tests are tables: a row names the command number, the
 * expected bytes or memory, and the call to make, and a loop prepares the sensor, makes the call
 * and compares. The fixture holds the output variables that the calls write to, while larger
 * records live in the global data model. Further tests cover argument and reply limits, queued
 * requests and the choice between simulator and real link.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "SharedSource/CommLibImpl/CommLibIF.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "tests/support/RawBytes.h"
#include "tests/support/RecordedErrors.h"
#include "tests/support/Sensor/ConnectedLink.h"

// Wraps a call so that a table can hold it and the loop can run it later. Variables are captured
// by reference, so outputs land in the fixture or the test's locals, which must outlive the table.
// The current camera is looked up when the call is made, not when the table is built.
#define CALL(operation) [&] { return CommLibIF_GetCurrent().operation; }

namespace {

using enum teERROR_CODE;
using enum Timing;
using raw::Bytes;
using Call = std::function<teERROR_CODE()>;

class Camera : public ConnectedLink {
 protected:
  // Overwrites the first bytes of one coming reply and leaves the rest as the sensor filled them
  // in. The bytes given must fit into the reply's fixed parameter area.
  void AnswerWith(int command, const Bytes& parameters) {
    sensor.Once(command, script::Edit([=](SensorReply& reply) { std::ranges::copy(parameters, reply.bytes.begin()); }));
  }

  CommLib_Base& camera = CommLibIF_GetCurrent();
  tsBANK_SETTING_COMMON& common = CommData_CurrentBank.sBankSettingCommon;
  // Shared output cells for the calls in the tables. A later row overwrites what an earlier one
  // left there, so a row has to be checked before the next one runs.
  uint8_t byte = 0, byte2 = 0, byte3 = 0;
  uint16_t word = 0;
  uint32_t dword = 0;
  tsSETTING_CHANGE_INFO changes = {};
};

// No two neighbouring stretches of it are alike.
Bytes Pattern(size_t size, uint32_t seed) {
  Bytes bytes(size);
  // The multiplication wraps at 32 bits, and the top byte is taken because the low bits of such a
  // generator repeat after a short run. The same seed gives the same bytes again.
  for (uint8_t& value : bytes) value = (seed = seed * 1664525 + 1013904223) >> 24;
  return bytes;
}

TEST_F(Camera, SendsEachCommandWithItsParameters) {
  SensorErrorBits cleared;
  const struct {
    int command;
    // Numbers of more than one byte go out lowest byte first: the mask 0x200 becomes 0, 2, 0, 0,
    // and the angle -2 becomes 0xFE, 0xFF. The order of bytes need not be that of the arguments:
    // VsaStateTransition(6, 0x14D, 12) sends 6, 12, 0x4D, 1, with the last argument in second
    // place. Zeros inside a row are cells that the call has to leave at zero.
    Bytes parameters;
    Call call;
  } cases[] = {
      {1, {}, CALL(SendTrigger())},
      {2, {0, 16}, CALL(GetOutlineInfo(false, 16))},
      {4, {2}, CALL(GetSensorMode(2, byte))},
      {4, {}, CALL(GetSensorModeDetail(byte, byte2))},
      {6, {6, 12, 0x4D, 1}, CALL(VsaStateTransition(6, 0x14D, 12))},
      {7, {1, 0x1F}, CALL(GetVisionSensorData(Sync, true, 0x1F, byte))},
      {7, {0, 3}, CALL(GetVisionSensorData(Async, false, 3, byte))},
      {8, {}, CALL(GetSettingChangeInfo(changes))},
      {9, {}, CALL(ClearHistory())},
      {11, {31}, CALL(GetBankSetting(31))},
      {12, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4}, CALL(ClearCameraError({1, 2, 3, 4}, cleared))},
      {13, {1}, CALL(SetPictureLogState(true))},
      {14, {}, CALL(SendCommand14())},
      {15, {1}, CALL(StartConfirmSystemSetting(ConfirmMode::Store))},
      {16, {1}, CALL(GetConfirmSystemSettingProgress(byte, ConfirmMode::Store))},
      {17, {0, 2, 0, 0, 1, 0, 0, 0, 7}, CALL(StartConfirmBankSetting(0x200, ConfirmMode::Store, 7, false))},
      {17, {1, 0, 0, 0, 0, 1}, CALL(StartConfirmBankSetting(1, ConfirmMode::Revert, 0, true))},
      {18, {1}, CALL(GetConfirmBankSettingProgress(byte, ConfirmMode::Store))},
      {20, {5}, CALL(SetBankSetting(5))},
      {21, {3, 2}, CALL(GetVsaSetting(3, 2))},
      {22, {3, 1}, CALL(SetVsaSetting(3, 1))},
      {23, {4}, CALL(DeleteVsaSetting(4))},
      {24, {4, 0, 70}, CALL(SetShapeSensorScore(Async, 4, 70))},
      {25, {4, 5, 6}, CALL(SetSensorScore(Async, 4, 5, 6))},
      {75, {4, 2, 0, 0, 5, 0, 0, 0, 6}, CALL(SetAreaSensorScore(Async, 4, 2, 5, 6))},
      {27, {1, 2}, CALL(SetTriggerCycleTime(Async, 0x201))},
      {28, {3, 2}, CALL(SetTriggerDelay(Async, 0x203))},
      {29, {}, CALL(StartAutoAdjust())},
      {31, {}, CALL(StartAutoFocus())},
      {35, {1, 0, 9, 1}, CALL(MoveFocusPosition(1, 0x109))},
      {39, {77}, CALL(SetBrightLevel(Async, 77))},
      {42, {0xFE, 0xFF, 5}, CALL(SetTrapezoidAngle(Async, -2, 5))},
      {46, {}, CALL(StartWhiteBalance())},
      {51, {}, CALL(ClearPictureLog())},
      {52, {0, 0, 23}, CALL(ReqRegression(Sync, 23))},
      {54, {}, CALL(GetRegressionResult(23))},
      {56, {1, 7}, CALL(GetBankList(true, 7))},
      {57, {8}, CALL(SwitchBank(8))},
      {58, {1, 2}, CALL(CopyBankSetting(1, 2))},
      {59, {9}, CALL(DeleteBankSetting(9))},
      {61, {15}, CALL(SendOutputState(15))},
      {62, {1}, CALL(GetNetworkSetting(1))},
      {64, {}, CALL(SendCommand64())},
      {65, {1}, CALL(StartInitialize(true))},
      {67, {1, 0, 0, 0, 2, 0, 0, 0, 3}, CALL(SendUpdateData(true, 2, 3))},
      {71, {0, 0, 0, 9}, CALL(QueryCommand71(0x09000000, byte))},
      {72, {1, 0, 0, 0, 2}, CALL(SendCommand72(1, 2))},
      {73, {}, CALL(QueryCommand73(0, dword))},
      {80, {1}, CALL(SendCommand80(true))},
      {81, {1, 5, 99}, CALL(ReqToolRegression(Sync, 99, 5, &CommData_RegisteredImages[0]))},
      {84, {}, CALL(RebootSensor())},
      {85, {}, CALL(StartFtpTest())},
      {88, {1}, CALL(EndFtpTransfer(true))},
  };
  // The row is taken by value, since its parameters are lengthened below.
  for (auto [command, parameters, call] : cases) {
    SCOPED_TRACE(command);
    // Drops the requests of earlier rows, so that the front one is from this row.
    sensor.ForgetRequests();
    ASSERT_EQ(call(), None);
    // A call made with Async can return before its request has arrived, so the bytes may be read
    // after this wait only.
    ASSERT_TRUE(sensor.WaitForRequests(command));
    // Fills up with zeros to the full 16 bytes, so a stray value in a cell that the row does not
    // list fails as well.
    parameters.resize(16);
    EXPECT_THAT(sensor.Requests().front().bytes, testing::ElementsAreArray(parameters));
  }
}

TEST_F(Camera, SendsEachRecordFromItsPlace) {
  const auto own_image = std::make_unique<tsREGRESSION_IMAGE>();
  // 16 is the highest tool number accepted; 17 is among the refused arguments further down.
  tsBANK_SETTING_VSA& tool = CommData_CurrentBank.asBankSettingVsa[16];
  const struct {
    int command;
    // The memory that the call must send. It is writable because the loop puts a known pattern
    // there first. For one tool, part 0 stands for the whole record, 1 for its operation setting
    // and 2 for its name.
    std::span<uint8_t> record;
    Call call;
  } cases[] = {
      {5, WritableBytesOf(CommData_MonitorVersion), CALL(GetSystemInfo())},
      {19, WritableBytesOf(CommData_SystemSetting), CALL(SetVisionsensorSystemSetting())},
      {20, WritableBytesOf(CommData_CurrentBank), CALL(SetBankSetting(0))},
      {22, WritableBytesOf(tool), CALL(SetVsaSetting(16, 0))},
      {22, WritableBytesOf(tool.sOperationSetting), CALL(SetVsaSetting(16, 1))},
      {22, WritableBytesOf(tool.acSensorName), CALL(SetVsaSetting(16, 2))},
      {26, WritableBytesOf(common.sTriggerSetting), CALL(SetTriggerSettings())},
      {40, WritableBytesOf(common.sPicture), CALL(SetPictureSetting())},
      {41, WritableBytesOf(common.sLightAdjust), CALL(SetLightAdjustSetting())},
      {43, WritableBytesOf(common.sMasterImage), CALL(SendMasterImage())},
      {48, WritableBytesOf(CommData_SystemSetting.sSetup), CALL(SetSetupSetting())},
      {52, WritableBytesOf(CommData_RegisteredImages[23]), CALL(ReqRegression(Sync, 23))},
      {81, WritableBytesOf(*own_image), CALL(ReqToolRegression(Sync, 0, 1, own_image.get()))},
      {60, WritableBytesOf(CommData_BankList[31].sBankName), CALL(ChangeBankName(31))},
      {63, WritableBytesOf(CommData_NetworkSetting), CALL(SetNetworkSetting())},
      {67, WritableBytesOf(CommData_UpdateData), CALL(SendUpdateData(false, 0, 204800))},
  };
  for (const auto& [command, record, call] : cases) {
    SCOPED_TRACE(command);
    sensor.ForgetRequests();
    const Bytes content = Pattern(record.size(), command);
    // Written just before the call, so a match shows that the data was read from this very place
    // at the time of sending, not from a neighbour or an earlier copy.
    std::ranges::copy(content, record.begin());
    ASSERT_EQ(call(), None);
    // at() throws when no such request arrived, which fails the test instead of reading past the
    // end.
    EXPECT_TRUE(std::ranges::equal(sensor.Requests(command).at(0).Data(), content));
  }
  EXPECT_TRUE(DataChangeObserver_BankSettingReceived.Take());
}

TEST_F(Camera, ReadsEachRecordIntoItsPlace) {
  // A caller may pass a record of its own; the reply then goes there, and the row after it checks
  // that the same command without one fills the current bank.
  const auto own_bank = std::make_unique<tsBANK_SETTING_ALL>();
  tsREGRESSION_RESULT own_result;
  const struct {
    int command;
    // Where the reply's data must end up. Flags choose between a whole table and one entry:
    // GetBankList(true, 0) fills the list, GetBankList(false, 31) just entry 31. With the flag
    // set, GetOutlineInfo accepts even 200 as its number, whereas 17 is refused without it.
    std::span<uint8_t> record;
    Call call;
  } cases[] = {
      {2, WritableBytesOf(CommData_OutlineInfo), CALL(GetOutlineInfo(true, 200))},
      {2, WritableBytesOf(CommData_OutlineInfo.asRoundedDispShapeCoordinatePoints[16]),
       CALL(GetOutlineInfo(false, 16))},
      {3, WritableBytesOf(CommData_OutlineInfoBinary), CALL(GetOutlineInfoBinary())},
      {5, WritableBytesOf(CommData_SystemInfo), CALL(GetSystemInfo())},
      {10, WritableBytesOf(CommData_SystemSetting), CALL(GetVisionsensorSystemSetting())},
      {11, WritableBytesOf(*own_bank), CALL(GetBankSetting(1, own_bank.get()))},
      {11, WritableBytesOf(CommData_CurrentBank), CALL(GetBankSetting(1))},
      {45, WritableBytesOf(CommData_CurrentBank), CALL(GetCurrentBankSetting())},
      {21, WritableBytesOf(CommData_CurrentBank.asBankSettingVsa[2].sOperationSetting), CALL(GetVsaSetting(2, 1))},
      {33, WritableBytesOf(CommData_AutoFocusResult), CALL(GetAutoFocusResult())},
      {44, WritableBytesOf(CommData_RegStatus), CALL(GetRegistStatus())},
      {50, WritableBytesOf(CommData_HistoryImages[300]), CALL(GetPictureLogImage(Sync, 0, 300))},
      {54, WritableBytesOf(CommData_RegisteredResults[23]), CALL(GetRegressionResult(23))},
      {54, WritableBytesOf(own_result), CALL(GetRegressionResult(0, &own_result))},
      {56, WritableBytesOf(CommData_BankList), CALL(GetBankList(true, 0))},
      {56, WritableBytesOf(CommData_BankList[31]), CALL(GetBankList(false, 31))},
      {62, WritableBytesOf(CommData_NetworkSetting), CALL(GetNetworkSetting(0))},
      {69, WritableBytesOf(CommData_SystemLogTable), CALL(GetSystemLog())},
      {76, WritableBytesOf(CommData_PacketLog), CALL(GetPacketLog(word))},
      {79, WritableBytesOf(CommData_SystemLogNew), CALL(GetSystemLogNew())},
      {83, WritableBytesOf(CommData_ShapeAutoTuningTable), CALL(GetToolRegressionResult())},
  };
  for (const auto& [command, record, call] : cases) {
    SCOPED_TRACE(command);
    // The length comes from the record itself, so the reply fills it exactly and the comparison
    // covers its last byte.
    const Bytes content = Pattern(record.size(), command);
    SensorReply reply;
    reply.AddBlock(teCOMM_DATA_ID::None, content);
    // The reply is captured by value, because the script may outlive this round of the loop.
    sensor.Once(command, [reply](SensorState&, const SensorRequest&) { return reply; });
    ASSERT_EQ(call(), None);
    EXPECT_TRUE(std::ranges::equal(record, content));
  }
  // The reads must also tell the observers that data has changed. This is checked once after the
  // loop, so a failure here does not tell which row is to blame.
  EXPECT_TRUE(DataChangeObserver_OutlineReceived.Take());
  EXPECT_TRUE(DataChangeObserver_OutlineBinaryReceived.Take());
  EXPECT_TRUE(DataChangeObserver_BankSettingReceived.Take());
  EXPECT_TRUE(DataChangeObserver_PatternChanged.Take());
  EXPECT_TRUE(DataChangeObserver_TakeHistoryImageChanged(300));
}

TEST_F(Camera, RefusesBadArgumentsWithoutSending) {
  // One byte more than the largest block that the raw data test sends with success.
  Bytes too_much(511961);
  // Many rows go just one step past a limit: tool 17, bank 32, history entry 301, image 24. Others
  // break a rule about timing, as ReqRegression refuses Async and SetShapeSensorScore refuses
  // Sync. ReqToolRegression refuses image number 24 here because no image is passed along; with
  // one, the first table gets through with 99.
  const Call calls[] = {
      CALL(GetOutlineInfo(false, 17)),
      CALL(VsaStateTransition(7, 0, 10)),
      CALL(VsaStateTransition(2, 0x80, 10)),
      CALL(VsaStateTransition(2, 0, 13)),
      CALL(GetVisionSensorData(Sync, false, 0x10, byte)),
      CALL(GetBankSetting(32)),
      CALL(SetBankSetting(256)),
      CALL(GetVsaSetting(17, 0)),
      CALL(GetVsaSetting(0, 3)),
      CALL(SetVsaSetting(17, 0)),
      CALL(SetVsaSetting(0, 3)),
      CALL(DeleteVsaSetting(-1)),
      CALL(SetShapeSensorScore(Sync, 1, 50)),
      CALL(SetShapeSensorScore(Async, 17, 50)),
      CALL(SetSensorScore(Async, 17, 0, 0)),
      CALL(SetAreaSensorScore(Async, 1, 3, 0, 0)),
      CALL(GetPictureLogImage(Async, 0, 301)),
      CALL(ReqRegression(Async, 0)),
      CALL(ReqRegression(Sync, 24)),
      CALL(GetRegressionResult(24)),
      CALL(ReqToolRegression(Sync, 24, 1)),
      CALL(ReqToolRegression(Sync, 0, 17)),
      CALL(GetBankList(true, 32)),
      CALL(SwitchBank(32)),
      CALL(CopyBankSetting(0, 32)),
      CALL(CopyBankSetting(32, 0)),
      CALL(SendOutputState(16)),
      CALL(SendUpdateData(false, 0, 204801)),
      CALL(QueryCommand73(1, dword)),
      CALL(ExchangeRawData(too_much, too_much, dword)),
      CALL(ExchangeRawData(BytesOf(word), {}, dword)),
  };
  // The pointer difference is the row's index, which is the one hint at the call that failed.
  for (const Call& call : calls) EXPECT_EQ(call(), InvalidCommandArgument) << "call " << &call - calls;
  // Behind everything that could have been queued.
  camera.SetBrightLevel(Async, 1);
  ASSERT_TRUE(AwaitReplies(1));
  // 39 is the command of SetBrightLevel. Finding it alone shows that none of the refused calls
  // reached the sensor, not even late.
  EXPECT_THAT(sensor.Commands(), testing::ElementsAre(39));
}

TEST_F(Camera, ReportsAnAnswerJustOutOfRangeAndStillWritesIt) {
  const struct {
    int command;
    uint8_t highest;
    Call call;
    // Refers to the cell that the call writes, which is a member of the change record in one row
    // and a plain byte in the others.
    uint8_t& output;
  } cases[] = {
      {4, 6, CALL(GetSensorMode(0, byte)), byte},
      {8, 31, CALL(GetSettingChangeInfo(changes)), changes.byActiveBankNo},
      {16, 100, CALL(GetConfirmSystemSettingProgress(byte, ConfirmMode::Store)), byte},
      {18, 100, CALL(GetConfirmBankSettingProgress(byte, ConfirmMode::Store)), byte},
      {30, 100, CALL(GetAutoAdjustProgress(byte, word)), byte},
      {32, 100, CALL(GetAutoFocusProgress(byte, word)), byte},
      {47, 100, CALL(GetWhiteBalanceProgress(byte)), byte},
      {53, 100, CALL(GetRegressionProgress(byte)), byte},
      {66, 100, CALL(GetInitializeProgress(byte)), byte},
      {68, 100, CALL(GetUpdateProgress(byte)), byte},
      {77, 4, CALL(GetUpdateState(byte, byte2, byte3)), byte},
      {82, 100, CALL(GetToolRegressionProgress(byte)), byte},
      {86, 100, CALL(GetFtpTestProgress(byte)), byte},
  };
  for (const auto& [command, highest, call, output] : cases) {
    SCOPED_TRACE(command);
    AnswerWith(command, {highest});
    EXPECT_EQ(call(), None);
    // For command 4, the answer 6 passes and 7 is refused.
    AnswerWith(command, {static_cast<uint8_t>(highest + 1)});
    EXPECT_EQ(call(), InvalidReply);
    // The value is written although the call fails, so a caller has to look at the error code
    // before using the output.
    EXPECT_EQ(output, highest + 1);
  }
}

TEST_F(Camera, ReadsEachAnswerFromItsOwnCell) {
  Bytes answer(16);
  // Cell i holds i + 1, so a value tells where it was read. The word 0x0403 comes from the third
  // and fourth cells, lowest byte first, and 0x04030201 from the first four.
  for (size_t i = 0; i < answer.size(); ++i) answer[i] = static_cast<uint8_t>(i + 1);
  SensorErrorBits cleared = {};
  uint16_t word2 = 0;
  using Outputs = std::vector<uint32_t>;
  const struct {
    int command;
    Call call;
    // A function, because the values exist only after the call; it widens them to one type for
    // comparing.
    std::function<Outputs()> outputs;
    Outputs expected;
  } cases[] = {
      {4,
       CALL(GetSensorModeDetail(byte, byte2)),
       [&] {
         return Outputs{byte, byte2};
       },
       {1, 2}},
      {12,
       CALL(ClearCameraError({}, cleared)),
       [&] { return Outputs(std::begin(cleared), std::end(cleared)); },
       {0x04030201, 0x08070605, 0x0C0B0A09, 0x100F0E0D}},
      {36,
       CALL(GetMoveFocusStatus(byte, word)),
       [&] {
         return Outputs{byte, word};
       },
       {1, 0x0403}},
      {55, CALL(GetBankEnableFlag(dword)), [&] { return Outputs{dword}; }, {0x04030201}},
      {71, CALL(QueryCommand71(0, byte)), [&] { return Outputs{byte}; }, {1}},
      {73, CALL(QueryCommand73(0, dword)), [&] { return Outputs{dword}; }, {0x04030201}},
      {76, CALL(GetPacketLog(word)), [&] { return Outputs{word}; }, {0x0201}},
      {87, CALL(GetFtpTransferStatus(word2)), [&] { return Outputs{word2}; }, {0x0201}},
  };
  for (const auto& [command, call, outputs, expected] : cases) {
    SCOPED_TRACE(command);
    AnswerWith(command, answer);
    ASSERT_EQ(call(), None);
    EXPECT_EQ(outputs(), expected);
  }
}

TEST_F(Camera, ChecksTheRangeOfTheOtherAnsweredValues) {
  const struct {
    int command;
    // The good and the bad answer differ in one cell, so the refusal can be pinned on it. For
    // GetPacketLog they are the words 0x1000 and 0x1001, which puts the limit at 4096.
    Bytes good;
    Bytes bad;
    Call call;
  } cases[] = {
      {4, {6, 12}, {6, 13}, CALL(GetSensorModeDetail(byte, byte2))},
      {76, {0x00, 0x10}, {0x01, 0x10}, CALL(GetPacketLog(word))},
      {77, {4, 1, 1}, {4, 1, 2}, CALL(GetUpdateState(byte, byte2, byte3))},
      {77, {4, 1, 1}, {4, 2, 1}, CALL(GetUpdateState(byte, byte2, byte3))},
      // Only the state comes back, whatever else the mask says.
      {7, {MonitorMask::State}, {0x20 | MonitorMask::State}, CALL(GetVisionSensorData(Sync, false, 0, byte))},
  };
  for (const auto& [command, good, bad, call] : cases) {
    SCOPED_TRACE(command);
    AnswerWith(command, good);
    EXPECT_EQ(call(), None);
    AnswerWith(command, bad);
    EXPECT_EQ(call(), InvalidReply);
  }
  // Left by the last bad answer, 0x20 | MonitorMask::State, which was stored although it was
  // refused.
  EXPECT_EQ(byte, 0x22);
}

TEST_F(Camera, LimitsThePictureCountByModel) {
  // Lowest byte first, this is 44 + 1 * 256 = 300.
  AnswerWith(49, {44, 1});
  EXPECT_EQ(camera.GetPictureLogCount(word), None);
  EXPECT_EQ(word, 300);
  CommData_SystemInfo.sProof.sCameraSpec.byCmosSensorKind = CameraKind::Color;
  // Far below the 300 accepted before the model changed, but past what a colour camera may report.
  AnswerWith(49, {101});
  EXPECT_EQ(camera.GetPictureLogCount(word), InvalidReply);
}

TEST_F(Camera, KeepsAnsweredBrightnessAndFocusInTheBankUnlessRefused) {
  const struct {
    int command;
    // Refers to the field in the current bank that must follow the answer. Two rows share the
    // focus position but expect 0x403 and then 0x201, so the second one cannot pass on what the
    // first one left.
    uint16_t& setting;
    uint16_t expected;
    Call call;
  } cases[] = {
      {30, common.sPicture.wBrightness, 0x403, CALL(GetAutoAdjustProgress(byte, word))},
      {32, common.sPicture.wAutoFocusAdjustPosition, 0x403, CALL(GetAutoFocusProgress(byte, word))},
      {34, common.sPicture.wAutoFocusAdjustPosition, 0x201, CALL(GetFocusPosition(word))},
      {38, common.sPicture.wBrightness, 0x201, CALL(GetBrightLevel(word))},
  };
  for (const auto& [command, setting, expected, call] : cases) {
    SCOPED_TRACE(command);
    // Progress answers carry the value in cells 3 and 4, giving 0x403, behind the progress in the
    // first cell. The plain queries carry it in cells 1 and 2, giving 0x201.
    AnswerWith(command, {1, 2, 3, 4});
    EXPECT_EQ(call(), None);
    // A refusal passes the sensor's own code on and must leave both the bank and the caller's
    // variable as the good answer set them.
    sensor.Once(command, script::Refuse(17));
    EXPECT_EQ(call(), teERROR_CODE{17});
    EXPECT_EQ(setting, expected);
    EXPECT_EQ(word, expected);
  }
}

TEST_F(Camera, GivesAllChangeCounters) {
  // The third cell is a gap that belongs to no counter. The numbers 7 and 8 take four bytes each,
  // from the fifth and the ninth cell on.
  AnswerWith(8, {5, 1, 0, 9, 7, 0, 0, 0, 8});
  ASSERT_EQ(camera.GetSettingChangeInfo(changes), None);
  EXPECT_TRUE(SameBytes(changes, tsSETTING_CHANGE_INFO{5, 1, {}, 9, 7, 8}));
}

TEST_F(Camera, QueuesEveryPictureRequestUntilCancelled) {
  sensor.State()->picture_log.resize(3);
  // Marks the picture with its own number, so that it can be recognised where it arrives.
  sensor.State()->picture_log[2].sLoggedImageMono.wLogNo = 2;
  // Keeps the link busy, so the requests below wait in the queue, where they can be cancelled.
  Occupy();
  for (const int entry : {0, 1}) camera.GetPictureLogImage(Async, 0, entry);
  EXPECT_EQ(camera.CancelPictureLogImage(word), None);
  // Both waiting requests are counted, so a second request of the same kind has not replaced the
  // first.
  EXPECT_EQ(word, 2);
  camera.GetPictureLogImage(Async, 2, 7);
  sensor.Release();
  // Two replies: one for the request that kept the link busy, one for the picture asked for after
  // cancelling.
  ASSERT_TRUE(AwaitReplies(2));
  // The completion value holds the history place 7 in its upper half and the log number 2 in its
  // lower half.
  EXPECT_EQ(TcpCommTask_TakeCompletion(teCOMMAND_CODE::GetPictureLogImage).value().value, 0x70002u);
  EXPECT_EQ(CommData_HistoryImages[7].sLoggedImageMono.wLogNo, 2);
}

TEST_F(Camera, ReceivesNoMoreRawDataThanTheCallerAllows) {
  const Bytes send = Pattern(511960, 1);
  Bytes receive(4, 0xEE);
  // The sensor has far more to give back, but the span allows three bytes. The fourth keeps its
  // 0xEE, which shows that nothing was written past the end.
  EXPECT_EQ(camera.ExchangeRawData(send, std::span(receive).first(3), dword), None);
  EXPECT_EQ(dword, 3u);
  EXPECT_EQ(receive, (Bytes{send[0], send[1], send[2], 0xEE}));

  sensor.Once(70, script::Edit([](SensorReply& reply) { reply.payload.resize(100); }));
  EXPECT_EQ(camera.ExchangeRawData(std::span(send).first(2), receive, dword), None);
  // The reply carries 100 bytes and the caller has room for 4, but the count is 2, as many as were
  // sent.
  EXPECT_EQ(dword, 2u);
}

TEST(CurrentSensor, IsTheSimulatorWhileThereIsOne) {
  RecordedErrors errors;
  // A bare base object serves as the simulator. It answers the call with success but records an
  // error, which tells its answer apart from that of the real link.
  CommLibIF_SetSimulator(std::make_unique<CommLib_Base>());
  EXPECT_EQ(CommLibIF_GetRegistStatus(), None);
  EXPECT_EQ(errors.Take(), 1);
  // Has to come last, or later tests in this process would go on talking to the simulator instead
  // of the link. Without a connection, the link then answers NotConnected.
  CommLibIF_SetSimulator(nullptr);
  EXPECT_EQ(CommLibIF_GetRegistStatus(), NotConnected);
  EXPECT_FALSE(CommLibIF_GetCurrent().IsSimulator());
}

}  // namespace
