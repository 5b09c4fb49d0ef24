// The one code space of every failure that the library reports, with each code's level and group.

#pragma once

#include <cstdint>

// Codes below 129 come from the sensor in the status of a reply and are only passed on. Named here are those that the
// library raises or tells apart; the table behind GetErrorLevel knows the rest.
enum class teERROR_CODE : int32_t {
  None = 0,

  TriggerError = 65,

  InvalidStoredValue = 162,
  CompletionMissing = 163,
  CompletionListFull = 164,  // Also for notices to the main window that were lost for want of room.
  FocusIsFixed = 165,
  Internal = 166,
  InvalidNetworkParameter = 168,
  NetworkTaskBusy = 169,

  ViewSettingNotStored = 234,
  ConnectSettingNotStored = 235,
  SocketNotCreated = 240,
  SocketOptionFailed = 241,
  SimulatorNotCreated = 243,

  LocalTimeUnavailable = 291,

  FileNotPermitted = 355,
  FileNotFound = 356,
  FileOutOfMemory = 357,
  FileAccessDenied = 358,
  FileBusy = 359,
  FileExists = 360,
  FileNotAFolder = 361,
  DiskFull = 362,
  DiskReadOnly = 363,
  PathTooLong = 364,
  FileFailed = 370,
  NoFreeFileSlot = 371,

  ConnectFailed = 373,
  SocketNotBound = 374,
  SensorInUse = 375,
  LinkDropped = 380,
  SendFailed = 381,
  ReceiveFailed = 382,
  Harmless = 384,  // Counts as success.
  InvalidReply = 385,
  NotConnected = 386,
  ConnectionEnded = 387,
  NoLoggedImage = 389,
  RequestQueueFull = 390,
  SettingChangedDuringRead = 391,
  InvalidCommandArgument = 392,

  ArchiveNotWritten = 394,
  TuningFileNotRead = 395,
  ImageFileNotRead = 396,
  FileNotFitting = 402,
  FileNotWritten = 403,
  TuningFileOfOtherVsa = 404,
  SettingChangedDuringBackup = 405,
  UnknownSensorMode = 406,

  EchoUnavailable = 413,
  NoAnswer = 417,
  DatagramNotSent = 418,
  TimedOut = 419,
  Cancelled = 420,

  ProgramFileNotRead = 423,
  FileNeedsMuchNewerFirmware = 425,
  FileNeedsNewerFirmware = 426,
  FileDamaged = 427,
  FilePartMissing = 428,
  FileSettingVersionTooNew = 429,
  FileOfOtherModel = 430,
  FileNeedsNewerSpecialOrder = 432,
  FileNeedsSpecialOrder = 433,
  InvalidUpdateFile = 434,
  FileFormatUnsupported = 435,
  LinkBroken = 436,
  RestoredBankNotRegistered = 437,
  SimulatorRefusedSetting = 438,

  // The sensor's three ways of saying that its FTP test ran and failed.
  FtpTestFailed1 = 440,
  FtpTestFailed2 = 441,
  FtpTestFailed3 = 442,
};

constexpr bool Succeeded(teERROR_CODE code) { return code == teERROR_CODE::None || code == teERROR_CODE::Harmless; }
constexpr bool Failed(teERROR_CODE code) { return !Succeeded(code); }

// One level on one side, sensor or PC. Each group numbers its codes from 0 and has flag bits of its own.
enum class ErrorGroup { Pc1, Pc2, Pc3, Sensor4, Sensor5, Sensor6, Pc6, Pc7, Unknown };

// For a number that is no code, each function below records an error and gives Unknown, 0 or false.

ErrorGroup GetErrorGroup(teERROR_CODE code);

// From 1, the most serious, to 7.
uint8_t GetErrorLevel(teERROR_CODE code);

// The position of the code within its group.
uint32_t GetErrorIndex(teERROR_CODE code);

// Whether the sensor raises the code.
bool IsCameraError(teERROR_CODE code);

// Whether the code means that the link to the sensor is lost.
bool IsDisconnectionError(teERROR_CODE code);
