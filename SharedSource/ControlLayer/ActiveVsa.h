// Changing one of the active tools, which the front end follows by notice.

#pragma once

#include <cstdint>
#include <utility>

#include "Common/Notice.h"

// Posts `changed` with the old and the new tool, unless they are the same.
inline void SelectVsa(uint8_t& active, uint8_t choice, Notice changed) {
  if (choice != active) PostToMainWindow(changed, std::exchange(active, choice), choice);
}
