// The control functions that adjust how the sensor takes its pictures. Unless said otherwise they need a setting or an
// image-adjustment state and no running command, and the model keeps a change only if the sensor takes it.
//
// A live setter is for a slider: it does not wait for the sensor, whose refusal only turns up in the error queue.

#pragma once

#include <cstdint>

#include "Common/Result.h"

// In the states in which the sensor inspects or shows a moving picture, and while the image is being adjusted.
Result qtxSendTrigger();

// A level is a step of the sensor's brightness table, and `mode` a BrightnessMode. The first is live.
Result qtxSetBrightLevel(uint16_t level);
Result qtxSetShootingCondition(uint16_t level, bool internal_light, uint32_t mode);
Result qtxSetLightingMode(uint32_t mode);

// NotAllowed on a monochrome sensor.
Result qtxSetColorFilter(uint32_t filter);
Result qtxSetWhiteBalance(uint32_t enable, uint32_t red_gain, uint32_t green_gain, uint32_t blue_gain);

// NotAllowed on a colour sensor.
Result qtxSetPictureZoom(bool on);

// A sensor with a fixed focus gives NotAllowed before anything else is checked, here and in the two others below.
Result qtxSetFocus(uint32_t position);

// `direction` is a SkewDirection, and the angles are in 0.1 degree. The second is live, and only for the
// image-adjustment states.
Result qtxTrapezoidModification(uint32_t direction, int16_t horizontal, int16_t vertical);
Result qtxTrapezoidAngleSetting(int16_t horizontal, int16_t vertical);

Result qtxSetScreenReverse(bool on);

// The rest start a command, which ends with a notice of its name. The simulator would never finish one, so there they
// give NotAllowed. A focus move without `wait` is over at once, posts nothing, and works on the simulator too.
Result qtxMoveFocus(uint32_t position, bool wait);
Result qtxAutoFocus();
Result qtxAutoBrightnessAdjust();

// In an image-adjustment state, on a colour sensor whose white balance is on. The picture stands still meanwhile.
Result qtxAutoWhiteBalance();

// Takes the sensor back to its factory settings. In a setting state.
Result qtxInitializeCamera(bool option = false);
