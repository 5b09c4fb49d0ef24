// A tuning run takes the other tools out of its bank in the sensor until its finish brings them back. Whatever the
// front end asks of the banks meanwhile, on the test sensor and on the simulator, every bank must keep its tools.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/BackupApi.h"
#include "SharedSource/ControlLayer/BankApi.h"
#include "SharedSource/ControlLayer/ConnectionApi.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/OtherBanksApi.h"
#include "SharedSource/ControlLayer/SimulatorApi.h"
#include "SharedSource/ControlLayer/StateApi.h"
#include "SharedSource/ControlLayer/ViewSettingApi.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"
#include "tests/SharedSource/ControlLayer/TuningFixture.h"
#include "tests/support/Files/TestFiles.h"

namespace {

using testing::Each;
using testing::ElementsAreArray;
using testing::Eq;
using enum Notice;

constexpr int16_t kTunedBank = 0;
constexpr int16_t kOtherBank = 5;
constexpr uint8_t kOtherBanksArea = 3;

enum class Where { TestSensor, Simulator };

// When the front end asks to switch banks: once after the start, between the steps and after the finish, and at every
// tick while a step, a cancelled step or the finish runs.
enum class Moment { AfterStart, DuringStep, AfterStep, DuringCancelledStep, AfterCancel, DuringFinish, AfterFinish };

// Its helpers are public for the table of the ways in which a run can end.
class TuningAcrossBanks : public TuningFixture {
 public:
  void PrepareSensor(SensorState& state) override {
    TuningFixture::PrepareSensor(state);
    std::ranges::fill(state.Bank(kTunedBank).sBankSettingCommon.sMasterImage.sMasterImageSet.uMono.abyImageBuffer, 200);
    auto& tools = state.ConfigureBank(kOtherBank).asBankSettingVsa;
    tools[kShape] = valid::PatternTool(VsaType::Shape, valid::Box(200, 150, 60, 60));
    tools[kOtherBanksArea] = valid::AreaTool(VsaType::MonoArea, valid::Box(100, 80, 60, 60));
  }

  // Goes over to a simulator that holds the same two banks, when asked.
  void Begin(Where where, uint8_t tool) {
    if (where == Where::Simulator) {
      ASSERT_NO_FATAL_FAILURE(Simulate());
    }
    ASSERT_EQ(qtxChangeBank(kOtherBank), Result::Ok);
    other_bank_tools_ = ToolsInView();
    ASSERT_EQ(qtxChangeBank(kTunedBank), Result::Ok);
    tuned_bank_types_ = TypesInView();
    ASSERT_EQ(qtxSetRegressionImageActiveVsaNumber(tool), Result::Ok);
    Forget();
  }

  void Simulate() {
    const bool from_sensor = !Sensor().IsSimulator();
    qtxDisconnect();
    if (from_sensor) {
      ASSERT_TRUE(AwaitLinkClosed());
    }
    const std::u16string backup = TempPath(u"banks.zua");
    bool open = true;
    CommDataFileLib_CreateZuaFile(backup);
    CommDataFileLib_FinishZuaFile(open);
    ASSERT_EQ(qtxConnectSimulator(backup.c_str()), Result::Ok);
    ASSERT_TRUE(Sensor().IsSimulator());
    ASSERT_TRUE(Await(Connected));
    for (const int16_t bank : {kOtherBank, kTunedBank}) {
      ASSERT_EQ(qtxChangeBank(bank), Result::Ok);
      const tsBANK_SETTING_ALL& taught = sensor.State()->Bank(bank);
      Copy(CommData_CurrentBank.asBankSettingVsa, taught.asBankSettingVsa);
      tsMASTER_IMAGE& master = CommData_CurrentBank.sBankSettingCommon.sMasterImage;
      master.byEnable = true;
      Copy(master.sMasterImageSet, taught.sBankSettingCommon.sMasterImage.sMasterImageSet);
      ASSERT_EQ(Sensor().SetBankSetting(bank), teERROR_CODE::None) << bank;
      ASSERT_EQ(Sensor().StartConfirmBankSetting(1u << bank, ConfirmMode::Store, 0, false), teERROR_CODE::None);
    }
    ASSERT_EQ(qtxGetBankSetting(), Result::Ok);
  }

