// An edit belongs to the bank in which it was made: a change of bank in the middle of one leaves the new bank as it
// was, on the sensor as on the simulator.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "SharedSource/ControlLayer/BankApi.h"
#include "SharedSource/ControlLayer/ConnectionApi.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/OtherBanksApi.h"
#include "SharedSource/ControlLayer/SimulatorApi.h"
#include "SharedSource/ControlLayer/ViewSettingApi.h"
#include "SharedSource/ControlLayer/VsaApi.h"
#include "SharedSource/ControlLayer/VsaEditing.h"
#include "SharedSource/ControlLayer/VsaMaskApi.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"
#include "tests/SharedSource/ControlLayer/DrawControlTest.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/Samples/Samples.h"
#include "tests/support/TestClock.h"

namespace {

constexpr int16_t kOldBank = 3;
constexpr int16_t kNewBank = 5;
constexpr int16_t kShapeVsa = 1;
constexpr int16_t kAreaVsa = 6;

// In the new bank the shape tool lies this far further left, in 0.1 pixel, and has cells erased.
constexpr int16_t kNewBankShift = 200;
constexpr size_t kNewBankErasedBytes = 10;

using Step = std::function<void()>;

// What an edit changes of its tool.
using EditedPart = std::span<const uint8_t> (*)(const tsBANK_SETTING_VSA&);

std::span<const uint8_t> WholeTool(const tsBANK_SETTING_VSA& tool) { return BytesOf(tool); }
std::span<const uint8_t> TemplateMask(const tsBANK_SETTING_VSA& tool) {
  return BytesOf(tool.sRegisterSetting.sShape.sTemplateMask);
}

struct EditSteps {
  const char* what;
  int16_t vsa;
  EditTool tool;
  std::vector<Step> steps;
  EditedPart part;  // After the switch a press is an edit of the new bank, as after a change of mode.
};

class EditsAcrossABankSwitch : public DrawControlTest, public testing::WithParamInterface<bool> {
 protected:
  void PrepareSensor(SensorState& state) override {
    for (const int bank : {kOldBank, kNewBank}) state.ConfigureBank(bank);
  }

  void SetUp() override {
    DrawControlTest::SetUp();
    if (GetParam()) {
      ASSERT_EQ(qtxDisconnect(), Result::Ok);
      ASSERT_TRUE(AwaitLinkClosed());
      ASSERT_EQ(samples::WriteBlankBackup(TempPath(u"blank.zua"), CameraKind::Color), teERROR_CODE::None);
      ASSERT_EQ(qtxConnectSimulator(TempPath(u"blank.zua").c_str()), Result::Ok);
      Controller().PauseMonitoring();
    }
    for (const int16_t bank : {kOldBank, kNewBank}) {
      ASSERT_EQ(qtxChangeBank(bank), Result::Ok);
      BuildBank(bank == kNewBank);
      ASSERT_EQ(Sensor().SetBankSetting(bank), teERROR_CODE::None);
      ASSERT_EQ(Sensor().GetBankSetting(bank, held[bank].get()), teERROR_CODE::None);
    }
  }

  // A shape tool and an area tool with a mask and a colour range, over a red master image.
  void BuildBank(bool shifted) {
    Common().sMasterImage.byEnable = 1;
    std::ranges::fill(MasterPixels(), kRed);
    PictureSize().sArea = kWholeImage;
    AddTool(kShapeVsa, VsaType::Shape);
    AddTool(kAreaVsa, VsaType::ColorArea);
    uint32_t full = 0;
    ASSERT_EQ(qtxAddVsaAreaMask(kAreaVsa, 0, &full), Result::Ok);
    if (shifted) {
      Region(kShapeVsa).sRectangle.sCenterPosition.wX -= kNewBankShift;
      std::fill_n(Tool(kShapeVsa).sRegisterSetting.sShape.sTemplateMask.abyBuff, kNewBankErasedBytes, 0);
      ASSERT_EQ(qtxSetVsaHSV(kAreaVsa, 0, AREA_HSV_H_MAX, 0, AREA_HSV_S_MAX, 0, AREA_HSV_V_MAX), Result::Ok);
    } else {
      ASSERT_EQ(qtxSetVsaHSV(kAreaVsa, 20, 70, 0, AREA_HSV_S_MAX, 0, AREA_HSV_V_MAX), Result::Ok);
    }
  }

