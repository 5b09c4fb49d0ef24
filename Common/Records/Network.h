// Addresses, names and the records by which sensors are found. An IPv4 address is four bytes in dotted order.

#pragma once

#include <cstdint>

#include "Common/Records/Constants.h"

struct tsNETWORK_ADDR {
  uint8_t abyAddr[4];
};
static_assert(sizeof(tsNETWORK_ADDR) == 4);

struct tsMAC_ADDR {
  uint8_t abyAddr[6];
};
static_assert(sizeof(tsMAC_ADDR) == 6);

// A MAC address, split into the maker's prefix and the device's own part.
struct tsMAC_ADDRESS {
  uint8_t abyOui[3];
  uint8_t abyNicSpecific[3];
};
static_assert(sizeof(tsMAC_ADDRESS) == 6);

struct tsCONNECT_TARGET {
  tsNETWORK_ADDR sAddr;
  uint16_t wPortNo;
};
static_assert(sizeof(tsCONNECT_TARGET) == 6);

struct tsNET_SETTING {
  uint8_t abyIP[4];
  uint8_t abyMask[4];
  uint8_t abyGateway[4];
};
static_assert(sizeof(tsNET_SETTING) == 12);

// The front end's form of tsNETWORK_SETTING.
struct tsCAMERA_NETWORK_SETTING {
  int32_t bEnable;
  tsNET_SETTING sSetting;
  uint16_t wPortNo;
  uint8_t abyPadding[2];
};
static_assert(sizeof(tsCAMERA_NETWORK_SETTING) == 20);

// The network setting of a sensor, or of the PC's adapter.
struct tsNETWORK_SETTING {
  uint8_t byEnable;
  uint8_t abyIp[4];
  uint8_t abySubnetMask[4];
  uint8_t abyDefaultGateway[4];
  uint8_t byPadding;
  uint16_t wPortNo;
  uint8_t byEepReserved[NETWORK_RESERVED_LENGTH];
};
static_assert(sizeof(tsNETWORK_SETTING) == 32);

// The body of the datagram that gives the sensor with this MAC address a new setting.
struct tsNETWORK_SETTING_BROADCAST {
  tsMAC_ADDRESS sMacAddress;
  tsNETWORK_SETTING sNetwork;
  uint8_t abyNotSettingReserved[NETWORK_SETTING_BROADCAST_RESERVED_LENGTH];
};
static_assert(sizeof(tsNETWORK_SETTING_BROADCAST) == 54);

// The name that the user gave the sensor.
struct tsMACHINE_NAME {
  char16_t awcMachineName[MAX_MN_STR_LENGTH];
};
static_assert(sizeof(tsMACHINE_NAME) == 32);

struct tsMODEL_NAME {
  char acModelName[MAX_MODEL_STR_LENGTH];
  char acSOName[MAX_MODEL_STR_LENGTH];  // The special order's name.
};
static_assert(sizeof(tsMODEL_NAME) == 32);

// One sensor that answered a search or sent a BOOTP request.
struct tsCAMERA_SEARCH_RSP {
  tsMACHINE_NAME sMachineName;
  tsMODEL_NAME sModelName;
  uint8_t abyReserved[52];
  char acSerialNo[MAX_SN_STR_LENGTH];
  tsMAC_ADDRESS sMacAddress;
  tsNETWORK_SETTING sNetwork;
  uint8_t byFieldNetworkProtocol;  // FieldNetworkProtocol
  uint8_t byFtpEnable;
  uint8_t abyNotSettingReserved[CAMERA_SEARCH_RSP_RESERVED_LENGTH];
};
static_assert(sizeof(tsCAMERA_SEARCH_RSP) == 202);
