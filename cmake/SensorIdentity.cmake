# The marks by which the library tells its own sensors from the other devices that answer on a network.

set(CORVANE_MAC_PREFIX "02:5A:55" CACHE STRING "The first three bytes of a sensor's MAC address")
set(CORVANE_MODEL_PREFIX "ZU" CACHE STRING "The first two characters of a sensor's model name")

string(REPLACE ":" ",0x" mac_bytes "0x${CORVANE_MAC_PREFIX}")
target_compile_definitions(Link PRIVATE CORVANE_MAC_PREFIX=${mac_bytes} CORVANE_MODEL_PREFIX="${CORVANE_MODEL_PREFIX}")
