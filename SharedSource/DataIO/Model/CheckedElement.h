// The one bounds check behind every indexed access to the data model.

#pragma once

#include <array>
#include <cstddef>
#include <source_location>

#include "Common/RecordError.h"

// The element at `index`; or null, and an error recorded at the caller, when there is none.
template <typename Element, size_t kCount>
Element* CheckedElement(std::array<Element, kCount>& store, size_t index,
                        std::source_location where = std::source_location::current()) {
  return RecordError(index >= kCount, where) ? nullptr : &store[index];
}
