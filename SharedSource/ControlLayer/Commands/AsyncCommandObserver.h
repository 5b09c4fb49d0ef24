// What happens around an asynchronous command: its codes are judged, the monitoring cycle is paused while it runs, and
// state, active tool and monitoring are put right when it ends. CorvaneImpl::Observer hands out the one of each class.

#pragma once

#include <cstdint>
#include <optional>

#include "Common/ErrorDef.h"
#include "Common/Result.h"
#include "SharedSource/ControlLayer/StateManager.h"

class AsyncCommandObserver {
 public:
  virtual ~AsyncCommandObserver() = default;

  // Each maps a step's code, and sets `disconnected` when the link is lost. Only the first queues the code.
  Result HandleError(teERROR_CODE code, bool& disconnected);
  Result CheckError(teERROR_CODE code, bool& disconnected);

  virtual void OnStarted(bool pause_monitoring);

  // Also comes without OnStarted, for a command that has ended within Begin.
  virtual void OnFinished(bool disconnected);

  // The state to change to when the next command of this observer ends.
  void SetStateAfterFinish(std::optional<OperationState> state) { state_after_finish_ = state; }

 protected:
  bool paused_by_me() const { return paused_by_me_; }

 private:
  std::optional<OperationState> state_after_finish_;
  bool paused_by_me_ = false;
};

// Reads the bank list again, since every bank may have changed.
class RecoverCameraMemoryObserver final : public AsyncCommandObserver {
 public:
  void OnFinished(bool disconnected) override;
};

// Catches up with what has changed on the sensor while the cycle was paused, and reads the bank list again.
class BackupCameraMemoryObserver final : public AsyncCommandObserver {
 public:
  void OnStarted(bool pause_monitoring) override;
  void OnFinished(bool disconnected) override;

 private:
  uint32_t active_setting_counter_ = 0;
};

// Also puts right the active tool of the cached bank that is in view.
class AsyncCommandObserverForTempBank final : public AsyncCommandObserver {
 public:
  void OnFinished(bool disconnected) override;
};
