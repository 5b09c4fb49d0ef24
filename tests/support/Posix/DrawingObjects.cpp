/*
 * Gives no count on this platform, so callers must accept nullopt.
 */
#include "tests/support/DrawingObjects.h"

std::optional<int> CountDrawingObjects() { return std::nullopt; }
