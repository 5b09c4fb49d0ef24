// The small records that frame the data of a sensor command.

#pragma once

#include <cstdint>

// The head of every block of data.
struct tsSTRUCT_SIZE {
  uint16_t wKind;  // teCOMM_DATA_ID
  uint16_t wElementNum;
  int32_t lLength;  // The size of one element in bytes.
};
static_assert(sizeof(tsSTRUCT_SIZE) == 8);

// One of the four parameter cells of a command frame. It is four bytes on every build, so it never holds a real
// pointer: a request carries its buffer beside the cells.
union tuOPTION {
  uint8_t abyCode[4];
  int16_t anCode[2];
  uint16_t awCode[2];
  uint32_t dwCode;
  uint32_t pfvArgBool;
  uint32_t pvCode;
};
static_assert(sizeof(tuOPTION) == 4);
