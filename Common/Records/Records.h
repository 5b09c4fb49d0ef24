// Every record that the library shares with the front end, the sensor and the setting files. Code that needs only a few
// includes their own headers.
//
// A record's bytes are the format: little-endian, naturally aligned, with every gap spelled out as a member. Reserved
// and padding members are zero in a record that we build, and are carried unchanged in one that we are given. A text
// is padded with zeros, and has no terminator when it fills its array. A `b` member is true when it is not 0.

#pragma once

#include "Common/Records/Bank.h"
#include "Common/Records/Camera.h"
#include "Common/Records/Constants.h"
#include "Common/Records/Enumerations.h"
#include "Common/Records/Firmware.h"
#include "Common/Records/Geometry.h"
#include "Common/Records/Images.h"
#include "Common/Records/Logs.h"
#include "Common/Records/Monitor.h"
#include "Common/Records/Network.h"
#include "Common/Records/Regions.h"
#include "Common/Records/Results.h"
#include "Common/Records/System.h"
#include "Common/Records/SystemForms.h"
#include "Common/Records/Tools.h"
#include "Common/Records/Transfer.h"
#include "Common/Records/Tuning.h"
#include "Common/Records/Version.h"
