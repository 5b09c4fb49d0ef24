// One area tool over the full frame, against the same count with OpenCV on one thread. Both sides drop lone pixels and
// apply the tool's detect mask; OpenCV converts each colour to its own hue, saturation and value, where ours reads the
// table that registration built.

#include <cstdio>
#include <vector>

#include "VisionAlgorithms/Area/AreaTool.h"
#include "benchmarks/Compare.h"
#include "tests/support/Scenes/Tools.h"
#include "tests/support/ValidSettings.h"

#ifdef CORVANE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kRounds = 2001;
constexpr int kTool = 1;

// Keeps the compiler from dropping a count that nobody reads.
volatile uint32_t our_area;

// Over the full frame, less a circle that the detect mask leaves out.
tsBANK_SETTING_VSA FrameTool(uint8_t type, const tsAREAHSVTHRESHOLD& range) {
  tsBANK_SETTING_VSA tool = scenes::AreaTool(type, kFrameRect, range);
  tool.sRegisterSetting.sArea.sTemplateMaskVectorItems = valid::Masks({valid::Circle(40, 30, 60)});
  return tool;
}

std::function<void()> OurTool(const tsBANK_SETTING_VSA& tool, const scenes::Picture& picture) {
  const uint8_t type = tool.sRegisterSetting.bySensorType;
  scenes::Bank(picture).Register(kTool, tool);
  return [type, operation = tool.sOperationSetting.sArea, image = ViewInFrame(picture.For(type))] {
    tsSENSORRESULT result;
    AreaTool_Measure({image}, *AreaReference_Find(kTool), operation, type == VsaType::MonoArea, result);
    our_area = result.sArea.dwArea;
  };
}

#ifdef CORVANE_OPENCV
volatile uint32_t their_area;

// A pixel counts on the box's outermost rows and columns when it is marked, and inside only when its 3 x 3 block,
// itself included, holds more than three marks. The marks are 0 and 1, so that a block's sum is the number of its
// marks.
class TheirArea {
 public:
  // The detect mask lets a pixel through with 0x55 as with 0xFF, and both have the lowest bit set.
  explicit TheirArea(const std::vector<uint8_t>& detect_mask) {
    cv::setNumThreads(1);
    cv::bitwise_and(cv::Mat(IMAGE_HEIGHT, IMAGE_WIDTH, CV_8UC1, const_cast<uint8_t*>(detect_mask.data())), 1, mask_);
  }

  // The pixels that inRange passed, 255 each, under the mask. The tool's box is the frame.
  uint32_t Count(const cv::Mat& passed) {
    cv::bitwise_and(passed, mask_, marks_);
    const int rows = marks_.rows - 2;
    const int columns = marks_.cols - 2;
    // Sums of shifted views: OpenCV's box and separable filters take several times as long for bytes.
    cv::add(marks_.rowRange(0, rows), marks_.rowRange(1, rows + 1), columns_);
    cv::add(columns_, marks_.rowRange(2, rows + 2), columns_);
    cv::add(columns_.colRange(0, columns), columns_.colRange(1, columns + 1), blocks_);
    cv::add(blocks_, columns_.colRange(2, columns + 2), blocks_);
    cv::compare(blocks_, kMinConnectedSum, blocks_, cv::CMP_GE);
    const cv::Mat inner = marks_(cv::Rect(1, 1, columns, rows));
    cv::bitwise_and(inner, blocks_, blocks_);
    return cv::countNonZero(marks_) - cv::countNonZero(inner) + cv::countNonZero(blocks_);
  }

 private:
  static constexpr int kMinConnectedSum = 4;

  cv::Mat mask_, marks_, columns_, blocks_;
};

std::function<void()> TheirColorCount(scenes::Picture& picture, const std::vector<uint8_t>& detect_mask) {
  return [rgb565 = cv::Mat(IMAGE_HEIGHT, IMAGE_WIDTH, CV_8UC2, picture.color.data()), area = TheirArea(detect_mask),
          bgr = cv::Mat(), hsv = cv::Mat(), passed = cv::Mat()]() mutable {
    cv::cvtColor(rgb565, bgr, cv::COLOR_BGR5652BGR);
    cv::cvtColor(bgr, hsv, cv::COLOR_BGR2HSV);
    // OpenCV's hue is in steps of two degrees.
    cv::inRange(hsv, cv::Scalar(50, 100, 120), cv::Scalar(75, 255, 255), passed);
    their_area = area.Count(passed);
  };
}

std::function<void()> TheirGreyCount(scenes::Picture& picture, const std::vector<uint8_t>& detect_mask,
                                     const tsAREAHSVTHRESHOLD& range) {
  return [grey = cv::Mat(IMAGE_HEIGHT, IMAGE_WIDTH, CV_8UC1, picture.mono.data()), area = TheirArea(detect_mask),
          low = cv::Scalar(range.awThresholdV[0]), high = cv::Scalar(range.awThresholdV[1]),
          passed = cv::Mat()]() mutable {
    cv::inRange(grey, low, high, passed);
    their_area = area.Count(passed);
  };
}
#endif

}  // namespace

int main() {
  scenes::Picture picture =
      scenes::Scene().AddClutter(60, 1).Draw(scenes::Bracket({60, 220, 80}, 200), scenes::kCentered).AddNoise(12, 2);

  const tsBANK_SETTING_VSA color_tool =
      FrameTool(VsaType::ColorArea, scenes::ColorRange({100, 150, 100, 255, 120, 255}));
  Compare("area-colour", kRounds, OurTool(color_tool, picture),
          OPENCV_YARDSTICK(TheirColorCount(picture, scenes::DetectMask(color_tool))));

  const tsAREAHSVTHRESHOLD grey_range = scenes::GreyRange(128, 255);
  const tsBANK_SETTING_VSA grey_tool = FrameTool(VsaType::MonoArea, grey_range);
  Compare("area-mono", kRounds, OurTool(grey_tool, picture),
          OPENCV_YARDSTICK(TheirGreyCount(picture, scenes::DetectMask(grey_tool), grey_range)));
#ifdef CORVANE_OPENCV
  // The colour models differ, but a grey level is the same on both sides.
  if (our_area != their_area) {
    std::fprintf(stderr, "The grey areas differ: %u and %u.\n", our_area, their_area);
    return 1;
  }
#endif
}
