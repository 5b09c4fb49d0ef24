// Where the product keeps its values in the settings store.

#pragma once

#include <string_view>

inline constexpr std::string_view kSettingsKey = "VORMATE\\ZU-Tessellan\\Doc";
