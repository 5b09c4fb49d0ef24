/*
 * Hands a regression image to the sensor through an asynchronous command, or copies a ready image,
 * result and record into the GUI's data. Both setters that only copy mark the data as changed
 * through qtxSetRegressionInfo.
 */
#include "SharedSource/ControlLayer/RegressionImageApi.h"

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/Commands/RegressionProcessers.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SimulatorLog.h"
#include "SharedSource/DataIO/Model/TuningStores.h"

Result qtxSetRegressionImage(const tsREGRESSION_IMAGE* image) {
  if (RecordError(!image)) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::BaseOrTuning)) return *refusal;
  auto& command = Controller().Command<RegressionImageProcesserFocPC>();
  // Only the image set goes to the command; GUIData_RegressionImage is not written here.
  command.SetImage(image->sImageSet);
  return Controller().StartAsyncProcessIn(OperationState::Base, command);
}

Result qtxSetRegressionInfo(const tsREGRESSION_INFO* info) {
  if (RecordError(!info)) return Result::InvalidArgument;
  GUIData_RegressionInfo = *info;
  MarkRegressionDataChanged();
  return Result::Ok;
}

Result qtxGetRegressionResult(tsREGRESSION_RESULT* result) {
  if (RecordError(!result)) return Result::InvalidArgument;
  Copy(*result, GUIData_RegressionResult);
  return Result::Ok;
}

Result qtxSetRegressionImageAndResult(const tsREGRESSION_IMAGE* image, const tsREGRESSION_RESULT* result,
                                      const tsREGRESSION_INFO* info) {
  // All three are checked before the first copy, so a null argument cannot leave a mixed set
  // behind.
  if (RecordError(!image || !result || !info)) return Result::InvalidArgument;
  Copy(GUIData_RegressionImage, *image);
  Copy(GUIData_RegressionResult, *result);
  // Comes last because it also marks the data as changed, when image and result are already in
  // place.
  return qtxSetRegressionInfo(info);
}
