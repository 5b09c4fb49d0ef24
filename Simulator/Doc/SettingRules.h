// The defaults and limits of the system setting, and of the settings that a bank's tools share.

#pragma once

#include "Common/Records/Bank.h"
#include "Common/Records/System.h"
#include "Simulator/Doc/FieldRule.h"

namespace sim {

// In 0.1 pixel. A size is in whole pixels, so a centre lies on a pixel or between two.
inline constexpr int kCenterStep = COORDINATESCALING / 2;
inline constexpr int kSizeStep = COORDINATESCALING;
inline constexpr ValueRange kScreenCenterX = {SCREEN_AREA_CENTER_X_MIN, SCREEN_AREA_CENTER_X_MAX, kCenterStep};
inline constexpr ValueRange kScreenCenterY = {SCREEN_AREA_CENTER_Y_MIN, SCREEN_AREA_CENTER_Y_MAX, kCenterStep};
inline constexpr ValueRange kScreenWidth = {SCREEN_AREA_WIDTH_MIN, SCREEN_AREA_WIDTH_MAX, kSizeStep};
inline constexpr ValueRange kScreenHeight = {SCREEN_AREA_HEIGHT_MIN, SCREEN_AREA_HEIGHT_MAX, kSizeStep};

inline constexpr ValueRange kFocusPosition = {0, 400};
// Levels count from 1, so a full table's last is its size. A bank that was never configured holds 0.
inline constexpr ValueRange kBrightness = {0, BRIGHTNESS_TABLE_MAX_NUM};

extern const FieldRules<tsVISIONSENSOR_SYSTEM_SETTING> kSystemRules;
extern const FieldRules<tsBANK_SETTING_COMMON> kBankRules;

// For the members of a tsLIGHT_ADJUST_SETTING. A bank must obey these too.
extern const FieldRules<tsLIGHT_ADJUST_SETTING> kLightAdjustRules;

// For a screen area, a bank's or an image's.
extern const FieldRules<tsRECT_AREA> kScreenAreaRules;

}  // namespace sim
