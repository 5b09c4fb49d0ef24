// The companion of a diagnostic file. It takes the sensor's packet log before the backup's own traffic pushes the
// packets of interest out of it, and keeps it until it can be appended to the finished file.

#pragma once

#include <string_view>

#include "Common/ErrorDef.h"
#include "Common/StringUtility.h"

// What follows the last separator.
std::u16string_view FileNameOf(std::u16string_view path);

// The path up to the first dot of its file name. A dot in a folder's name does not count.
std::u16string_view WithoutExtensions(std::u16string_view path);

// Each of these takes the path of the backup, and gives PathTooLong when the companion's would not fit.
teERROR_CODE ErrorManageLibIF_MakeAddFileName(std::u16string_view path, PathSpan name);

// Writes CommData_PacketLog, which is read from the sensor first if `fetch` is set. A failure leaves no companion.
teERROR_CODE ErrorManageLibIF_WriteAddFile(std::u16string_view path, bool fetch);

// Appends CommData_PacketLogAtConnection and then the companion to the backup. The companion is removed whatever
// happens.
teERROR_CODE ErrorManageLibIF_AppendAddFile(std::u16string_view path);

teERROR_CODE ErrorManageLibIF_RemoveAddFile(std::u16string_view path);
