// The control functions of the regression image: one image with its record and its result, which the view can show.

#pragma once

#include "Common/Records/Images.h"
#include "Common/Records/Results.h"
#include "Common/Records/Tuning.h"
#include "Common/Result.h"

// Has the sensor, real or simulated, inspect the image. Ends with ImageProcessingDone or ImageProcessingFailed.
Result qtxSetRegressionImage(const tsREGRESSION_IMAGE* image);

// These only copy.
Result qtxSetRegressionInfo(const tsREGRESSION_INFO* info);
Result qtxGetRegressionResult(tsREGRESSION_RESULT* result);
Result qtxSetRegressionImageAndResult(const tsREGRESSION_IMAGE* image, const tsREGRESSION_RESULT* result,
                                      const tsREGRESSION_INFO* info);
