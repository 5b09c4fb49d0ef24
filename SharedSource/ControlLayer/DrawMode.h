// The draw modes. The front end sets one for each of its screens; it decides which image the view shows, what is drawn
// over it, and what the mouse may do.

#pragma once

#include <cstdint>

#include "SharedSource/DataIO/Model/GUIData.h"

enum class DrawMode : uint32_t {
  Blank = 0,
  Run = 1,
  RunWithOverlay = 2,
  MasterWithLightAdjust = 3,
  Master = 4,
  AdjustLive = 5,
  HistoryWithOverlay = 6,
  HistoryImage = 7,
  HistoryResults = 8,
  RegisteredResult = 9,
  RegressionImage = 10,
  RegressionPreview = 11,
  AdjustMaster = 12,
  HistoryReview = 13,
  Live = 14,
  LiveAsMaster = 15,
  SelectVsa = 16,
  EditVsa = 17,
  DetectOnMaster = 18,
  DetectOnLive = 19,
  DetectOnRegression = 20,
  EditPictureSize = 21,
  LiveGrey = 22,
  TestLive = 23,
  HistoryPick = 24,
  HistoryPreview = 25,
  HistoryPickPreview = 26,
  ShowLightAdjust = 27,
  EditLightAdjust = 28,
  LiveLightAdjust = 29,
  LiveSettings = 30,
  BankOverview = 31,
  PictureSizeOnly = 32,
  HistoryAsMaster = 33,
  MasterOverview = 34,
  CachedBank = 35,
  TuningOverview = 36,
  SimulatorLog = 37,
  DetectOnSimulatorLog = 38,
  Last = DetectOnSimulatorLog,
};

// Clears the active handle and every display flag but those that each mode sets anyway.
void ClearModeFlags(tsVIEW_STATE& view);

// Gives a view whose flags have been cleared the display source and the flags of the mode.
void ApplyModeFlags(DrawMode mode, tsVIEW_STATE& view);

// Whether a click selects the tool under the mouse.
bool SelectsVsas(DrawMode mode);

// Whether the active tool can be edited: its region, masks or template.
constexpr bool EditsVsa(DrawMode mode) { return mode >= DrawMode::EditVsa && mode <= DrawMode::DetectOnLive; }

// Whether colours can be picked for the active area tool.
constexpr bool PicksColors(DrawMode mode) {
  return EditsVsa(mode) || mode == DrawMode::DetectOnRegression || mode == DrawMode::DetectOnSimulatorLog;
}

constexpr bool AllowsErasing(DrawMode mode) { return mode == DrawMode::EditVsa || mode == DrawMode::DetectOnMaster; }
