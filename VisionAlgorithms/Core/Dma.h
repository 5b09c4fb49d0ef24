// The sensor's three DMA channels. Here a transfer is a copy that has finished when Dma_Start returns.

#pragma once

#include <cstdint>

inline constexpr int kDmaChannelCount = 3;

enum class teDMA_MODE : uint32_t { Block = 0, Rows = 1 };
enum class teDMA_STATE : uint32_t { Idle = 0, Started = 1, Finished = 2 };

struct tsDMA_BLOCK_TRANSFER {
  const void* pSource;
  void* pDestination;
  uint32_t dwBytes;
};

struct tsDMA_ROWS_TRANSFER {
  const void* pSource;
  void* pDestination;
  uint32_t dwRowBytes;
  uint32_t dwRowCount;
  uint32_t dwSourceStride;       // In bytes.
  uint32_t dwDestinationStride;  // In bytes.
};

struct tsDMA_CHANNEL {
  teDMA_MODE eMode;
  teDMA_STATE eState;
  bool bDone;
  tsDMA_BLOCK_TRANSFER sBlock;
  tsDMA_ROWS_TRANSFER sRows;
};

tsDMA_CHANNEL& Dma_Channel(int channel);

// Performs the transfer that the channel's mode names, and leaves the channel finished and done.
void Dma_Start(int channel);

// A whole transfer: sets the channel up, starts it and leaves it idle again.
void Dma_Transfer(int channel, const tsDMA_BLOCK_TRANSFER& transfer);
void Dma_Transfer(int channel, const tsDMA_ROWS_TRANSFER& transfer);

// Makes every channel idle.
void Dma_Reset();
