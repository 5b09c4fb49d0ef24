// The commands that tune a shape tool. The sensor tries the tool on each new image with all trial settings; from those
// tables a setting is proposed, tried on every image, corrected once if need be, and judged.

#pragma once

#include <cstdint>

#include "Common/Records/Tuning.h"
#include "SharedSource/ControlLayer/Commands/AutoTuningProcesser.h"

class ShapeAutoTuningProcesserBase : public AutoTuningProcesserBase {
 protected:
  // Registers `count` images from `first` on, which may be none, and then tunes to the whole list.
  Result BeginTuning(int first, int count);

  int image_count() const { return image_count_; }

  // Whether position adjustment, if the bank has it, found the part in the image that was just registered.
  static bool WasPositionFound();

  void ReportRegisterProgress(int position, uint8_t percent) override;
  void ReportEvaluateProgress(int position, uint8_t percent) override;
  void OnImageEvaluated(int image) override;
  void OnRegisterDone() override;
  void OnEvaluateDone() override;
  bool CanCancelLoop() const final { return true; }

  // `percent` is of the whole run.
  virtual void ReportProgress(int position, int percent) = 0;

  // Ends the run.
  virtual void Conclude(TuningVerdict verdict) = 0;

 private:
  void ReportStep(int position, int done, uint8_t percent);
  void Propose();
  void Refine();
  bool WriteConfig(const tsSHAPE_AUTOTUNING_CONFIG& config);

  int image_count_ = 0;
  int register_count_ = 0;
  int attempts_ = 0;
  bool final_pass_ = false;
};

// A step with one image, or its pre-check.
class AutoTuningSingleProcesser final : public ShapeAutoTuningProcesserBase {
 public:
  void Prepare(const TuningStep& step);

 private:
  Result Begin() override;
  void ReportRegisterProgress(int position, uint8_t percent) override;
  void ReportEvaluateProgress(int position, uint8_t percent) override;
  void OnImageRegistered(int image) override;
  void OnImageEvaluated(int image) override;
  void ReportProgress(int position, int percent) override;
  void Conclude(TuningVerdict verdict) override;

  TuningStep step_ = {};
};

// Tuning over all images.
class AutoTuningFileProcesser final : public ShapeAutoTuningProcesserBase {
 public:
  // With `reuse` the tables that are there stand for the images.
  void Prepare(uint8_t vsa, bool reuse);

 private:
  Result Begin() override;
  void OnImageRegistered(int image) override;
  void ReportProgress(int position, int percent) override;
  void Conclude(TuningVerdict verdict) override;

  bool reuse_ = false;
};
