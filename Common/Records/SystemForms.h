// The forms in which the front end hands over and reads back the system setting. They cross no wire and no file, and
// their texts have room for a terminator.

#pragma once

#include <cstdint>

#include "Common/Records/Constants.h"
#include "Common/Records/Enumerations.h"
#include "Common/Records/Network.h"

struct tsINPUT_SETTING {
  int32_t eTypes;  // InputType
  teIN_PATTERN eFuncs[MAX_IN_NUM];
  int32_t bSaveMaster;
};
static_assert(sizeof(tsINPUT_SETTING) == 32);

struct tsOUTPUT_SETTING {
  teOUTPUT_STYLES eStyle[MAX_OUT_NUM];
  int32_t eMode;  // OutputMode
  uint16_t wDelay;
  uint16_t wPulse;  // The one-shot time.
  uint16_t wExtLight;
  uint8_t abyPadding[2];
};
static_assert(sizeof(tsOUTPUT_SETTING) == 28);

// The sensor's access code.
struct tsSECURITY_SETTING {
  int32_t bPassword;
  char acPassword[MAX_PW_STR_LENGTH + 1];
  uint8_t abyPadding[3];
};
static_assert(sizeof(tsSECURITY_SETTING) == 16);

struct tsFTP_SETTING_CONNECTION {
  tsNETWORK_ADDR sAddr;
  uint16_t wPortNo;
  uint8_t abyPadding[2];
  int32_t bPassive;
  char16_t awcUserName[MAX_FTP_STR_LENGTH + 1];
  char16_t awcPassword[MAX_FTP_STR_LENGTH + 1];
};
static_assert(sizeof(tsFTP_SETTING_CONNECTION) == 80);

struct tsFTP_SETTING_TRANSFER {
  int32_t eTrigger;  // Up to kMaxFtpTrigger.
  int32_t bSubDir;
  uint16_t wMaxFileIndex;
  char16_t awcDirectory[MAX_FTP_STR_LENGTH + 1];
  char16_t awcFilePrefix[MAX_FTP_STR_LENGTH + 1];
  uint8_t abyPadding[2];
};
static_assert(sizeof(tsFTP_SETTING_TRANSFER) == 80);

struct tsFTP_SETTING {
  tsFTP_SETTING_CONNECTION sConnection;
  tsFTP_SETTING_TRANSFER sTransfer;
  int32_t bError;
  int32_t eImageFormat;
  int32_t bAppendResult;
};
static_assert(sizeof(tsFTP_SETTING) == 172);

// What restoring a backup would change on the sensor.
struct tsRECOVER_EXTEND_INFO {
  tsCAMERA_NETWORK_SETTING sCameraNetwork;
  int32_t eIoType;                    // IoType
  int32_t bError_Change_FieldNW_FTP;  // On an automatic connection: the field network or FTP changes.
  int32_t bReboot_Change_FieldNW;     // On a connection to a fixed target: the field network changes.
  int32_t bChange_FtpEnabled;
  int32_t bFtpEnabled;
  int32_t eFieldNwProtocol;  // FieldNetworkProtocol
};
static_assert(sizeof(tsRECOVER_EXTEND_INFO) == 44);
