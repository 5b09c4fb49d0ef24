// The sensor's event and packet logs, and the time stamp of our own log.

#pragma once

#include <cstdint>

#include "Common/Records/Constants.h"

// One of the SYSTEM_LOG_MAX_NUM entries of the event log.
struct tsVISIONSENSOR_SYSTEM_LOG {
  uint8_t byEventCode;
  uint8_t byLogCode;
  uint16_t wInfo;
  uint32_t dwRunningTimer;
};
static_assert(sizeof(tsVISIONSENSOR_SYSTEM_LOG) == 8);

// A log that only the sensor understands; the library passes it on.
struct tsVISIONSENSOR_SYSTEM_LOG_NEW {
  uint8_t abyVisionsensorSystemLog[MAX_VISIONSENSOR_SYSTEM_LOG_BYTENUM];
};
static_assert(sizeof(tsVISIONSENSOR_SYSTEM_LOG_NEW) == 2048);

// The record head of the pcap capture format.
struct tsPCAP_PACKET_HEADER {
  uint32_t dwSeconds;
  uint32_t dwMicroseconds;
  uint32_t dwCaplen;  // The bytes captured.
  uint32_t dwLen;     // The packet's whole length.
};
static_assert(sizeof(tsPCAP_PACKET_HEADER) == 16);

struct tsVISIONSENSOR_COMM_PACKET {
  tsPCAP_PACKET_HEADER sPcapPacketHeader;
  uint8_t abyPacketData[VISIONSENSOR_COMM_PACKET_DATASIZE];
};
static_assert(sizeof(tsVISIONSENSOR_COMM_PACKET) == 80);

struct tsVISIONSENSOR_PACKET_LOG {
  tsVISIONSENSOR_COMM_PACKET sVisionsensorCommPacket[MAX_VISIONSENSOR_COMM_PACKET_LOG_NUM];
};
static_assert(sizeof(tsVISIONSENSOR_PACKET_LOG) == 327680);

struct tsRTC_TIME {
  uint8_t byYear;   // Since 2000.
  uint8_t byMonth;  // From 1.
  uint8_t byDay;
  uint8_t byHounr;
  uint8_t byMinute;
  uint8_t bySecond;
};
static_assert(sizeof(tsRTC_TIME) == 6);
