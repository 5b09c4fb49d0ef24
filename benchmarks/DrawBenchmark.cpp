// A whole frame of a new live image, against the conversion and the nearest-neighbour zoom of that image alone.

#include <cstdio>

#include "SharedSource/DataIO/Draw/DrawCore.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/ImageData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "benchmarks/Compare.h"
#include "tests/support/DrawScenes/DrawScenes.h"

#ifdef CORVANE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

int main() {
  constexpr int kRounds = 500;
  const auto frame = [] {
    DataChangeObserver_BankSettingReceived.Set();
    DrawCore_Draw();
  };
#ifdef CORVANE_OPENCV
  cv::setNumThreads(1);
  cv::Mat converted, zoomed;
  const auto yardstick = [&] {
    const cv::Mat image(IMAGE_HEIGHT, IMAGE_WIDTH, CV_8UC2,
                        &CommData_MonitorData.image.Current().sImageSetColor.uColor);
    cv::cvtColor(image, converted, cv::COLOR_BGR5652BGR);
    cv::resize(converted, zoomed, {}, 2, 2, cv::INTER_NEAREST);
  };
#endif

  draw_scenes::ShowLiveImage();
  Compare("draw-image", kRounds, frame, OPENCV_YARDSTICK(yardstick));
#ifdef CORVANE_OPENCV
  if (cv::norm(zoomed, cv::Mat(zoomed.size(), CV_8UC3, ImageData_RgbBuffer.pixels.get()), cv::NORM_INF) != 0) {
    std::fputs("The two frames differ.\n", stderr);
    return 1;
  }
#endif

  // The part moves a little on every image, so the active tool's label map is rebuilt for each frame.
  draw_scenes::ShowBusyBank();
  tsSENSORRESULT& adjust = CommData_MonitorData.running_info.Current().asSensorResult[POS_VSA_INDEX];
  const auto moved_frame = [&] {
    adjust.sShape.sResult.sPositionDescription.nAngle ^= ANGLESCALING;
    frame();
  };
  Compare("draw-tools", kRounds, moved_frame, OPENCV_YARDSTICK(yardstick));
}
