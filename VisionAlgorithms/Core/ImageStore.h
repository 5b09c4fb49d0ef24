// The library's own copy of an image, with borders, in static storage.

#pragma once

#include <array>
#include <cstdint>

#include "VisionAlgorithms/Core/Dma.h"
#include "VisionAlgorithms/Core/RunImage.h"

// Holds no image at first. Too big for the stack. Every source must fit the frame.
template <typename Pixel>
class ImageStore {
 public:
  const FrameImage& view() const { return view_; }
  bool HasImage() const { return !IsEmpty(view_.rect); }
  void Forget() { view_ = {}; }

  // Takes the source's pixels and its place in the frame.
  void Load(const FrameImage& source) {
    Cover(source.rect);
    CopyShared(source);
  }

  // Covers the whole frame, and is black where the source does not.
  void LoadIntoFrame(const FrameImage& source) {
    pixels_.fill(0);
    Cover(kFrameRect);
    CopyShared(source);
  }

  // Takes the source with the correction, in pixels of the frame, undone.
  void LoadAligned(const FrameImage& source, const tsPOSITIONADJUSTPARAM& correction) {
    Cover(source.rect);
    if (!HasImage()) return;
    const auto resample = sizeof(Pixel) == 1 ? Geometry_ResampleImage8 : Geometry_ResampleImage16;
    resample(SimAlgo_CorrectionInImage(correction, source), view_.image, source.image);
  }

 private:
  static constexpr int kDmaChannel = 0;

  void Cover(const PixelRect& rect) {
    const tsSIZEW size = {static_cast<uint16_t>(rect.width), static_cast<uint16_t>(rect.height)};
    view_ = {{reinterpret_cast<uint8_t*>(pixels_.data())}, rect};
    ImageOp_SetInfo(view_.image, size, teWORK_POOL::Large, ImageOp_RowPad<Pixel>(rect.width));
  }

  void CopyShared(const FrameImage& source) {
    const PixelRect shared = Intersection(source.rect, view_.rect);
    if (IsEmpty(shared)) return;
    const auto bytes = [](int pixels) { return static_cast<uint32_t>(pixels * sizeof(Pixel)); };
    Dma_Transfer(kDmaChannel, tsDMA_ROWS_TRANSFER{.pSource = source.At<Pixel>(shared.left, shared.top),
                                                  .pDestination = view_.At<Pixel>(shared.left, shared.top),
                                                  .dwRowBytes = bytes(shared.width),
                                                  .dwRowCount = static_cast<uint32_t>(shared.height),
                                                  .dwSourceStride = bytes(ImageOp_Stride(source.image)),
                                                  .dwDestinationStride = bytes(ImageOp_Stride(view_.image))});
  }

  alignas(16) std::array<Pixel, ImageOp_ElementCount<Pixel>({IMAGE_WIDTH, IMAGE_HEIGHT})> pixels_;
  FrameImage view_;
};
