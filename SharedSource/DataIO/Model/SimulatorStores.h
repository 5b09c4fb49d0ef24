// The PC's side of a session with the simulated sensor: the log of images to run through it, and its settings as they
// were when the front end last had them kept.

#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "Common/Records/Bank.h"
#include "Common/Records/Constants.h"
#include "Common/Records/Results.h"
#include "Common/Records/System.h"

inline constexpr uint16_t kNoSimulatorLogEntry = 65'535;
inline constexpr int kSimulatorLogUndoCount = 20;

struct tsSIMULATOR_LOG {
  bool used;
  uint8_t reserved0[3];
  tuLOGGED_IMAGE image;
  bool processed;  // `result` is that of the image.
  uint8_t reserved1[3];
  tsREGRESSION_RESULT result;
};
static_assert(sizeof(tsSIMULATOR_LOG) == 248'948);

struct SimulatorLog {
  uint16_t active_index;  // The entry shown, or kNoSimulatorLogEntry.
  uint8_t reserved[2];
  std::array<tsSIMULATOR_LOG, LOG_IMAGE_MAX_NUM> entries;  // The used ones come first.
};
static_assert(sizeof(SimulatorLog) == 74'684'404);

struct tsSIMULATOR_LOG_UNDO {
  bool used;
  uint8_t reserved0[3];
  tuLOGGED_IMAGE image;
  uint16_t log_index;  // Where the entry was.
  uint8_t reserved1[2];
};
static_assert(sizeof(tsSIMULATOR_LOG_UNDO) == 239'684);

// The bank that the simulator's summary and histogram were gathered with.
struct SimulatorResultBank {
  bool valid;
  tsBANK_NAME name;
  std::array<tsBANK_SETTING_VSA, VSA_MAX_NUM> vsas;
};

extern SimulatorLog GUIData_SimulatorLog;

// Deleted entries. The used slots come first, and the last of them is the newest.
extern std::array<tsSIMULATOR_LOG_UNDO, kSimulatorLogUndoCount> GUIData_SimulatorLogUndo;

// The entries of the log, or the undo slots, that are in use. The rest is zero, and touching it would only bring its
// pages into memory.
template <typename Slots>
auto UsedPart(Slots& slots) {
  return std::span(slots.begin(), std::ranges::find(slots, false, &Slots::value_type::used));
}

extern SimulatorResultBank GUIData_SimulatorResultBank;

// The kept settings, and whether the picture log has been cleared or rewritten since. Filled and zeroed together.
extern tsVISIONSENSOR_SYSTEM_SETTING GUIData_SimulatorSystemSetting;
extern std::array<tsBANK_SETTING_ALL, BANK_MAX_NUM> GUIData_SimulatorBanks;
extern bool GUIData_PictureLogChanged;
