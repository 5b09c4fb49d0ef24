// Only one backup file can be open at a time, and opening another would take it away from a command in mid-work.

#pragma once

// Whether the current command reads or writes one.
bool IsBackupFileInUse();
