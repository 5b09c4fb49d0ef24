// What the mirror says of the connected sensor, where more than one layer asks.

#pragma once

#include <cstdint>

#include "Common/Records/Geometry.h"
#include "Common/Records/Monitor.h"

// A CameraKind.
uint8_t SensorCameraKind();

// The CameraKind whose layout the sensor's image sets have: a kind that we do not know counts as Mono.
uint8_t SensorImageForm();

// The most pictures that a picture log of the sensor's kind holds, which it does with FTP off.
uint16_t PictureLogCapacityOfKind();

// How many pictures the sensor's picture log keeps, as its model record says. A record that says 0 was written without
// the figure and keeps what its kind holds; none keeps more than the history and the simulator's log have room for.
uint16_t PictureLogCapacity();

// Whether the sensor can move its focus.
bool HasAutoFocus();

// The part of the image that the running bank captures.
tsRECT_AREA BankPictureArea();

// These two go by the latest monitoring reply.
const tsSETTING_CHANGE_INFO& SettingChangeInfo();
uint8_t RunningBankNumber();
