// What the accessors of all five tool types share: which tool of which bank is meant, and the copy of its record.

#pragma once

#include <cstdint>

#include "SharedSource/ControlLayer/Accessors/Names.h"
#include "SharedSource/ControlLayer/Accessors/Sources.h"
#include "SharedSource/ControlLayer/Accessors/VsaSettingHelpers.h"

namespace accessors {

// A tool's region, whatever its shape.
struct RegionView {
  uint8_t vector_type;
  tsPOINTW center;
  tsSIZEW size;
  int16_t angle;
};

struct VsaSnapshot {
  explicit VsaSnapshot(uint8_t vsa_type);

  // An index that names no tool is recorded and changes nothing.
  void SelectVsa(int16_t vsa);
  void SelectBank(bool cached, int16_t number);

  // Unless the selection is a tool of this type, `valid` turns false and the rest stays as it was.
  void Load();

  // Gives the helper the tool's record as the model holds it now. Fails, and records that, unless the snapshot is
  // valid.
  bool MakeHelper(VsaSettingHelperBase* helper) const;

  const uint8_t type;
  int16_t index;
  int16_t bank = kCurrentBank;

  bool valid = false;
  tsBANK_SETTING_VSA record = {};
  VsaName name = {};
  RegionView region = {};
  bool has_erased_pixels = false;
};

}  // namespace accessors