  // A step where the sensor can take one, else a pre-check; either way the simulator evaluates an image.
  static Result StartStep() {
    const bool can_register = !(Sensor().IsSimulator() && TypeOfVsa(TunedVsa()) == VsaType::Shape);
    return can_register ? qtxAutoTuning(kGood, kFromRegisteredImage, 0) : qtxPreCheckTuning();
  }

  // Runs the command that has just been started to its end, asking for a switch at every tick when that is the moment.
  void RunToEnd(Result started, bool switch_meanwhile) {
    EXPECT_EQ(started, Result::Ok);
    EXPECT_TRUE(window.RunUntil([&] {
      if (!Controller().IsCommandRunning()) return true;
      if (switch_meanwhile) switches.push_back(qtxChangeBank(kOtherBank));
      return false;
    }));
    window.RunPending();
  }

  // Each bank as it runs and as it is stored, after the tuned one has been stored from where it runs.
  void ExpectBothBanksWhole() {
    if (RunningBankNumber() != kTunedBank) {
      EXPECT_EQ(qtxChangeBank(kTunedBank), Result::Ok);
    }
    Confirm(ConfirmMode::Store);
    EXPECT_THAT(TypesInView(), ElementsAreArray(tuned_bank_types_)) << "tuned bank";
    for (const int16_t bank : {kOtherBank, kTunedBank}) {
      EXPECT_EQ(qtxChangeBank(bank), Result::Ok);
      const std::vector<uint8_t> running = ToolsInView(), running_types = TypesInView();
      Confirm(ConfirmMode::Revert);
      const std::vector<uint8_t> stored = ToolsInView(), stored_types = TypesInView();
      if (bank == kOtherBank) {
        EXPECT_TRUE(running == other_bank_tools_) << "the other bank's tools changed";
        EXPECT_TRUE(stored == other_bank_tools_) << "the other bank's stored tools changed";
      } else {
        EXPECT_THAT(running_types, ElementsAreArray(tuned_bank_types_)) << "tuned bank, after the switches";
        EXPECT_THAT(stored_types, ElementsAreArray(tuned_bank_types_)) << "tuned bank, stored";
      }
    }
  }

  void Confirm(ConfirmMode mode) {
    EXPECT_EQ(qtxConfirmBankSetting(mode == ConfirmMode::Store), Result::Ok);
    EXPECT_EQ(AwaitAnyOf({ConfirmBankDone, ConfirmBankFailed}), ConfirmBankDone);
  }

  static std::vector<uint8_t> ToolsInView() {
    const auto bytes = BytesOf(CommData_CurrentBank.asBankSettingVsa);
    return {bytes.begin(), bytes.end()};
  }

  static std::vector<uint8_t> TypesInView() {
    std::vector<uint8_t> types;
    for (const tsBANK_SETTING_VSA& tool : CommData_CurrentBank.asBankSettingVsa) types.push_back(TypeOf(tool));
    return types;
  }

  using ControlTest::Connect;
  using TuningFixture::kArea;
  using TuningFixture::kShape;
  using TuningFixture::Notices;
  using TuningFixture::sensor;
  std::vector<Result> switches;

