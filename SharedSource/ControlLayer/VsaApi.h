// The control functions that add, change, copy and delete the tools of the running bank. Those that talk to the sensor
// need one of the setting states, and put the tool back as it was when the sensor does not take it.
//
// `rolled_back` is set, with the result Refused, when the sensor took the setting but could not teach a tool with it.

#pragma once

#include <cstdint>

#include "Common/Records/Tools.h"
#include "Common/Result.h"

// The slot that a new tool of this VsaType would get. Refused when there is none.
Result qtxGetVsaFreeIndex(uint32_t vsa_type, int16_t* vsa);

// The new tool exists only on the PC until it is sent.
Result qtxAddVsaSetting(uint32_t vsa_type, int16_t* vsa);

// Replaces a tool by a setting of the same type and, with `send`, sends this VsaPart of it.
Result qtxSetVsaSetting(int16_t vsa, const tsBANK_SETTING_VSA& setting, uint32_t part, uint32_t send,
                        uint32_t* rolled_back);

Result qtxSendAllVsaSetting();

// Takes only the limits that judge a part, and does not wait for the sensor's answer, so it can follow a slider.
Result qtxSetVsaThreshold(int16_t vsa, const tsBANK_SETTING_VSA& setting);

// Refused unless the destination is free. The position adjustment cannot be copied, and its slot takes no copy.
Result qtxCopyVsaSetting(int16_t source, int16_t destination, uint32_t* rolled_back);

Result qtxDeleteVsaSetting(int16_t vsa);

// A maximised area leaves a position adjustment no room to move it. If the bank has one, this shrinks such areas and
// sends their tools; with `check_only` it just finds them, whether it has or not. `vsa_bits` gets a bit for each tool.
Result qtxValidateVsaSearchArea(uint32_t* vsa_bits, uint32_t check_only);

// These three change only the PC's copy. The first gives the active pattern tool this EdgeSensitivity.
Result qtxSetEdgeSensitivity(uint32_t sensitivity);
Result qtxResetVsaAngle(int16_t vsa);

// Forgets what was erased outside a pattern tool's region.
Result qtxNotifyVsaEditEnd(int16_t vsa);

// Keep a copy of the active tool, and tell whether the tool that is active now differs from that copy.
Result qtxBackupVsaSetting();
Result qtxCompareVsaSetting(uint32_t* differs);
