// The commands that have images from the PC inspected: one by any sensor, or the whole simulator log by the simulator.

#pragma once

#include "Common/Records/Images.h"
#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"

// Has the sensor inspect the regression image with all tools, and fetches its result.
class GetImageProcessingResultProcesser : public AsyncCommandProcesserBase {
 protected:
  Result Begin() override;

 private:
  void OnTimer() final;
};

// The same, for an image that first becomes the regression image.
class RegressionImageProcesserFocPC final : public GetImageProcessingResultProcesser {
 public:
  RegressionImageProcesserFocPC() { SetPauseMonitoring(true); }

  // It is copied when the command starts, and need not last longer.
  void SetImage(const tuIMAGE_SET& image) { image_ = &image; }

 private:
  Result Begin() override;

  const tuIMAGE_SET* image_ = nullptr;
};

// Takes one entry for each tick of its timer, so that the window stays alive.
class RegressionSimulatorLogAll final : public AsyncCommandProcesserBase {
 private:
  Result Begin() override;
  Result Cancel() override;
  void OnTimer() override;

  int next_entry_ = 0;
};
