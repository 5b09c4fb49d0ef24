// Which sensor object is current, and short forms of the calls that the file and editing code make on it. For the GUI
// thread only.

#pragma once

#include <cstdint>
#include <memory>

#include "Common/Records/Version.h"
#include "SharedSource/CommLibImpl/CommLib_Base.h"
#include "SharedSource/DataIO/Link/CommandFrame.h"

// The simulator while there is one, and otherwise the real sensor behind the TCP link.
CommLib_Base& CommLibIF_GetCurrent();

// Called once the real sensor has taken a request that the GUI thread waited for, before the caller goes on, so that
// whatever awaits a later verdict learns what the sensor now holds, and since which of the link's request numbers.
// Null calls nothing.
using TakenObserver = void (*)(const tsCOMMAND_REQUEST& request, uint32_t number);
void CommLibIF_SetTakenObserver(TakenObserver observer);

// Deletes the simulator that there was and makes this one current; null goes back to the real sensor.
void CommLibIF_SetSimulator(std::unique_ptr<CommLib_Base> simulator);

// Deletes the simulator that there was and makes a new one of this model current. After a failure, whose code is that
// of CommLib_CreateSimulator, the real sensor is current.
teERROR_CODE CommLibIF_ConnectSimulator(const tsVISIONSENSOR_VERSION& model);

inline teERROR_CODE CommLibIF_GetBankSetting(int bank, tsBANK_SETTING_ALL* buffer = nullptr) {
  return CommLibIF_GetCurrent().GetBankSetting(bank, buffer);
}
inline teERROR_CODE CommLibIF_SetVsaSetting(int vsa, uint8_t part) {
  return CommLibIF_GetCurrent().SetVsaSetting(vsa, part);
}
inline teERROR_CODE CommLibIF_SetShapeSensorScore(int vsa, uint16_t score) {
  return CommLibIF_GetCurrent().SetShapeSensorScore(Timing::Async, vsa, score);
}
inline teERROR_CODE CommLibIF_SetAreaSensorScore(int vsa, uint8_t threshold_type, uint32_t low, uint32_t high) {
  return CommLibIF_GetCurrent().SetAreaSensorScore(Timing::Async, vsa, threshold_type, low, high);
}
inline teERROR_CODE CommLibIF_SetPictureSetting() { return CommLibIF_GetCurrent().SetPictureSetting(); }
inline teERROR_CODE CommLibIF_GetRegistStatus() { return CommLibIF_GetCurrent().GetRegistStatus(); }
inline teERROR_CODE CommLibIF_GetPictureLogCount(uint16_t& count) {
  return CommLibIF_GetCurrent().GetPictureLogCount(count);
}
inline teERROR_CODE CommLibIF_DeleteBankSetting(int bank) { return CommLibIF_GetCurrent().DeleteBankSetting(bank); }
inline teERROR_CODE CommLibIF_GetNetworkSetting(uint8_t selector) {
  return CommLibIF_GetCurrent().GetNetworkSetting(selector);
}
inline teERROR_CODE CommLibIF_SetNetworkSetting() { return CommLibIF_GetCurrent().SetNetworkSetting(); }
inline teERROR_CODE CommLibIF_RunRegression(const tsREGRESSION_IMAGE& image, tsREGRESSION_RESULT& result) {
  return CommLibIF_GetCurrent().RunRegression(0, &image, &result);
}
inline teERROR_CODE CommLibIF_LoadPictureLogImage(uint32_t log_slot, int entry, uint32_t total) {
  return CommLibIF_GetCurrent().LoadPictureLogImage(log_slot, entry, total);
}
