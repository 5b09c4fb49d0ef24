// Auto tuning of a pattern tool. The sensor has run the tool on each OK and NG image with 16 trial settings; from their
// scores this proposes a precision, an angle range and a score threshold, and judges how a setting did.
//
// A table takes part when its byValid is set, as the kind of image that its byRegType names. The trial settings are
// read from the last such table.

#pragma once

#include <cstdint>
#include <span>

#include "Common/Records/Tuning.h"

using ShapeTuningTables = std::span<tsSHAPE_AUTOTUNING_TABLE, TAT_IMAGE_MAX>;

enum class PatternTuningResult : uint32_t {
  // A setting was found. These name its weightiest difference from the one that the calculation was given.
  Unchanged = 0,
  ScoreChanged = 1,
  AnglesChanged = 2,
  PrecisionChanged = 3,

  // Every image is judged rightly, but only just.
  Narrow = 4,
  NarrowWithoutNg = 7,
  NarrowWithoutOk = 8,

  // The setting judges an image wrongly.
  Misjudged = 9,
  MisjudgedWithOneKind = 10,

  // No trial setting will do.
  NotSeparable = 11,
  NoSettingWithOneKind = 12,

  NoImages = 13,
};

// Clears the tables, and forgets the setting of the last calculation.
void PatternTuning_Reset(ShapeTuningTables tables);

// Proposes a setting as close to `current` as the scores allow, and keeps `current` to compare later settings with.
// The proposal is written only when one was found.
PatternTuningResult PatternTuning_Calculate(ShapeTuningTables tables, const tsSHAPE_AUTOTUNING_CONFIG& current,
                                            tsSHAPE_AUTOTUNING_CONFIG& proposal);

// Judges the setting that gave each table's sCandidateResult.
PatternTuningResult PatternTuning_Evaluate(ShapeTuningTables tables, const tsSHAPE_AUTOTUNING_CONFIG& setting);

// As PatternTuning_Evaluate; but when another score threshold would judge every image rightly, `adjusted` gets it and
// the result is about that setting. Otherwise `adjusted` is a copy of `setting`.
PatternTuningResult PatternTuning_Verify(ShapeTuningTables tables, const tsSHAPE_AUTOTUNING_CONFIG& setting,
                                         tsSHAPE_AUTOTUNING_CONFIG& adjusted);