 private:
  std::vector<uint8_t> other_bank_tools_;
  std::vector<uint8_t> tuned_bank_types_;
};

class TuningAtEveryMoment : public TuningAcrossBanks,
                            public testing::WithParamInterface<std::tuple<Where, uint8_t, Moment>> {};

TEST_P(TuningAtEveryMoment, KeepsItsBankRunningUntilTheFinishHasBroughtBackTheTools) {
  const auto [where, tool, moment] = GetParam();
  ASSERT_NO_FATAL_FAILURE(Begin(where, tool));
  const auto at = [&](Moment now) {
    if (now == moment) switches.push_back(qtxChangeBank(kOtherBank));
  };

  ASSERT_EQ(qtxStartAutoTuning(), Result::Ok);
  at(Moment::AfterStart);
  Photograph(200);
  EXPECT_EQ(qtxAddRegisteredImage(kGood, kFromHistoryImage, 0), Result::Ok);
  RunToEnd(StartStep(), moment == Moment::DuringStep);
  at(Moment::AfterStep);
  const Result started = StartStep();
  EXPECT_EQ(qtxCancelAutoTuning(), Result::Ok);
  RunToEnd(started, moment == Moment::DuringCancelledStep);
  at(Moment::AfterCancel);
  RunToEnd(qtxFinishAutoTuning(true), moment == Moment::DuringFinish);
  EXPECT_EQ(Notices(FinishTuningDone).size(), 1u);
  at(Moment::AfterFinish);

  ASSERT_FALSE(switches.empty());
  EXPECT_THAT(switches, Each(Eq(moment == Moment::AfterFinish ? Result::Ok : Result::NotAllowed)));
  EXPECT_EQ(failed_checks.Take(), moment == Moment::AfterFinish ? 0 : std::ssize(switches));
  ExpectBothBanksWhole();
}

std::string NameOfCase(const testing::TestParamInfo<TuningAtEveryMoment::ParamType>& case_info) {
  constexpr const char* kMoments[] = {"AfterStart",  "DuringStep",   "AfterStep",  "DuringCancel",
                                      "AfterCancel", "DuringFinish", "AfterFinish"};
  const auto [where, tool, moment] = case_info.param;
  return std::string(where == Where::TestSensor ? "TestSensor" : "Simulator") +
         (tool == TuningAcrossBanks::kShape ? "Shape" : "Area") + kMoments[static_cast<int>(moment)];
}

INSTANTIATE_TEST_SUITE_P(, TuningAtEveryMoment,
                         testing::Combine(testing::Values(Where::TestSensor, Where::Simulator),
                                          testing::Values(TuningAcrossBanks::kShape, TuningAcrossBanks::kArea),
                                          testing::Values(Moment::AfterStart, Moment::DuringStep, Moment::AfterStep,
                                                          Moment::DuringCancelledStep, Moment::AfterCancel,
                                                          Moment::DuringFinish, Moment::AfterFinish)),
                         NameOfCase);

// A run stays open until a finish has brought its bank back, also across a lost link or a disconnect, since the sensor
// keeps the bank as the run left it, and while another sensor or a simulator is connected in between, whatever is done
// there. Another sensor never had its tools taken out, and a simulator's banks end with its connection.
struct RunEnd {
  const char* name;
  Where where;
  void (*end)(TuningAcrossBanks&);
  bool still_open;
};

const RunEnd kRunEnds[] = {
    {"RefusedFinish", Where::TestSensor,
     [](TuningAcrossBanks& test) {
       test.sensor.Once(teCOMMAND_CODE::GetConfirmBankSettingProgress, script::Refuse(17));
       test.RunToEnd(qtxFinishAutoTuning(true), false);
       EXPECT_EQ(test.Notices(FinishTuningFailed).size(), 1u);
     },
     true},
    {"AbortedFinish", Where::TestSensor,
     [](TuningAcrossBanks&) {
       EXPECT_EQ(qtxFinishAutoTuning(true), Result::Ok);
       EXPECT_EQ(qtxAbortAsyncProcess(), Result::Ok);
     },
     true},
    {"AbortedStep", Where::TestSensor,
     [](TuningAcrossBanks&) {
       EXPECT_EQ(TuningAcrossBanks::StartStep(), Result::Ok);
       EXPECT_EQ(qtxAbortAsyncProcess(), Result::Ok);
     },
     true},
    {"LostLink", Where::TestSensor,
     [](TuningAcrossBanks& test) {
       test.sensor.Once(teCOMMAND_CODE::GetRegressionProgress, script::Deliver(Delivery::CloseMidFrame));
       test.RunToEnd(TuningAcrossBanks::StartStep(), false);
       EXPECT_EQ(test.Notices(LinkLost).size(), 1u);
       EXPECT_TRUE(test.Connect());
     },
     true},
    {"Disconnect", Where::TestSensor,
     [](TuningAcrossBanks& test) {
       EXPECT_EQ(qtxDisconnect(), Result::Ok);
       EXPECT_TRUE(test.Connect());
     },
     true},
    {"AnotherSensor", Where::TestSensor,
     [](TuningAcrossBanks& test) {
       EXPECT_EQ(qtxDisconnect(), Result::Ok);
       SensorState& other = *test.sensor.State();
       ++other.model.sProof.acSerialNo[0];
       Copy(other.Bank(kTunedBank), other.StoredBank(kTunedBank));
       EXPECT_TRUE(test.Connect());
     },
     false},
    {"AnotherSensorInBetween", Where::TestSensor,
     [](TuningAcrossBanks& test) {
       EXPECT_EQ(qtxDisconnect(), Result::Ok);
       ++test.sensor.State()->model.sProof.acSerialNo[0];
       EXPECT_TRUE(test.Connect());
       EXPECT_EQ(qtxChangeBank(kOtherBank), Result::Ok);
       EXPECT_EQ(qtxChangeBank(kTunedBank), Result::Ok);
       EXPECT_EQ(qtxDisconnect(), Result::Ok);
       --test.sensor.State()->model.sProof.acSerialNo[0];
       EXPECT_TRUE(test.Connect());
     },
     true},
    {"NewSimulator", Where::Simulator, [](TuningAcrossBanks& test) { test.Simulate(); }, false},
    {"SimulatorInBetween", Where::TestSensor,
     [](TuningAcrossBanks& test) {
       test.Simulate();
       EXPECT_EQ(qtxChangeBank(kOtherBank), Result::Ok);
       EXPECT_EQ(qtxDisconnect(), Result::Ok);
       EXPECT_TRUE(test.Connect());
     },
     true},
    {"SimulatorsOwnRunInBetween", Where::TestSensor,
     [](TuningAcrossBanks& test) {
       test.Simulate();
       EXPECT_EQ(qtxSetRegressionImageActiveVsaNumber(TuningAcrossBanks::kShape), Result::Ok);
       EXPECT_EQ(qtxStartAutoTuning(), Result::Ok);
       EXPECT_EQ(qtxDisconnect(), Result::Ok);
       EXPECT_TRUE(test.Connect());
     },
     true},
};

class TuningRunEnd : public TuningAcrossBanks, public testing::WithParamInterface<RunEnd> {};

TEST_P(TuningRunEnd, LeavesTheRunOpenUntilAFinishHasBroughtTheBankBack) {
  ASSERT_NO_FATAL_FAILURE(Begin(GetParam().where, kShape));
  ASSERT_EQ(qtxStartAutoTuning(), Result::Ok);
  Add(kGood, 80);
  GetParam().end(*this);
  EXPECT_TRUE(window.RunUntil([] { return !Controller().IsCommandRunning(); }));
  EXPECT_EQ(qtxChangeBank(kOtherBank), GetParam().still_open ? Result::NotAllowed : Result::Ok);
  if (GetParam().still_open) RunToEnd(qtxFinishAutoTuning(false), false);
  ExpectBothBanksWhole();
}

INSTANTIATE_TEST_SUITE_P(, TuningRunEnd, testing::ValuesIn(kRunEnds),
                         [](const testing::TestParamInfo<RunEnd>& run_end) { return run_end.param.name; });

// The sensor can leave the run's bank by its own inputs, after the start or after a step. The run then waits: neither a
// step nor a finish runs in the other bank's name, nothing may write over the run's bank, and the one switch taken is
// the one back, after which the finish brings the tools back.
class TuningAwayFromItsBank : public TuningAcrossBanks, public testing::WithParamInterface<bool> {};

TEST_P(TuningAwayFromItsBank, WaitsForTheSwitchBackToItsBank) {
  ASSERT_NO_FATAL_FAILURE(Begin(Where::TestSensor, kShape));
  const std::u16string backup = TempPath(u"banks.zua");
  bool open = true;
  CommDataFileLib_CreateZuaFile(backup);
  CommDataFileLib_BeginZuaVsbs();
  CommDataFileLib_WriteZuaVsbsEntry(kOtherBank);
  CommDataFileLib_EndZuaVsbs();
  CommDataFileLib_WriteZuaVsss();
  CommDataFileLib_WriteZuaVsns();
  CommDataFileLib_WriteZuaBnkl();
  CommDataFileLib_FinishZuaFile(open);
  uint32_t detail = 0;
  ASSERT_EQ(qtxStartAutoTuning(), Result::Ok);
  EXPECT_EQ(Add(kGood, 80), Result::Ok);
  if (GetParam()) RunToEnd(StartStep(), false);
  {
    const auto state = sensor.State();
    state->changes().byActiveBankNo = state->system.byInternalBankNo = kOtherBank;
    ++state->changes().dwActiveSettingChangeCounter;
  }
  ASSERT_EQ(qtxSetDisplaySetting(0, 1, 0), Result::Ok);
  ASSERT_EQ(RunningBankNumber(), kOtherBank);
  window.RunPending();
  Forget();

  const std::vector<Result> refused = {
      qtxFinishAutoTuning(false),
      StartStep(),
      qtxPreCheckTuning(),
      qtxAutoTuningFromFile(),
      qtxStartAutoTuning(),
      qtxChangeBank(kOtherBank),
      qtxChangeBank(kOtherBank + 1),
      qtxCopyBank(kOtherBank + 1, kTunedBank),
      qtxSetBankName(kTunedBank, u"run"),
      qtxDeleteBank(kTunedBank),
      qtxConfirmBankSetting(true),
      qtxCopyZuaBankToCommBank(backup.c_str(), kOtherBank, kTunedBank, nullptr, 0, &detail),
  };
  EXPECT_THAT(refused, Each(Eq(Result::NotAllowed)));
  EXPECT_THAT(CommandsSent(), testing::IsEmpty());
  EXPECT_EQ(failed_checks.Take(), std::ssize(refused));

  EXPECT_EQ(qtxChangeBank(kTunedBank), Result::Ok);
  EXPECT_EQ(qtxChangeBank(kOtherBank), Result::NotAllowed);
  EXPECT_EQ(failed_checks.Take(), 1);
  RunToEnd(qtxFinishAutoTuning(false), false);
  EXPECT_EQ(Notices(FinishTuningDone).size(), 1u);
  ExpectBothBanksWhole();
}

INSTANTIATE_TEST_SUITE_P(, TuningAwayFromItsBank, testing::Bool(), [](const testing::TestParamInfo<bool>& after_step) {
  return after_step.param ? "AfterStep" : "AfterStart";
});

// What would copy, store or overwrite the tuned bank, or leave it, waits for the finish; another bank may be copied.
TEST_F(TuningAcrossBanks, RefusesWhatWouldStoreOrLeaveTheTunedBankUntilTheFinish) {
  ASSERT_NO_FATAL_FAILURE(Begin(Where::TestSensor, kShape));
  qtxBackupBankSetting();
  ASSERT_EQ(qtxStartAutoTuning(), Result::Ok);
  Forget();
  const std::u16string path = TempPath(u"none.zua");
  const std::vector<Result> refused = {
      qtxChangeBank(kTunedBank),
      qtxCopyBank(kTunedBank, kOtherBank),
      qtxCopyBank(kOtherBank, kTunedBank),
      qtxSetBankName(kTunedBank, u"tuned"),
      qtxDeleteBank(kTunedBank),
      qtxConfirmBankSetting(true),
      qtxConfirmBankSettingOnlyFlash(),
      qtxRecoverBankSetting(true),
      qtxRecoverCameraMemory(path.c_str(), 1u << kTunedBank, true),
  };
  EXPECT_THAT(refused, Each(Eq(Result::NotAllowed)));
  EXPECT_THAT(CommandsSent(), testing::IsEmpty());
  EXPECT_EQ(failed_checks.Take(), std::ssize(refused));

  RunToEnd(qtxCopyBank(kOtherBank, kOtherBank + 1), false);
  EXPECT_EQ(Notices(CopyBankDone).size(), 1u);
  RunToEnd(qtxFinishAutoTuning(false), false);
  EXPECT_EQ(qtxChangeBank(kOtherBank), Result::Ok);
  ExpectBothBanksWhole();
}

}  // namespace
