// A run over a full simulator log through the exports of the built library, with its notices, against the vision
// library alone on the same images with the same tools.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "VisionAlgorithms/SimAlgo.h"
#include "benchmarks/Compare.h"
#include "tests/journeys/SampleSession.h"
#include "tests/support/Scenes/Patterns.h"

namespace {

constexpr int kRounds = 11;
constexpr uint8_t kCamera = CameraKind::Mono;  // Only its log holds 300 images.

using Picture = std::unique_ptr<tuIMAGE_SET>;

tsIMAGEIMPORTEXPORT GreyPlane(const Picture& picture) { return scenes::WholeImage(&picture->sImageSetMono.uMono); }

// The sample parts in turn, each time a little elsewhere.
std::vector<Picture> FillLog(SampleSession& session) {
  std::vector<Picture> pictures;
  scenes::Random random(1);
  for (uint32_t index = 0; index < LOG_IMAGE_MAX_NUM; ++index) {
    samples::Sample part = samples::kParts[index % std::size(samples::kParts)];
    part.pose.x += random.Between(-50, 50);
    part.pose.y += random.Between(-50, 50);
    pictures.push_back(samples::Picture(part, kCamera, index));
    CommDataFileLib_SaveImageFile(TempPath(u"next.zup"), *pictures.back(), kCamera);
    session.AppendToLog(u"next");
  }
  return pictures;
}

class BareInspection {
 public:
  BareInspection() {
    const tsIMAGEIMPORTEXPORT master = GreyPlane(master_);
    SimAlgo_SetMasterImages(&no_color_, &master);
    for (size_t vsa = 0; vsa < VSA_MAX_NUM; ++vsa) {
      if (vsa < tools_.size()) SimAlgo_RegisterTool(tools_[vsa].sRegisterSetting, vsa);
      operations_[vsa] = vsa < tools_.size() ? &tools_[vsa].sOperationSetting : &no_operation_;
      outputs_[vsa] = &results_[vsa];
    }
  }

  bool Passes(const Picture& picture) {
    const tsIMAGEIMPORTEXPORT grey = GreyPlane(picture);
    SimAlgo_RunInspection(&no_color_, &grey, operations_, outputs_);
    return std::ranges::count(results_, Judgement::Ok, &tsSENSORRESULT::byResult) == std::ssize(tools_);
  }

 private:
  const Picture master_ = samples::Picture(samples::kMaster, kCamera, 1);
  const std::array<tsBANK_SETTING_VSA, 3> tools_ = samples::Tools(kCamera);
  const tsIMAGEIMPORTEXPORT no_color_ = {};
  const tsSENSOROPERATIONSETTINGDETAIL no_operation_ = {};
  std::array<tsSENSORRESULT, VSA_MAX_NUM> results_ = {};
  ToolOperations operations_;
  ToolResults outputs_;
};

bool Measure() {
  if (Failed(samples::WriteFiles(TempFolder(), kCamera))) return false;
  SampleSession session;
  session.Connect(u"blank.zua");
  session.Teach(kCamera);
  const std::vector<Picture> pictures = FillLog(session);

  BareInspection bare;
  std::array<bool, LOG_IMAGE_MAX_NUM> passes;
  const auto yardstick = [&] {
    for (size_t entry = 0; entry < pictures.size(); ++entry) passes[entry] = bare.Passes(pictures[entry]);
  };
  const auto one_by_one = [&] {
    session.ForgetNotices();
    for (int entry = 0; entry < LOG_IMAGE_MAX_NUM; ++entry) session.Do("qtxRegressionSimulatorLog", entry);
    EXPECT_TRUE(session.Await(Notice::SimulatorLogChanged, LOG_IMAGE_MAX_NUM));
  };
  Compare("regression-300", kRounds, one_by_one, yardstick);

  // The command takes one entry for each tick of a window timer, and those come no faster than every 10 ms.
  Compare("regression-timer", 1, std::bind_front(&SampleSession::InspectLog, &session), yardstick);

  for (size_t entry = 0; entry < pictures.size(); ++entry) {
    tsREGRESSION_RESULT result;
    session.Do("qtxRegressionSimulatorLog", static_cast<int>(entry));
    session.Do("qtxGetRegressionResult", &result);
    if ((result.sAttr.byDetectOk == Judgement::Ok) != passes[entry]) return false;
  }
  return !testing::Test::HasFailure();
}

}  // namespace

int main() {
  // The built library's settings and data stay out of the user's. putenv, unlike setenv, exists on both systems; it
  // keeps the pointer.
  static std::string variables[] = {"XDG_CONFIG_HOME=" + TempRoot().string(), "XDG_DATA_HOME=" + TempRoot().string()};
  for (std::string& variable : variables) putenv(variable.data());
  const bool agreed = Measure();
  std::filesystem::remove_all(TempRoot());
  if (!agreed) std::fputs("A step has failed, or the two sides disagree.\n", stderr);
  return !agreed;
}
