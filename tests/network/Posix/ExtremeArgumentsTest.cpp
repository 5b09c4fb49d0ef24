// Every control export, accessor and setting helper of the built library, with null pointers and extreme values.
// Under the sanitizers this shows that none reads or writes out of bounds. Some of the values are addresses to connect
// to, and some are relative paths, so it needs a network and a working folder of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>

#include "Common/Result.h"
#include "SharedSource/ControlLayer/DrawMode.h"
#include "tests/journeys/SampleSession.h"
#include "tests/network/Posix/ExtremeCaller.h"

namespace {

using namespace std::chrono_literals;

std::vector<Wrapper> WrappersOf(const std::string& prefix) {
  std::vector<Wrapper> found;
  std::ranges::copy_if(Wrappers(), std::back_inserter(found),
                       [&](const Wrapper& wrapper) { return wrapper.name.starts_with(prefix); });
  return found;
}

bool HasNullReference(const Wrapper& wrapper, const Arguments& arguments) {
  for (size_t place = 0; place < wrapper.parameters.size(); ++place) {
    if (wrapper.parameters[place].reference && !arguments[place]) return true;
  }
  return false;
}

// Optional are the pointers that a shorter overload leaves out, the buffers for a model's name, and a few more.
bool IsOptional(const Wrapper& wrapper, size_t place) {
  if (wrapper.name == "qtxSetMainWindowHandle" || (wrapper.name.ends_with("VsaSettingChanged") && place == 0)) {
    return true;
  }
  const std::vector<Parameter>& parameters = wrapper.parameters;
  if (place > 0 && parameters[place].type == "char16_t" && place + 1 < parameters.size()) {
    if (parameters[place + 1].type == "int16_t") return true;
  }
  const std::string overloads = wrapper.name.substr(0, wrapper.name.find("__")) + "__";
  return std::ranges::any_of(WrappersOf(overloads),
                             [&](const Wrapper& shorter) { return shorter.parameters.size() <= place; });
}

class ExtremeArguments : public testing::Test {
 protected:
  ExtremeArguments() { std::filesystem::current_path(ToStdPath(TempFolder())); }

  // Nothing for a null reference, which the wrapper itself must report. Any other null pointer must be refused.
  std::optional<Result> CallControl(const Wrapper& wrapper, const Arguments& arguments) {
    const auto result = static_cast<Result>(caller.Call(wrapper, arguments));
    const bool null_reference = HasNullReference(wrapper, arguments);
    EXPECT_EQ(caller.TakeNullReports(), null_reference) << wrapper.name;
    if (null_reference) {
      EXPECT_EQ(result, Result::Ok) << wrapper.name;
      return std::nullopt;
    }
    for (size_t place = 0; place < wrapper.parameters.size(); ++place) {
      if (Failed(result) || !wrapper.parameters[place].pointer || arguments[place]) continue;
      EXPECT_TRUE(IsOptional(wrapper, place)) << wrapper.name << " succeeds without its argument " << place;
    }
    return result;
  }

  ExtremeCaller caller;
};

TEST_F(ExtremeArguments, AreNotAllowedBeforeInitialisation) {
  const std::set<std::string> need_no_controller = {"qtxStopCorvane",
                                                    "qtxSetMainWindowHandle",
                                                    "qtxClearMainWindowHandle",
                                                    "qtxCancelConnect",
                                                    "qtxGetErrorCount",
                                                    "qtxGetDisconnectedErrorCount",
                                                    "qtxPopError",
                                                    "qtxPopDisconnectedError",
                                                    "qtxPeekError",
                                                    "qtxPeekDisconnectedError",
                                                    "qtxClearError",
                                                    "qtxGetErrorLevel",
                                                    "qtxSetErrorLevelState",
                                                    "qtxClearCameraError"};
  caller.SetPointers("void", {&caller});
  const std::vector<Wrapper> control = WrappersOf("qtx");
  ASSERT_GE(control.size(), 309u);
  for (const Wrapper& wrapper : control) {
    if (wrapper.name.starts_with("qtxInitializeCorvane")) continue;
    const bool checks_pointers_first =
        wrapper.name == "qtxOnDrawOverview" || wrapper.name.starts_with("qtxSetDistinctionAreaText");
    for (const Arguments& arguments : caller.ArgumentsFor(wrapper)) {
      const std::optional<Result> result = CallControl(wrapper, arguments);
      if (!result || need_no_controller.contains(wrapper.name)) continue;
      if (checks_pointers_first && result == Result::InvalidArgument) continue;
      EXPECT_EQ(result, Result::NotAllowed) << wrapper.name;
    }
  }
}

// Sweeps of the accessors and the setting helpers. They call through a handle of their own, and so need no session.
class ExtremeSweeps : public ExtremeArguments {
 protected:
  void CallGetters(const std::vector<Wrapper>& members) {
    for (const Wrapper& member : members) {
      if (Selects(member)) continue;
      for (const Arguments& arguments : caller.ArgumentsFor(member)) {
        if (arguments[0]) caller.Call(member, arguments);
      }
    }
  }

