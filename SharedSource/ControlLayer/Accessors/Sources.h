// The places in the data model that many accessors read.

#pragma once

#include <cstdint>

#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"

namespace accessors {

// Selects the running bank in place of an entry of the bank cache.
inline constexpr int16_t kCurrentBank = -1;

// Null, and an error recorded, when the cache does not hold the bank.
const tsBANK_SETTING_ALL* FindBank(int16_t bank);

// How many banks the sensor has. More than our list holds is recorded, and cut to it.
int16_t SensorBankCount();

inline const tsCAMERA_SPEC& CameraSpec() { return CommData_SystemInfo.sProof.sCameraSpec; }
inline int16_t BytesOfPixel() {
  return CommData_IsColorSensor() ? COLOR_IMAGE_BYTES_OF_PIXEL : MONO_IMAGE_BYTES_OF_PIXEL;
}

inline const tsVISIONSENSOR_STATE& SensorState() { return CommData_MonitorData.state.Current(); }
inline const tsVSA_RUNNING_INFO& RunningInfo() { return CommData_MonitorData.running_info.Current(); }
inline const tsSUMMARY& Summary() { return CommData_MonitorData.summary.Current(); }

inline const tsVSA_HISTOGRAM& VsaHistogram(int index) {
  return CommData_MonitorData.histogram.Current().asVsaHistogram[index];
}

// Zero unless both the summary and the tool's entry are valid.
tsVSA_SUMMARY VsaSummary(int index);

}  // namespace accessors
