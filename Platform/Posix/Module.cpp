#include "Platform/Module.h"

namespace platform {

void PinModule() {}

bool MustJoinThreadsAtUnload() { return true; }

}  // namespace platform