  // Both banks as they were, and the old one running.
  void Restore() {
    for (const int16_t bank : {kNewBank, kOldBank}) {
      ASSERT_EQ(qtxChangeBank(bank), Result::Ok);
      Copy(CommData_CurrentBank, *held[bank]);
      ASSERT_EQ(Sensor().SetBankSetting(bank), teERROR_CODE::None);
    }
    ASSERT_EQ(qtxChangeBank(kOldBank), Result::Ok);
  }

  // Both banks as they are, written into a backup.
  static void WriteBackup(const std::u16string& path) {
    ASSERT_EQ(CommDataFileLib_CreateZuaFile(path.c_str()), teERROR_CODE::None);
    ASSERT_EQ(CommDataFileLib_BeginZuaVsbs(), teERROR_CODE::None);
    for (const int bank : {kOldBank, kNewBank}) ASSERT_EQ(CommDataFileLib_WriteZuaVsbsEntry(bank), teERROR_CODE::None);
    ASSERT_EQ(CommDataFileLib_EndZuaVsbs(), teERROR_CODE::None);
    ASSERT_EQ(CommDataFileLib_WriteZuaVsss(), teERROR_CODE::None);
    ASSERT_EQ(CommDataFileLib_WriteZuaVsns(), teERROR_CODE::None);
    ASSERT_EQ(CommDataFileLib_BeginZuaPlog(), teERROR_CODE::None);
    ASSERT_EQ(CommDataFileLib_EndZuaPlog(), teERROR_CODE::None);
    ASSERT_EQ(CommDataFileLib_WriteZuaBnkl(), teERROR_CODE::None);
    bool open = true;
    ASSERT_EQ(CommDataFileLib_FinishZuaFile(open), teERROR_CODE::None);
  }

