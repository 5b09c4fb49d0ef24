/*
 * Performs DMA transfers as plain memory copies with a channel's bookkeeping around them.
 * Dma_Transfer stores its descriptor in the static channel table, then Run sets the mode, starts
 * the copy and idles the channel again, so bDone can be seen set only after a direct Dma_Start.
 */
#include "VisionAlgorithms/Core/Dma.h"

#include <array>
#include <cstring>

namespace {

std::array<tsDMA_CHANNEL, kDmaChannelCount> channels;

void MakeIdle(tsDMA_CHANNEL& channel) {
  channel.eState = teDMA_STATE::Idle;
  channel.bDone = false;
}

void Run(int channel, teDMA_MODE mode) {
  channels[channel].eMode = mode;
  channels[channel].eState = teDMA_STATE::Started;
  Dma_Start(channel);
  MakeIdle(channels[channel]);
}

void CopyRows(const tsDMA_ROWS_TRANSFER& rows) {
  for (size_t row = 0; row < rows.dwRowCount; ++row) {
    // Strides and row length are separate byte counts, so a gap between two destination rows is
    // left untouched.
    std::memmove(static_cast<uint8_t*>(rows.pDestination) + row * rows.dwDestinationStride,
                 static_cast<const uint8_t*>(rows.pSource) + row * rows.dwSourceStride, rows.dwRowBytes);
  }
}

}  // namespace

tsDMA_CHANNEL& Dma_Channel(int channel) { return channels[channel]; }

void Dma_Start(int channel) {
  tsDMA_CHANNEL& state = channels[channel];
  if (state.eMode == teDMA_MODE::Rows) {
    CopyRows(state.sRows);
  } else if (state.sBlock.dwBytes != 0) {
    // memmove allows the two blocks to overlap.
    std::memmove(state.sBlock.pDestination, state.sBlock.pSource, state.sBlock.dwBytes);
  }
  state.eState = teDMA_STATE::Finished;
  state.bDone = true;
}

void Dma_Transfer(int channel, const tsDMA_BLOCK_TRANSFER& transfer) {
  channels[channel].sBlock = transfer;
  Run(channel, teDMA_MODE::Block);
}

void Dma_Transfer(int channel, const tsDMA_ROWS_TRANSFER& transfer) {
  channels[channel].sRows = transfer;
  Run(channel, teDMA_MODE::Rows);
}

void Dma_Reset() {
  for (tsDMA_CHANNEL& channel : channels) MakeIdle(channel);
}
