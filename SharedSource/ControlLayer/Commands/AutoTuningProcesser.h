// What all tuning commands share: a loop that sends registered images to the sensor one by one, waits for each, and
// fetches what the sensor has made of it. The monitoring cycle is paused meanwhile.

#pragma once

#include <cstdint>

#include "Common/Records/Results.h"
#include "Common/Records/Values.h"
#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"

// How a tuning went, as TuningStepDone and TuningAllDone tell it.
enum class TuningOutcome : uint32_t {
  Good = 0,
  NotSeparated = 1,  // The setting that was tried judges an image wrongly.
  Other = 2,

  // The setting is right for every image, but only just.
  Narrow = 3,
  NarrowWithoutNg = 4,
  NarrowWithoutOk = 5,

  ImageUnusable = 6,  // The sensor could not try the tool on it, as when position adjustment finds nothing.
  NotSeparable = 7,
  NoImages = 8,
  MisjudgedWithOneKind = 9,
  NoSettingWithOneKind = 10,
  RejectedByMaster = 11,
  RejectedByImage = 12,
  NoSetting = 13,
};

struct TuningVerdict {
  bool tuned;
  TuningOutcome outcome;
};

// One step, or one pre-check, with one registered image.
struct TuningStep {
  uint8_t vsa;
  int image;
  uint32_t judgement;  // ImageJudgement
  bool pre_check = false;
};

class AutoTuningProcesserBase : public AsyncCommandProcesserBase {
 protected:
  enum class Loop {
    Register,  // Tries a shape tool with all trial settings, into CommData_ShapeAutoTuningTable.
    Evaluate,  // Inspects with the bank as it is, into the image's result. Passes over unregistered images.
  };

  // The notices with which a run ends when it comes to no verdict.
  struct Endings {
    Notice failed;
    Notice cancelled;
  };
  static constexpr Endings kStepEndings = {Notice::TuningStepFailed, Notice::TuningStepCancelled};
  static constexpr Endings kPreCheckEndings = {Notice::TuningPreCheckFailed, Notice::TuningStepCancelled};
  static constexpr Endings kAllImagesEndings = {Notice::TuningAllFailed, Notice::TuningAllCancelled};

  AutoTuningProcesserBase() { SetPauseMonitoring(true); }

  // Before each run. The tool stays the same for the run, whichever the user chooses meanwhile.
  void SetVsa(uint8_t vsa, Endings endings);
  uint8_t vsa() const { return vsa_; }
  tsBANK_SETTING_VSA& tool() const;

  // The tool's result in the latest evaluation of this image, and position adjustment's.
  const tsSENSORRESULT& ResultOn(int image) const;
  static const tsSENSORRESULT& PositionResultOn(int image);

  // Whether the tool was in its place on that image, and came to any judgement.
  bool WasJudged(int image) const;

  // For one or more images of the list. The first is sent at the next tick.
  void StartLoop(Loop loop, int first, int count);

  // Gives the tool this record, unless the sensor refuses it.
  Result WriteTool(const tsBANK_SETTING_VSA& record);

  void Fail() { FinishWith(endings_.failed); }

  // Ends the run if Cancel has been called, and tells so.
  bool FinishIfCancelled();

  Result Cancel() final;
  void OnTimer() override;

  // `position` counts the images of the loop from 0. They report nothing unless overridden.
  virtual void ReportRegisterProgress(int position, uint8_t percent);
  virtual void ReportEvaluateProgress(int position, uint8_t percent);

  // Each may end the run. Those at the end of a loop may also start another loop. Only a command that registers images
  // may do so, and so the first two record an error unless overridden.
  virtual void OnImageRegistered(int image);
  virtual void OnRegisterDone();
  virtual void OnImageEvaluated(int image) = 0;
  virtual void OnEvaluateDone() = 0;

  // Whether a cancel request ends a loop, once the sensor has finished the image that it is working on.
  virtual bool CanCancelLoop() const = 0;

 private:
  int image() const { return first_ + position_; }

  void SendNextImage();
  void Poll();
  bool Advance();
  void ReportLoopProgress(uint8_t percent);

  uint8_t vsa_ = kNoVsa;
  Endings endings_ = kStepEndings;
  bool cancel_requested_ = false;

  Loop loop_ = Loop::Evaluate;
  bool start_pending_ = false;
  int first_ = 0;
  int count_ = 0;
  int position_ = 0;
};
