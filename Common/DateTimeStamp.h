// The local date and time in the six-byte form that records and files carry.

#pragma once

#include "Common/ErrorDef.h"
#include "Common/Records/Logs.h"

// A stamp counts its years from this one.
inline constexpr int kFirstYear = 2000;

// Fills `stamp`, or zeroes it and fails when the system cannot tell the time. Any thread may call it.
teERROR_CODE GUILibIF_GetDateTimeStamp(tsRTC_TIME& stamp);
