// One area tool over the full frame, against the same count with OpenCV on one thread. Ours also applies the rule that
// drops lone pixels, and for the mono tool the detect mask.

#include "VisionAlgorithms/Area/AreaTool.h"
#include "benchmarks/Compare.h"
#include "tests/support/Scenes/Tools.h"

#ifdef CORVANE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kRounds = 2001;
constexpr int kTool = 1;

// Keeps the compiler from dropping a count that nobody reads.
volatile uint32_t counted;

std::function<void()> OurTool(uint8_t type, const tsAREAHSVTHRESHOLD& range, const scenes::Picture& picture) {
  const tsBANK_SETTING_VSA tool = scenes::AreaTool(type, kFrameRect, range);
  scenes::Bank(picture).Register(kTool, tool);
  return [type, operation = tool.sOperationSetting.sArea, image = ViewInFrame(picture.For(type))] {
    tsSENSORRESULT result;
    AreaTool_Measure({image}, *AreaReference_Find(kTool), operation, type == VsaType::MonoArea, result);
    counted = result.sArea.dwArea;
  };
}

#ifdef CORVANE_OPENCV
// Each on one thread, as ours.
std::function<void()> TheirColorCount(scenes::Picture& picture) {
  cv::setNumThreads(1);
  return [rgb565 = cv::Mat(IMAGE_HEIGHT, IMAGE_WIDTH, CV_8UC2, picture.color.data()),
          mask = cv::Mat(IMAGE_HEIGHT, IMAGE_WIDTH, CV_8UC1, cv::Scalar(BYTE_MAX)), bgr = cv::Mat(), hsv = cv::Mat(),
          marks = cv::Mat()]() mutable {
    cv::cvtColor(rgb565, bgr, cv::COLOR_BGR5652BGR);
    cv::cvtColor(bgr, hsv, cv::COLOR_BGR2HSV);
    // OpenCV's hue is in steps of two degrees.
    cv::inRange(hsv, cv::Scalar(50, 100, 120), cv::Scalar(75, 255, 255), marks);
    cv::bitwise_and(marks, mask, marks);
    counted = cv::countNonZero(marks);
  };
}

std::function<void()> TheirGreyCount(scenes::Picture& picture) {
  cv::setNumThreads(1);
  return [grey = cv::Mat(IMAGE_HEIGHT, IMAGE_WIDTH, CV_8UC1, picture.mono.data()), marks = cv::Mat()]() mutable {
    cv::threshold(grey, marks, 127, BYTE_MAX, cv::THRESH_BINARY);
    counted = cv::countNonZero(marks);
  };
}
#endif

}  // namespace

int main() {
  scenes::Picture picture =
      scenes::Scene().AddClutter(60, 1).Draw(scenes::Bracket({60, 220, 80}, 200), scenes::kCentered).AddNoise(12, 2);

  Compare("area-colour", kRounds,
          OurTool(VsaType::ColorArea, scenes::ColorRange({100, 150, 100, 255, 120, 255}), picture),
          OPENCV_YARDSTICK(TheirColorCount(picture)));
  Compare("area-mono", kRounds, OurTool(VsaType::MonoArea, scenes::GreyRange(128, 255), picture),
          OPENCV_YARDSTICK(TheirGreyCount(picture)));
}
