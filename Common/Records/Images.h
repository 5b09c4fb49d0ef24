// Image planes and the records that carry them. Rows run from top to bottom; colour pixels are RGB565. A colour sensor
// delivers a colour and a grey plane, a monochrome sensor only the grey one. Most of these are too big for the stack.

#pragma once

#include <cstdint>

#include "Common/Records/Constants.h"
#include "Common/Records/Geometry.h"

union tuCOLOR_IMAGE {
  uint8_t abyImageBuffer[COLOR_IMAGE_LENGTH];
  uint32_t adwImageBuffer[COLOR_IMAGE_LENGTH / 4];
  uint16_t awImageBuffer[COLOR_IMAGE_LENGTH / 2];  // The pixels.
};
static_assert(sizeof(tuCOLOR_IMAGE) == 153600);

// A grey plane; also a label map or a mask of the same size.
union tuMONO_IMAGE {
  uint8_t abyImageBuffer[MONO_IMAGE_LENGTH];  // The pixels.
  uint32_t adwImageBuffer[MONO_IMAGE_LENGTH / 4];
  uint16_t awImageBuffer[MONO_IMAGE_LENGTH / 2];
};
static_assert(sizeof(tuMONO_IMAGE) == 76800);

// The planes hold the pixels of sArea, row after row, so a smaller area uses only the start of each.
struct tsIMAGE_SET_COLOR {
  tsRECT_AREA sArea;
  tuCOLOR_IMAGE uColor;
  tuMONO_IMAGE uMono;
};
static_assert(sizeof(tsIMAGE_SET_COLOR) == 230408);

struct tsIMAGE_SET_MONO {
  tsRECT_AREA sArea;
  tuMONO_IMAGE uMono;
};
static_assert(sizeof(tsIMAGE_SET_MONO) == 76808);

// An image in the form of the sensor's CameraKind. A monochrome one travels and is stored in its shorter form.
union tuIMAGE_SET {
  tsIMAGE_SET_COLOR sImageSetColor;
  tsIMAGE_SET_MONO sImageSetMono;
};
static_assert(sizeof(tuIMAGE_SET) == 230408);

struct tsMASTER_IMAGE_SET {
  tuCOLOR_IMAGE uColor;  // All 0xFF on a monochrome sensor.
  tuMONO_IMAGE uMono;
};
static_assert(sizeof(tsMASTER_IMAGE_SET) == 230400);

// The image that a bank's tools are taught on.
struct tsMASTER_IMAGE {
  uint8_t byEnable;
  uint8_t abyPadding[3];
  tsMASTER_IMAGE_SET sMasterImageSet;
};
static_assert(sizeof(tsMASTER_IMAGE) == 230404);

// A registered image: one that is kept to tune the tools and to try them on.
struct tsREGRESSION_IMAGE {
  tuIMAGE_SET sImageSet;
  uint8_t abyNotSettingReserved[REGISTERED_IMAGE_RESERVED_LENGTH];
};
static_assert(sizeof(tsREGRESSION_IMAGE) == 230440);

union tuTHUMBNAIL_COLOR_IMAGE {
  uint8_t abyThumbnailImageBuffer[BANKTHUMBNAIL_COLOR_IMAGE_LENGTH];
  uint32_t adwThumbnailImageBuffer[BANKTHUMBNAIL_COLOR_IMAGE_LENGTH / 4];
  uint16_t awThumbnailImageBuffer[BANKTHUMBNAIL_COLOR_IMAGE_LENGTH / 2];  // The pixels.
};
static_assert(sizeof(tuTHUMBNAIL_COLOR_IMAGE) == 9600);

union tuTHUMBNAIL_MONO_IMAGE {
  uint8_t abyThumbnailImageBuffer[BANKTHUMBNAIL_MONO_IMAGE_LENGTH];  // The pixels.
  uint32_t adwThumbnailImageBuffer[BANKTHUMBNAIL_MONO_IMAGE_LENGTH / 4];
  uint16_t awThumbnailImageBuffer[BANKTHUMBNAIL_MONO_IMAGE_LENGTH / 2];
};
static_assert(sizeof(tuTHUMBNAIL_MONO_IMAGE) == 4800);

// A master image reduced to 80 x 60 pixels.
union tuTHUMBNAIL_IMAGE {
  tuTHUMBNAIL_COLOR_IMAGE uColor;
  tuTHUMBNAIL_MONO_IMAGE uMono;
};
static_assert(sizeof(tuTHUMBNAIL_IMAGE) == 9600);

// One bit per pixel.
struct ts1PIXELMAPTO1BITBINARYIMAGE {
  uint8_t abyBuff[COMPRESSIMAGE_1PIXEL1BIT_SIZE];
};
static_assert(sizeof(ts1PIXELMAPTO1BITBINARYIMAGE) == 9600);

// Two bits per pixel.
struct ts1PIXELMAPTO2BITBINARYIMAGE {
  uint8_t abyBuff[COMPRESSIMAGE_1PIXEL2BIT_SIZE];
};
static_assert(sizeof(ts1PIXELMAPTO2BITBINARYIMAGE) == 19200);

// One bit per block of 2 x 2 pixels: 160 x 120 blocks.
struct ts4PIXELMAPTO1BITBINARYIMAGE {
  uint8_t abyBuff[COMPRESSIMAGE_SHAPEERASER_SIZE];
};
static_assert(sizeof(ts4PIXELMAPTO1BITBINARYIMAGE) == 2400);

// One bit per block of 3 x 3 pixels: 107 x 80 blocks in one bit stream, at index 107 * row + column.
struct ts9PIXELMAPTO1BITBINARYIMAGE {
  uint8_t abyBuff[COMPRESSIMAGE_SHAPEINVALIDATER_SIZE];
};
static_assert(sizeof(ts9PIXELMAPTO1BITBINARYIMAGE) == 1070);

// The edges of the master image.
struct tsOUTLINE_INFO_BINARY {
  ts1PIXELMAPTO1BITBINARYIMAGE as1PixelMapTo1BitBinaryImage[3];  // By EdgeSensitivity.
};
static_assert(sizeof(tsOUTLINE_INFO_BINARY) == 28800);

// A plane that is lent to the vision algorithms. In memory only.
struct tsIMAGEIMPORTEXPORT {
  int32_t bExist;
  uint8_t* pbyTopAddress;
  tsSIZEW sSize;     // In 0.1 pixel.
  tsPOINTW sOffset;  // The centre, in 0.1 pixel.
};
static_assert(sizeof(void*) != 4 || sizeof(tsIMAGEIMPORTEXPORT) == 16);
