// What the mirror says of the connected sensor, where more than one layer asks.

#pragma once

#include <cstdint>

#include "Common/Records/Geometry.h"
#include "Common/Records/Monitor.h"

// A CameraKind.
uint8_t SensorCameraKind();

// The CameraKind whose layout the sensor's image sets have: a kind that we do not know counts as Mono.
uint8_t SensorImageForm();

// How many pictures the sensor's picture log holds, by the layout of its image sets.
uint16_t PictureLogCapacity();

// Whether the sensor can move its focus.
bool HasAutoFocus();

// The part of the image that the running bank captures.
tsRECT_AREA BankPictureArea();

// These two go by the latest monitoring reply.
const tsSETTING_CHANGE_INFO& SettingChangeInfo();
uint8_t RunningBankNumber();
