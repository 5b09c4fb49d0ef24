// The end of the commands that pass a file's banks through CommData_CurrentBank on their way to the sensor.

#pragma once

#include "Common/ErrorDef.h"

// Reads the bank that the sensor runs into the data model, with its outlines, and ends the drawing control's edits.
teERROR_CODE ReadBankBack(int bank);
