// Has the sensor inspect GUIData_RegressionImage with all tools, and fetches GUIData_RegressionResult.

#pragma once

#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"

class GetImageProcessingResultProcesser final : public AsyncCommandProcesserBase {
 private:
  Result Begin() override;
  void OnTimer() override;
};
