// Finds a 100 x 100 pattern anywhere in a cluttered, noisy image, at the highest precision and on one thread. The
// yardstick is a correlation search on a pyramid of three levels, whose templates are turned beforehand too.

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchmarks/Compare.h"
#include "tests/support/Scenes/Patterns.h"
#include "tests/support/Scenes/Scene.h"

#ifdef CORVANE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kTool = 1;
constexpr PixelRect kRegion = {110, 70, 100, 100};

// A time means nothing unless the part was found.
void Check(const char* who, scenes::Pose found, scenes::Pose truth) {
  if (std::hypot(found.x - truth.x, found.y - truth.y) <= 25 && std::abs(found.angle - truth.angle) <= 30) return;
  std::fprintf(stderr, "%s missed the part\n", who);
  std::exit(EXIT_FAILURE);
}

#ifdef CORVANE_OPENCV
cv::Mat AsMat(std::vector<uint8_t>& pixels) { return cv::Mat(IMAGE_HEIGHT, IMAGE_WIDTH, CV_8U, pixels.data()); }

class CorrelationSearch {
 public:
  explicit CorrelationSearch(const cv::Mat& master) {
    const cv::Rect region(kRegion.left, kRegion.top, kRegion.width, kRegion.height);
    for (int degrees = 0; degrees < 360; ++degrees) {
      cv::Mat turned;
      cv::warpAffine(master, turned, cv::getRotationMatrix2D({159, 119}, -degrees, 1), master.size());
      cv::buildPyramid(turned(region).clone(), templates_[degrees], kTop);
    }
  }

  // Steps of 4, 2 and 1 degree, following the best match alone.
  scenes::Pose Find(const cv::Mat& image, int range) {
    cv::buildPyramid(image, pyramid_, kTop);
    Match best = BestMatch(kTop, {{}, pyramid_[kTop].size()}, -range, range);
    for (int level = kTop - 1; level >= 0; --level) {
      const cv::Rect around(2 * best.corner - cv::Point(2, 2), templates_[0][level].size() + cv::Size(4, 4));
      best = BestMatch(level, around & cv::Rect({}, pyramid_[level].size()), best.degrees - (1 << level),
                       best.degrees + (1 << level));
    }
    return {(best.corner.x + 49) * 10 + 5, (best.corner.y + 49) * 10 + 5, best.degrees * 10};
  }

 private:
  static constexpr int kTop = 2;

  struct Match {
    double score = -1;
    cv::Point corner;
    int degrees = 0;
  };

  Match BestMatch(int level, cv::Rect area, int first, int last) {
    Match best;
    for (int degrees = first; degrees <= last; degrees += 1 << level) {
      cv::matchTemplate(pyramid_[level](area), templates_[(degrees + 360) % 360][level], scores_, cv::TM_CCOEFF_NORMED);
      Match match = {.degrees = degrees};
      cv::minMaxLoc(scores_, nullptr, &match.score, nullptr, &match.corner);
      match.corner += area.tl();
      if (match.score > best.score) best = match;
    }
    return best;
  }

  std::array<std::vector<cv::Mat>, 360> templates_;
  std::vector<cv::Mat> pyramid_;
  cv::Mat scores_;
};

// The same images in the same turns as ours, on one thread.
std::function<void()> TheirSearch(CorrelationSearch& search, std::vector<std::vector<uint8_t>>& images,
                                  const std::vector<scenes::Pose>& poses, int range) {
  cv::setNumThreads(1);
  return [&search, &images, &poses, range, turn = 0]() mutable {
    const size_t i = turn++ % images.size();
    Check("The yardstick", search.Find(AsMat(images[i]), range), poses[i]);
  };
}
#endif

}  // namespace

int main() {
  std::vector<uint8_t> master = scenes::Scene().Draw(scenes::Bracket(), scenes::kCentered).AddNoise(6, 1).Mono();
  scenes::Teach(kTool, master, kRegion, SearchPrecision::High);
#ifdef CORVANE_OPENCV
  CorrelationSearch yardstick(AsMat(master));
#endif

  for (const int range : {20, 180}) {
    // Several images take turns, so that the processor cannot learn the branches of one.
    constexpr int kImages = 8;
    scenes::Random random(range);
    std::vector<scenes::Pose> poses;
    std::vector<std::vector<uint8_t>> images;
    for (int i = 0; i < kImages; ++i) {
      poses.push_back({random.Between(700, 2500), random.Between(700, 1700), random.Between(-9 * range, 9 * range)});
      images.push_back(scenes::Scene().AddClutter(40, i).Draw(scenes::Bracket(), poses[i]).AddNoise(6, i).Mono());
    }
    int ours = 0;
    Compare(("pattern-" + std::to_string(range)).c_str(), 25 * kImages,
            [&] {
              const int i = ours++ % kImages;
              const tsSEARCH_RESULT_ITEM item = scenes::Search(kTool, images[i], scenes::Request(range)).asItems[0];
              Check("The search", {item.nX * 10 + 5, item.nY * 10 + 5, (item.lAngle * 10) >> 16}, poses[i]);
            },
            OPENCV_YARDSTICK(TheirSearch(yardstick, images, poses, range)));
  }
}