  // Before the first snapshot, and after one for every choice of what to load.
  void Sweep(const std::string& type) {
    std::cout << type << std::endl;
    std::vector<Wrapper> members = WrappersOf(type + "_");
    std::erase_if(members, [](const Wrapper& member) { return member.name.ends_with("_SWIGUpcast"); });
    void* const accessor = library.Call<void*>(WrappersOf("new_" + type).front().name);
    ExtremeCaller selector;
    for (const Wrapper& member : members) {
      for (ExtremeCaller* each : {&caller, &selector}) each->SetPointers(member.parameters.at(0).type, {accessor});
    }
    const auto load_and_read = [&] {
      library.Call<void>("AccessorBase_Load", accessor);
      CallGetters(members);
    };
    CallGetters(members);
    load_and_read();
    for (const Wrapper& member : members) {
      if (!Selects(member)) continue;
      for (const Arguments& arguments : selector.ArgumentsFor(member)) {
        if (!arguments[0]) continue;
        selector.Call(member, arguments);
        load_and_read();
      }
    }
    library.Call<void>("delete_" + type, accessor);
  }

  // Every accessor, with a shape tool's helper for those that fill one.
  void SweepAccessors() {
    void* const helper = library.Call<void*>("new_ShapeVsaSettingHelper");
    caller.SetPointers("VsaSettingHelperBase", {helper});
    int count = 0;
    for (const Wrapper& wrapper : WrappersOf("delete_")) {
      if (!wrapper.name.ends_with("Accessor")) continue;
      Sweep(wrapper.name.substr(wrapper.name.find('_') + 1));
      ++count;
    }
    EXPECT_GE(count, 49);
    library.Call<void>("delete_ShapeVsaSettingHelper", helper);
  }

  // A helper reads no store: each of its members meets every extreme, and the getters are tried once more after each
  // record that it can be given.
  void SweepHelpers() {
    std::set<std::string> swept;
    for (const Wrapper& wrapper : WrappersOf("new_")) {
      if (!wrapper.name.ends_with("VsaSettingHelper")) continue;
      const std::string type = wrapper.name.substr(wrapper.name.find('_') + 1);
      std::cout << type << std::endl;
      std::vector<Wrapper> members = WrappersOf(type + "_");
      std::ranges::copy(WrappersOf("VsaSettingHelperBase_"), std::back_inserter(members));
      std::erase_if(members, [](const Wrapper& member) { return member.name.ends_with("_SWIGUpcast"); });
      void* const helper = library.Call<void*>(wrapper.name);
      ExtremeCaller setter;
      for (const Wrapper& member : members) {
        for (ExtremeCaller* each : {&caller, &setter}) each->SetPointers(member.parameters.at(0).type, {helper});
      }
      for (const Wrapper& member : members) {
        for (const Arguments& arguments : setter.ArgumentsFor(member)) {
          if (!arguments[0]) continue;
          setter.Call(member, arguments);
          if (member.name.ends_with("_SetData")) CallGetters(members);
        }
      }
      library.Call<void>("delete_" + type, helper);
      swept.insert(type);
    }
    EXPECT_EQ(swept.size(), 5u);
  }

