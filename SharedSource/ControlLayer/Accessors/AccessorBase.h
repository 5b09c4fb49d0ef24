// The front end never reads the data model itself. For each screen it makes an accessor, selects what it wants, has it
// take a snapshot and reads that through getters. Everything happens on the GUI thread.
//
// No getter fails or touches the model. One that is called before Load records an error and gives the default. One
// whose index is out of range records an error and gives zero or null, unless it names another neutral value. A pointer
// into the accessor holds until the next Load. Image coordinates are in 0.1 pixel and angles in 0.1 degree.

#pragma once

#include <cstdint>
#include <ranges>
#include <source_location>

#include "Common/RecordError.h"

class AccessorBase {
 public:
  virtual ~AccessorBase() = default;

  // Takes a new snapshot. The accessor counts as loaded even when that recorded an error.
  void Load() {
    LoadData();
    loaded_ = true;
  }

 protected:
  AccessorBase() = default;

  virtual void LoadData() = 0;

  // Every getter goes through one of these three, which record their errors at the getter's line.
  template <typename Value>
  Value Loaded(Value value, std::source_location where = std::source_location::current()) const {
    RecordError(!loaded_, where);
    return value;
  }

  template <typename Array>
  bool Has(const Array& array, int32_t index, std::source_location where = std::source_location::current()) const {
    return Loaded(!RecordError(index < 0 || index >= std::ssize(array), where), where);
  }

  // The element, or a blank one when there is none.
  template <typename Array>
  const std::ranges::range_value_t<Array>& At(const Array& array, int32_t index,
                                              std::source_location where = std::source_location::current()) const {
    static constexpr std::ranges::range_value_t<Array> kBlank = {};
    return Has(array, index, where) ? array[index] : kBlank;
  }

 private:
  bool loaded_ = false;
};
