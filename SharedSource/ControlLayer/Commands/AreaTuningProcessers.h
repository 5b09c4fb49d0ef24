// The commands that tune an area tool. The search for a range and thresholds runs on the PC, one candidate to a timer
// tick. The sensor only evaluates images beforehand, to say where position adjustment puts the tool on each; a cancel
// request waits until that is over.

#pragma once

#include <cstdint>

#include "Common/Records/Tuning.h"
#include "SharedSource/ControlLayer/Commands/AutoTuningProcesser.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapper.h"

class AreaAutoTuningProcesserBase : public AutoTuningProcesserBase {
 protected:
  AreaContext context() const;

  void StartEvaluation(int image);

  // False when the search cannot be set up.
  [[nodiscard]] bool StartMeasuring();

  // Gives the tool what the search has found. A failure ends the run.
  [[nodiscard]] bool WriteResult(const tsAREASENSOR_TUNING_SETTING& result);

  // The image's entry and state have been brought up to date.
  virtual void FinishAreaEvaluation(int image, bool judged) = 0;

  virtual void ReportAreaProgress(uint8_t percent) = 0;

  // Ends the run, now that the search has.
  virtual void CompleteAreaRegistration(const tsAREASENSOR_TUNING_SETTING& result, TuningVerdict verdict) = 0;

 private:
  void OnTimer() final;
  void OnImageEvaluated(int) final {}
  void OnEvaluateDone() final;
  bool CanCancelLoop() const final { return false; }

  void Measure();

  bool measuring_ = false;
  int evaluated_image_ = 0;
  int ticks_ = 0;
};

// A step with one image, or its pre-check.
class AreaAutoTuningSingleProcesser final : public AreaAutoTuningProcesserBase {
 public:
  void Prepare(const TuningStep& step);

 private:
  Result Begin() override;
  void FinishAreaEvaluation(int image, bool judged) override;
  void ReportAreaProgress(uint8_t percent) override;
  void CompleteAreaRegistration(const tsAREASENSOR_TUNING_SETTING& result, TuningVerdict verdict) override;

  TuningStep step_ = {};
};

// Tuning over all images, the oldest first.
class AreaAutoTuningFileProcesser final : public AreaAutoTuningProcesserBase {
 public:
  // With `reuse`, a tuning that finds nothing goes back to the backup and counts as a success.
  void Prepare(uint8_t vsa, bool reuse);

 private:
  Result Begin() override;
  void FinishAreaEvaluation(int image, bool judged) override;
  void ReportAreaProgress(uint8_t percent) override;
  void CompleteAreaRegistration(const tsAREASENSOR_TUNING_SETTING& result, TuningVerdict verdict) override;

  bool EvaluateNextImage();
  bool ExtractsFromEveryOkImage() const;
  void GiveUp();

  bool reuse_ = false;
  int image_count_ = 0;
  int examined_ = 0;
};