  static bool Selects(const Wrapper& member) { return member.name.find("_Set") != std::string::npos; }

  const SharedLibrary library{"Corvane"};
};

TEST_F(ExtremeSweeps, AccessorsAndHelpersStayInBoundsBeforeInitialisation) {
  SweepAccessors();
  SweepHelpers();
}

enum class Stage { Unconnected, NoBank, Taught, Busy };

struct Situation {
  const char* name;
  Stage stage;
  uint32_t state_index;
  DrawMode draw_mode;
  int active_tool;
  bool with_files = false;  // Work with files is slow, and the same in most states.
};

constexpr uint32_t kMonitorState = 2, kBaseState = 3, kTuningState = 9, kAdjustState = 12;
constexpr int kShapeTool = 1, kAreaTool = 2;

constexpr Situation kSituations[] = {
    {"Unconnected", Stage::Unconnected, kBaseState, DrawMode::EditVsa, kShapeTool, true},
    {"NoBank", Stage::NoBank, kBaseState, DrawMode::EditVsa, kShapeTool, true},
    {"EditingAShape", Stage::Taught, kBaseState, DrawMode::EditVsa, kShapeTool, true},
    {"PickingColors", Stage::Taught, kBaseState, DrawMode::DetectOnMaster, kAreaTool},
    {"Running", Stage::Taught, kMonitorState, DrawMode::RunWithOverlay, kShapeTool},
    {"Tuning", Stage::Taught, kTuningState, DrawMode::RegressionImage, kAreaTool},
    {"Adjusting", Stage::Taught, kAdjustState, DrawMode::EditPictureSize, kShapeTool},
    {"DuringACommand", Stage::Busy, kBaseState, DrawMode::SimulatorLog, kAreaTool, true},
};

constexpr std::chrono::milliseconds kFirstSteps = 20ms, kToTheEnd = 60s;

class ExtremeSession : public ExtremeSweeps {
 protected:
  ExtremeSession() {
    EXPECT_EQ(samples::WriteFiles(TempFolder(), CameraKind::Color), teERROR_CODE::None);
    caller.SetPointers("void", {canvas->Handle()});
  }

  void Teach() {
    session.Teach(CameraKind::Color);
    session.AppendToLog(u"good");
    session.Do("qtxRegressionSimulatorLog", 0);
  }

  SampleSession session;
  const std::unique_ptr<platform::HostCanvas> canvas = session.CreateCanvas({IMAGE_WIDTH, IMAGE_HEIGHT});
};

class ExtremeControl : public ExtremeSession, public testing::WithParamInterface<Situation> {
 protected:
  void SetUp() override {
    Reconnect(Stage::Taught);
    if (!situation.with_files) return;
    session.Do("qtxBackupSimulatorMemory__SWIG_0", u"taught.zua", /*banks=*/1, /*pictures=*/0, SettingCounter(), 0);
    session.Finish(Notice::BackupDone, Notice::BackupFailed);
    if (situation.stage < Stage::Taught) Reconnect(situation.stage);
  }

  uint32_t SettingCounter() {
    uint32_t ignored = 0, counter = 0;
    session.Do("qtxGetBackupDataInfo", &ignored, &ignored, &ignored, &ignored, &counter);
    return counter;
  }

  void Reconnect(Stage stage) {
    session.Call("qtxDisconnect");
    session.RunPending();
    if (stage >= Stage::NoBank) session.Connect(u"blank.zua");
    if (stage >= Stage::Taught) Teach();
  }

  Stage ReachedStage() {
    uint32_t connected = 0, state = 0;
    session.Do("qtxGetCameraState__SWIG_2", &connected, &state);
    if (!connected) return Stage::Unconnected;
    void* const tools = session.Call<void*>("new_VsaSettingAccessor");
    session.Call<void>("AccessorBase_Load", tools);
    const bool taught = session.Call("VsaSettingAccessor_GetValid", tools, situation.active_tool);
    session.Call<void>("delete_VsaSettingAccessor", tools);
    return taught ? Stage::Taught : Stage::NoBank;
  }

