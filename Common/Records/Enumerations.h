// The enumerations of the shared records. The front end passes them as 32-bit values; the sensor's records keep them
// in a byte or a word.

#pragma once

#include <cstdint>

// Values 5 to 7 are valid in a record, but name no tool that the library can set up.
enum class teVSA_TYPE : int32_t {
  None = 0,
  PositionAdjust = 1,
  Shape = 2,
  ColorArea = 3,
  MonoArea = 4,
  Count = 8,
};

// The function of an input. Input 0 is always the trigger, in one of its two forms; the others take any of the rest.
// What the numbered ones do is up to the sensor.
enum class teIN_PATTERN : int32_t {
  Unused = 0,
  Trigger1 = 1,
  Trigger2 = 2,
  Control1 = 3,
  Control2 = 4,
  BankBit0 = 5,
  BankBit1 = 6,
  BankBit2 = 7,
  BankBit3 = 8,
  BankBit4 = 9,
};

// The function of an output. The values are those of the LogicSource that it follows; those without a name here are the
// sensor's own signals, which the library passes through.
enum class teOUT_PATTERN : int32_t {
  Unused = 0,
  PositionAdjust = 4,
  FirstTool = 6,
  LastTool = 21,
  FirstExtended = 22,  // From here on, an output needs a sensor that has logic outputs.
  AllOk = 24,
  AnyOk = 25,
  AnyNg = 26,
  Logic1 = 27,
  Logic2 = 28,
  Logic3 = 29,
  Logic4 = 30,
};

enum class teOUTPUT_STYLES : int32_t {
  NormallyOpen = 0,
  NormallyClosed = 1,
};

// How a source feeds a logic output.
enum class teLOGIC_ASSIGNS : int32_t {
  Unused = 0,
  Direct = 1,
  Inverted = 2,
};

// What a block of data holds.
enum class teCOMM_DATA_ID : int32_t {
  MonitorVersion = 0,
  SensorVersion = 1,
  SensorState = 2,
  ImageSet = 3,
  RunningInfo = 4,
  Summary = 5,
  Histogram = 6,
  OutlineInfo = 7,
  OutlineInfoBinary = 8,
  BankList = 9,
  BankSetting = 10,
  SystemSetting = 12,
  NetworkSetting = 13,
  SystemLog = 14,
  LoggedImage = 15,
  RegisteredImage = 16,
  RegStatus = 17,
  RegisteredResult = 18,
  AutoFocusResult = 20,
  PacketLog = 21,
  SystemLogNew = 22,
  ShapeTuningTable = 23,
  None = 24,
};

// The records that the monitoring cycle can ask for. Each value is the number of the kind's bit in a MonitorMask.
enum class teMONITOR_KIND : int32_t {
  Image = 0,
  State = 1,
  RunningInfo = 2,
  Summary = 3,
  Histogram = 4,
};
