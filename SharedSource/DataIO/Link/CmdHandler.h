// What each command carries: which record travels with its request, and how its response is checked and stored. The
// link's thread and the simulator both go through here, so their data land in the same way.

#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>

#include "SharedSource/DataIO/Link/CommandFrame.h"

// Writes the request's payload, a zero head and the data from kDataOffset on, and returns its length: 0 for a command
// without data. Nothing, and records an error, when the parameters name data that do not exist.
std::optional<size_t> CmdHandler_BuildRequestData(FrameBuffer frame, const tsCOMMAND_REQUEST& request);

// The same with the header before it; returns the length of the whole frame.
std::optional<size_t> CmdHandler_BuildRequestFrame(FrameBuffer frame, const tsCOMMAND_REQUEST& request);

// Stores a response of status 0 in the request's destination, or for monitoring data in the idle halves of
// CommData_MonitorData, and enters its heads in CommData_DataDescriptors. Call it for an empty payload too: some
// commands answer in `reply`. False, with nothing stored, when the payload is cut or does not fit the destination.
[[nodiscard]] bool CmdHandler_DispatchResponse(const tsCOMMAND_REQUEST& request, CommandParameters& reply,
                                               std::span<const uint8_t> payload);

// Keeps a monitoring reply from being stored while it is held.
[[nodiscard]] std::unique_lock<std::mutex> CmdHandler_LockMonitorData();

// Where the request's data are sent from: the model, or for a few commands the caller's own bytes. Empty for a command
// without data.
std::span<const uint8_t> CmdHandler_GetBytesSent(const tsCOMMAND_REQUEST& request);

// The bytes of one VsaPart of a tool in CommData_CurrentBank; empty when there is no such tool or part.
std::span<uint8_t> CmdHandler_GetVsaPart(int vsa, uint8_t part);
