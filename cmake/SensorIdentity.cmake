# The marks by which the library tells its own sensors from the other devices that answer on a network.

set(CORVANE_MAC_PREFIX "02:5A:55" CACHE STRING "The first three bytes of a sensor's MAC address")
set(CORVANE_MODEL_PREFIX "ZU" CACHE STRING "The first two characters of a sensor's model name")
set(CORVANE_BOOTP_IDENTITY "VORMATE " CACHE STRING "The eight characters that begin a sensor's BOOTP vendor option")

string(REPLACE ":" ",0x" mac_bytes "0x${CORVANE_MAC_PREFIX}")
# CMake strips the trailing blank from a value given with -D.
string(SUBSTRING "${CORVANE_BOOTP_IDENTITY} " 0 8 identity)
target_compile_definitions(Link PRIVATE
  CORVANE_MAC_PREFIX=${mac_bytes}
  CORVANE_MODEL_PREFIX="${CORVANE_MODEL_PREFIX}"
  CORVANE_BOOTP_IDENTITY="${identity}")
