// Finds out by one ICMP echo whether anything answers at an address.

#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string_view>

#include "Common/ErrorDef.h"
#include "Common/Records/Network.h"
#include "Platform/Echo.h"

// The system's library is released with its last owner, so never under an echo that is still on its way.
using PingLibrary = std::shared_ptr<platform::EchoLibrary>;

// Null, and recorded, when the system has no usable library of this name.
PingLibrary Win32Ping_Load(std::u16string_view name);

// Blocks until the outcome is known. None for a reply; TimedOut or NoAnswer without one; otherwise EchoUnavailable,
// SocketNotCreated or DatagramNotSent.
teERROR_CODE Win32Ping_Ping(const PingLibrary& library, const tsNETWORK_ADDR& source, const tsNETWORK_ADDR& destination,
                            std::chrono::milliseconds timeout, const std::atomic<bool>& stop);
