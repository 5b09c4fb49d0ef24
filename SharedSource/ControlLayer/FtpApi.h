// The control functions for the sensor's own ways onto the network: its output of images to an FTP server, and its
// field network. Apart from the two checks of the user's input, they need a sensor that has the feature, a setting
// state and no running command. A setter returns once the sensor has stored the change; when it does not, both sides
// stay as they were.

#pragma once

#include <cstdint>

#include "Common/Records/Network.h"
#include "Common/Records/SystemForms.h"
#include "Common/Result.h"

// Each text is cut to 16 bytes of the code page.
Result qtxSetFtpSetting(uint32_t enable, const tsFTP_SETTING& setting);

// The verdict is 0 for a usable server, 2 for the sensor's own command port, and 1 for anything else that cannot be
// one.
Result qtxCheckFtpAddr(const tsNETWORK_ADDR& address, uint16_t port, uint32_t* verdict);

// No folder name may be empty, or begin or end with a space or a dot. No directory at all is usable.
Result qtxCheckFtpDirectory(const char16_t* directory, uint32_t* usable);

// Has the sensor try the setting without keeping it. Ends with FtpTestDone or FtpTestFailed. NotAllowed with the
// simulator.
Result qtxExecuteFtpTest(const tsFTP_SETTING& setting);

// Posts FtpTransferProgress until no image is left to send, and ends with FtpTransferDone, FtpTransferFailed or
// FtpTransferCancelled. Refused while FTP is switched off.
Result qtxWaitFtpTransfer();
Result qtxAbortWaitFtpTransfer();

// Asks once, in place of the wait.
Result qtxCheckFtpTransfer(uint16_t* images_left);

// Takes a FieldNetworkProtocol, and 0 or 1.
Result qtxSetFieldNetwork(uint32_t protocol, uint32_t handshake);
