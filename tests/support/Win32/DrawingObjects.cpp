#include "tests/support/Win32/DrawingObjects.h"

#include <windows.h>

int CountDrawingObjects() {
  if (const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)) return static_cast<int>(reported);

  // Wine reports none, but takes a bare index of its table for a handle.
  int count = 0;
  for (uintptr_t index = 1; index <= 0xFFFF; ++index) count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
  return count;
}