  // Takes back what would keep the next export from getting any further than its guards. A change of mode
  // would end a drag.
  void RestoreSituation(bool dragging) {
    session.Do("qtxSetMainWindowHandle", session.Window());
    EndCommand();
    // No tool can be chosen while one is being edited.
    if (!dragging) session.Call("qtxSetDrawMode", DrawMode::SelectVsa);
    if (ReachedStage() != std::min(situation.stage, Stage::Taught)) Reconnect(situation.stage);
    session.Call("qtxChangeState__SWIG_1", situation.state_index);
    session.Call("qtxSetActiveVsaNumber", situation.active_tool);
    session.Call("qtxSetRegressionImageActiveVsaNumber", situation.active_tool);
    session.Call("qtxSetDisplayAreaSize", IMAGE_WIDTH, IMAGE_HEIGHT);
    session.Call("qtxSetZoomRate__SWIG_1", 0);
    if (!dragging) session.Call("qtxSetDrawMode", situation.draw_mode);
  }

  bool IsBusy() { return session.Call<Result>("qtxChangeState__SWIG_1", situation.state_index) == Result::NotAllowed; }

  // The exports may write over them.
  static void RenewFiles() {
    const auto options = std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy_file("taught.zua", ExtremeCaller::kBackupName, options);
    std::filesystem::copy_file("good.zup", ExtremeCaller::kImageName, options);
  }

  // As a front end does, it then paints, and waits for a command that has begun.
  void CallAndCarryOn(const Wrapper& wrapper, const Arguments& arguments, std::chrono::milliseconds patience) {
    const bool busy = situation.stage == Stage::Busy;
    if (busy && !IsBusy()) session.Do("qtxRegressionSimulatorLogAll");
    const std::optional<Result> result = CallControl(wrapper, arguments);
    // Each turn of the loop costs the running command an inspection.
    if (busy && result != Result::Ok) return;
    session.RunPending();
    if (result != Result::Ok) return;
    session.Call("qtxOnDraw", canvas->Handle());
    if (busy || AwaitIdle(patience)) return;
    EXPECT_LT(patience, kToTheEnd) << wrapper.name << " starts a command that does not end.";
    EndCommand();
  }

  bool AwaitIdle(std::chrono::milliseconds patience) {
    return session.RunUntil([&] { return !IsBusy(); }, patience);
  }

  // Without a connection there is nothing to abort but the attempt at one: an automatic connection ends when the user
  // turns its target down, a plain one with the link.
  void EndCommand() {
    if (session.Call<Result>("qtxAbortAsyncProcess") != Result::NotConnected) return;
    session.Call("qtxConfirmAutoConnect", 0);
    session.Call("qtxDisconnect");
  }

  const Situation& situation = GetParam();
};

TEST_P(ExtremeControl, NeitherCrashesNorHangs) {
  for (const Wrapper& wrapper : WrappersOf("qtx")) {
    const bool takes_text = std::ranges::count(wrapper.parameters, "char16_t", &Parameter::type) != 0;
    if (takes_text && !situation.with_files) continue;
    // A crash leaves no other trace of where it was.
    std::cout << wrapper.name << std::endl;
    if (takes_text) RenewFiles();
    RestoreSituation(wrapper.name.ends_with("Move") || wrapper.name.ends_with("Finished"));
    // Commands are paced by timers, so only the last one is given the time to end. A connection is sought for minutes.
    const std::vector<Arguments> calls = caller.ArgumentsFor(wrapper);
    const bool connects = wrapper.name.find("Connect") != std::string::npos;
    for (const Arguments& arguments : calls) {
      const bool to_the_end = &arguments == &calls.back() && situation.with_files && !connects;
      CallAndCarryOn(wrapper, arguments, to_the_end ? kToTheEnd : kFirstSteps);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, ExtremeControl, testing::ValuesIn(kSituations),
                         [](const auto& situation) { return situation.param.name; });

using ExtremeAccessors = ExtremeSession;

TEST_F(ExtremeAccessors, StayInBoundsWithAndWithoutASensor) {
  SweepAccessors();
  session.Connect(u"blank.zua");
  Teach();
  SweepAccessors();
}

}  // namespace