  // Of the new bank only the edited part counts, which is to be as in `new_bank_from`: itself, or the bank copied into
  // it. The old one has been given nothing.
  void ExpectBanksAsHeld(const EditSteps& edit, int16_t new_bank_from = kNewBank) {
    const auto on_sensor = std::make_unique<tsBANK_SETTING_ALL>();
    ASSERT_EQ(Sensor().GetBankSetting(kNewBank, on_sensor.get()), teERROR_CODE::None);
    const auto part = [&](const tsBANK_SETTING_ALL& bank) {
      const auto bytes = edit.part(bank.asBankSettingVsa[edit.vsa]);
      return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
    EXPECT_TRUE(part(*on_sensor) == part(*held[new_bank_from]));

    ASSERT_EQ(Sensor().GetBankSetting(kOldBank, on_sensor.get()), teERROR_CODE::None);
    for (const int16_t vsa : {kShapeVsa, kAreaVsa}) {
      EXPECT_TRUE(SameBytes(on_sensor->asBankSettingVsa[vsa], held[kOldBank]->asBankSettingVsa[vsa])) << vsa;
    }
  }

  // Each kind of edit, step by step.
  std::vector<EditSteps> Edits() {
    // The press falls on the middle of the region and of the mask, 160 and 120 on the screen; the drag goes 25 pixels
    // right.
    const auto press = [this] {
      Draw();
      qtxOnEditVsaStarted({160, 120}, &flag);
    };
    const auto move = [this] { qtxOnEditVsaMove({170, 120}, &flag); };
    const auto release = [this] { qtxOnEditVsaFinished({185, 120}, &flag); };
    const auto stroke = [this] {
      Draw();
      qtxOnEditVsaStarted({160, 120}, &flag);
      qtxOnEditVsaMove({170, 125}, &flag);
      qtxOnEditVsaFinished({180, 130}, &flag);
    };
    const auto set_range = [] {
      qtxSetVsaHSV(kAreaVsa, 40, 90, 0, AREA_HSV_S_MAX, 0, AREA_HSV_V_MAX, HsvMode::UndoStep);
      qtxSetVsaHSV(kAreaVsa, 50, 100, 0, AREA_HSV_S_MAX, 0, AREA_HSV_V_MAX, HsvMode::UndoStep);
    };
    return {
        {"a region drag", kShapeVsa, EditTool::Region, {press, move, release}, WholeTool},
        {"a mask drag", kAreaVsa, EditTool::Mask, {press, move, release}, WholeTool},
        {"the eraser",
         kShapeVsa,
         EditTool::Region,
         {[] { qtxSetEditVsaTool(static_cast<uint32_t>(EditTool::Eraser)); }, stroke, [] { qtxUndoEraser(); }, stroke,
          [] { qtxConfirmEraser(1); }},
         TemplateMask},
        {"the range's steps",
         kAreaVsa,
         EditTool::Region,
         {set_range, [] { qtxSetVsaDetectRange(0); }, [] { qtxUndoVsaDetectRange(); }, [] { qtxUndoVsaDetectRange(); }},
         WholeTool},
    };
  }

  // Each kind of edit with another bank becoming the running one after each of its steps, then a send.
  void SweepEdits(const Step& switch_to_new_bank, int expected_cases) {
    int cases = 0;
    for (const EditSteps& edit : Edits()) {
      for (size_t switch_after = 0; switch_after < edit.steps.size(); ++switch_after) {
        SCOPED_TRACE(std::string(edit.what) + ", switching after step " + std::to_string(switch_after));
        ASSERT_NO_FATAL_FAILURE(Restore());
        ASSERT_NO_FATAL_FAILURE(Edit(edit.vsa));
        ASSERT_EQ(SetTool(edit.tool), Result::Ok);
        for (size_t step = 0; step < edit.steps.size(); ++step) {
          edit.steps[step]();
          if (step != switch_after) continue;
          ASSERT_NO_FATAL_FAILURE(switch_to_new_bank());
          ASSERT_EQ(RunningBankNumber(), kNewBank);
          uint32_t can_undo = 1;
          ASSERT_EQ(qtxCanUndoVsaDetectRange(&can_undo), Result::Ok);
          EXPECT_EQ(can_undo, 0u);
        }
        ASSERT_EQ(qtxSendAllVsaSetting(), Result::Ok);
        ExpectBanksAsHeld(edit);
        ++cases;
      }
    }
    EXPECT_EQ(cases, expected_cases);
  }

  std::vector<std::unique_ptr<tsBANK_SETTING_ALL>> held = [] {
    std::vector<std::unique_ptr<tsBANK_SETTING_ALL>> banks;
    for (int bank = 0; bank < BANK_MAX_NUM; ++bank) banks.push_back(std::make_unique<tsBANK_SETTING_ALL>());
    return banks;
  }();
};

TEST_P(EditsAcrossABankSwitch, LeaveTheNewBankAsItWasAtEveryStep) {
  SweepEdits([] { ASSERT_EQ(qtxChangeBank(kNewBank), Result::Ok); }, 15);
}

// A copy from a file switches to the bank that it replaces, puts the file's bank in the model in its place, and sends
// that a notice later. So an edit begun after the switch ends when the file's bank comes, at any step of it.
TEST_P(EditsAcrossABankSwitch, LeaveTheBankCopiedFromAFileAsItWasAtEveryNotice) {
  TestClock clock;  // So that storing takes no time.
  const std::u16string path = TempPath(u"banks.zua");
  ASSERT_NO_FATAL_FAILURE(Restore());
  ASSERT_NO_FATAL_FAILURE(WriteBackup(path));
  int cases = 0;
  for (const EditSteps& edit : Edits()) {
    for (size_t split = 1; split < edit.steps.size(); ++split) {
      for (int steps_of_the_copy = 1; steps_of_the_copy <= 3; ++steps_of_the_copy) {
        SCOPED_TRACE(std::string(edit.what) + ", " + std::to_string(split) + " steps before step " +
                     std::to_string(steps_of_the_copy) + " of the copy");
        ASSERT_NO_FATAL_FAILURE(Restore());
        uint32_t detail = 0;
        ASSERT_EQ(qtxCopyZuaBankToCommBank(path.c_str(), kOldBank, kNewBank, nullptr, 0, &detail), Result::Ok);
        ASSERT_NO_FATAL_FAILURE(Edit(edit.vsa));
        ASSERT_EQ(SetTool(edit.tool), Result::Ok);
        for (size_t step = 0; step < split; ++step) edit.steps[step]();
        for (int step = 0; step < steps_of_the_copy; ++step)
          ASSERT_TRUE(window.RunUntilMessage(Notice::CopyZuaBankStep));
        for (size_t step = split; step < edit.steps.size(); ++step) edit.steps[step]();
        ASSERT_TRUE(Await(Notice::CopyZuaBankDone));
        ExpectBanksAsHeld(edit, kOldBank);
        ++cases;
      }
    }
  }
  EXPECT_EQ(cases, 33);
}

// A copy over the running bank puts another bank's tools in its place once it reads that back.
TEST_P(EditsAcrossABankSwitch, LeaveABankCopiedOverTheRunningOneAsItWasAtEveryStep) {
  TestClock clock;
  int cases = 0;
  for (const EditSteps& edit : Edits()) {
    for (size_t split = 1; split < edit.steps.size(); ++split) {
      SCOPED_TRACE(std::string(edit.what) + ", copying after step " + std::to_string(split - 1));
      ASSERT_NO_FATAL_FAILURE(Restore());
      ASSERT_EQ(qtxChangeBank(kNewBank), Result::Ok);
      ASSERT_NO_FATAL_FAILURE(Edit(edit.vsa));
      ASSERT_EQ(SetTool(edit.tool), Result::Ok);
      for (size_t step = 0; step < split; ++step) edit.steps[step]();
      ASSERT_EQ(qtxCopyBank(kOldBank, kNewBank), Result::Ok);
      ASSERT_TRUE(Await(Notice::CopyBankDone));
      for (size_t step = split; step < edit.steps.size(); ++step) edit.steps[step]();
      ASSERT_EQ(qtxSendAllVsaSetting(), Result::Ok);
      ExpectBanksAsHeld(edit, kOldBank);
      ++cases;
    }
  }
  EXPECT_EQ(cases, 11);
}

// Going back, to the stored bank or to the copy taken of the running one, gives up what was not sent, and an open edit
// is exactly that: none goes on over the bank that comes back, nor leaves a step of the range to undo.
TEST_P(EditsAcrossABankSwitch, LeaveTheBankGoneBackToAsItWasAtEveryStep) {
  TestClock clock;
  const struct {
    const char* what;
    std::function<Result()> go_back;
    Notice done;
  } ways[] = {
      {"going back to the stored bank", [] { return qtxConfirmBankSetting(false); }, Notice::ConfirmBankDone},
      {"going back to the copy", [] { return qtxRecoverBankSetting(false, -1); }, Notice::RecoverBankDone},
  };
  int cases = 0;
  for (const auto& way : ways) {
    for (const EditSteps& edit : Edits()) {
      for (size_t split = 1; split < edit.steps.size(); ++split) {
        SCOPED_TRACE(std::string(edit.what) + ", " + way.what + " after step " + std::to_string(split - 1));
        ASSERT_NO_FATAL_FAILURE(Restore());
        ASSERT_EQ(qtxChangeBank(kNewBank), Result::Ok);
        ASSERT_EQ(qtxConfirmBankSetting(true), Result::Ok);
        ASSERT_TRUE(Await(Notice::ConfirmBankDone));
        ASSERT_EQ(qtxBackupBankSetting(), Result::Ok);
        ASSERT_NO_FATAL_FAILURE(Edit(edit.vsa));
        ASSERT_EQ(SetTool(edit.tool), Result::Ok);
        for (size_t step = 0; step < split; ++step) edit.steps[step]();
        ASSERT_EQ(way.go_back(), Result::Ok);
        ASSERT_TRUE(Await(way.done));
        uint32_t can_undo = 1;
        ASSERT_EQ(qtxCanUndoVsaDetectRange(&can_undo), Result::Ok);
        EXPECT_EQ(can_undo, 0u);
        for (size_t step = split; step < edit.steps.size(); ++step) edit.steps[step]();
        ASSERT_EQ(qtxSendAllVsaSetting(), Result::Ok);
        ExpectBanksAsHeld(edit);
        ++cases;
      }
    }
  }
  EXPECT_EQ(cases, 22);
}

// The sensor may switch banks by itself, through its inputs, and the monitoring cycle tells the library.
using EditsAcrossASwitchOfTheSensorsOwn = EditsAcrossABankSwitch;

TEST_P(EditsAcrossASwitchOfTheSensorsOwn, EndWhenTheCycleFindsTheOtherBank) {
  const EditSteps drag = {"a region drag", kShapeVsa, EditTool::Region, {}, WholeTool};
  const auto press = [this] {
    Draw();
    ASSERT_EQ(qtxOnEditVsaStarted({160, 120}, &flag), Result::Ok);
  };
  const auto move_and_release = [this] {
    qtxOnEditVsaMove({170, 120}, &flag);
    qtxOnEditVsaFinished({185, 120}, &flag);
  };
  ASSERT_NO_FATAL_FAILURE(Restore());
  ASSERT_NO_FATAL_FAILURE(Edit(kShapeVsa));
  press();
  {
    const auto state = sensor.State();
    state->changes().byActiveBankNo = kNewBank;
    ++state->changes().dwActiveSettingChangeCounter;
  }
  ASSERT_EQ(Controller().ResumeMonitoring(), teERROR_CODE::None);
  ASSERT_TRUE(Await(Notice::SettingsReloaded));
  ASSERT_TRUE(RunCycles());
  ASSERT_EQ(RunningBankNumber(), kNewBank);
  move_and_release();
  ASSERT_EQ(qtxSendAllVsaSetting(), Result::Ok);
  ExpectBanksAsHeld(drag);

  // A switch of the library's own is not taken for another one when the cycle comes by.
  ASSERT_EQ(qtxChangeBank(kOldBank), Result::Ok);
  ASSERT_EQ(qtxChangeBank(kNewBank), Result::Ok);
  ASSERT_NO_FATAL_FAILURE(Edit(kShapeVsa));
  press();
  ASSERT_TRUE(RunCycles(3));
  move_and_release();
  EXPECT_EQ(Region(kShapeVsa).sRectangle.sCenterPosition.wX, 1595 - kNewBankShift + 250);
}

// Any reading of the settings may be the first to find the other bank, as the one does that a change of the display
// setting makes while the cycle is held.
TEST_P(EditsAcrossASwitchOfTheSensorsOwn, EndWhenAnyReadingFindsTheOtherBank) {
  SweepEdits(
      [this] {
        {
          const auto state = sensor.State();
          state->changes().byActiveBankNo = kNewBank;
          ++state->changes().dwActiveSettingChangeCounter;
        }
        ASSERT_EQ(qtxSetDisplaySetting(0, 1, 0), Result::Ok);
      },
      15);
}

// The sensor has switched while the library was away, and the new connection reads the other bank.
TEST_P(EditsAcrossASwitchOfTheSensorsOwn, EndWhenAConnectionFindsTheOtherBank) {
  SweepEdits(
      [this] {
        ASSERT_EQ(qtxDisconnect(), Result::Ok);
        ASSERT_TRUE(AwaitLinkClosed());
        sensor.State()->changes().byActiveBankNo = kNewBank;
        ASSERT_TRUE(Connect());
        Controller().PauseMonitoring();
      },
      15);
}

INSTANTIATE_TEST_SUITE_P(OnTheSensor, EditsAcrossASwitchOfTheSensorsOwn, testing::Values(false));

INSTANTIATE_TEST_SUITE_P(OnTheSensorAndTheSimulator, EditsAcrossABankSwitch, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& simulated) {
                           return simulated.param ? "Simulator" : "Sensor";
                         });

}  // namespace
