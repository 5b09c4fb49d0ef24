// The picture log, the simulator's log and the live image.

#pragma once

#include <array>
#include <cstdint>

#include "SharedSource/ControlLayer/Accessors/AccessorBase.h"
#include "SharedSource/ControlLayer/Accessors/LogSnapshots.h"
#include "SharedSource/DataIO/Model/ImageData.h"

// The result of one logged image.
template <accessors::ImageSource kSource>
class LoggedResultAccessor : public AccessorBase {
 public:
  // The history refuses an index out of range here, and keeps the last one; the simulator's log does so when it loads.
  void SetIndex(int16_t index) {
    if (RecordError(IsHistory() && (index < 0 || index >= kHistoryImageCount))) return;
    index_ = index;
    result_.valid = false;
  }

  bool GetValid() const { return Loaded(result_.valid); }
  int16_t GetIndex() const { return Loaded(index_); }
  int16_t GetImageNo() const { return Loaded(result_.image_number); }
  bool GetLackOfPicSizeFlg() const { return Loaded(result_.lacks_picture_area); }
  bool GetAttrState() const { return Loaded(result_.has_result); }
  bool GetWithoutAttr() const { return Loaded(result_.lacks_details); }
  bool GetVsaSettingNumMatched() const { return Loaded(result_.setting_matches); }
  int32_t GetTriggerNumber() const { return Loaded(result_.trigger_number); }
  int16_t GetProgramNumber() const { return Loaded(result_.bank_number); }
  const char16_t* GetBankName() const { return Loaded(result_.bank_name.data()); }
  uint8_t GetActiveVsaIndex() const { return Loaded(result_.active_vsa); }
  int32_t GetRunningTime() const { return Loaded(result_.running_time); }
  int32_t GetDetectTime() const { return Loaded(result_.detect_time); }
  int32_t GetTotalResult() const { return Loaded(result_.judgement); }
  bool GetEnableLightAdjust() const { return Loaded(result_.light_adjust); }

  bool GetValidVsa(int16_t vsa) const { return At(result_.vsas, vsa).type != VsaType::None; }
  int32_t GetVsaType(int16_t vsa) const { return At(result_.vsas, vsa).type; }
  const char16_t* GetVsaName(int16_t vsa) const {
    return Has(result_.vsas, vsa) ? result_.vsas[vsa].name.data() : nullptr;
  }
  int32_t GetEachResult(int16_t vsa) const { return At(result_.vsas, vsa).judgement; }
  uint16_t GetMatchingRate(int16_t vsa) const { return At(result_.vsas, vsa).value; }
  bool GetUpperThresholdState(int16_t vsa) const { return At(result_.vsas, vsa).thresholds.upper_enabled; }
  int32_t GetUpperThreshold(int16_t vsa) const { return At(result_.vsas, vsa).thresholds.upper; }
  int32_t GetLowerThreshold(int16_t vsa) const { return At(result_.vsas, vsa).thresholds.lower; }
  int32_t GetMaxUpperThreshold(int16_t vsa) const { return At(result_.vsas, vsa).thresholds.max_upper; }
  int32_t GetMinLowerThreshold(int16_t vsa) const { return Has(result_.vsas, vsa) ? accessors::kMinLowerThreshold : 0; }

 private:
  static constexpr bool IsHistory() { return kSource == accessors::ImageSource::History; }

  void LoadData() override {
    result_ = IsHistory() ? accessors::ReadHistoryResult(index_) : accessors::ReadSimulatorLogResult(index_);
  }

  int16_t index_ = -1;
  accessors::LoggedResult result_;
};

// One image, both as it was stored and "adjusted": at its place in the whole frame. Sizes are in pixels. The live
// image's exports say "Live" for "Logged". Too big for the stack.
template <accessors::ImageSource kSource>
class FullImageAccessor : public AccessorBase {
 public:
  // The index is checked when the image is loaded.
  void SetIndex(int16_t index) {
    index_ = index;
    image_.valid = false;
  }

  int16_t GetImageIndex() const { return Loaded(index_); }
  bool GetValid() const { return Loaded(image_.valid); }
  int16_t GetBytesOfPixel() const { return Loaded(image_.bytes_of_pixel); }
  int16_t GetBytesOfPixelMono() const { return Loaded(MONO_IMAGE_BYTES_OF_PIXEL); }
  int16_t GetAdjustWidth() const { return Loaded(IMAGE_WIDTH); }
  int16_t GetAdjustHeight() const { return Loaded(IMAGE_HEIGHT); }
  const void* GetAdjustImage() const { return Loaded(&image_.placed.uColor); }
  const void* GetAdjustImageMono() const { return Loaded(&image_.placed.uMono); }
  int16_t GetLoggedWidth() const { return Loaded(image_.width); }
  int16_t GetLoggedHeight() const { return Loaded(image_.height); }
  const void* GetLoggedImage() const { return Loaded(&image_.packed.uColor); }
  const void* GetLoggedImageMono() const { return Loaded(&image_.packed.uMono); }
  tsRECT_AREA GetLoggedArea() const { return Loaded(image_.area); }

 private:
  void LoadData() override { image_.Load(kSource, index_); }

  int16_t index_ = 0;
  accessors::FullImage image_;
};

using ImageBufferAccessor = LoggedResultAccessor<accessors::ImageSource::History>;
using SimulatorLogAccessor = LoggedResultAccessor<accessors::ImageSource::SimulatorLog>;
using LoggedImageAccessor = FullImageAccessor<accessors::ImageSource::History>;
using SimulatorLogImageAccessor = FullImageAccessor<accessors::ImageSource::SimulatorLog>;
using LiveImageAccessor = FullImageAccessor<accessors::ImageSource::Live>;

// The addresses of the history's thumbnails. These are the data model's own, and change when they are drawn again.
class ThumbnailBufferAccessor : public AccessorBase {
 public:
  int16_t GetBytesOfPixel() const { return Loaded(COLOR_IMAGE_BYTES_OF_PIXEL); }
  int16_t GetBytesOfPixelMono() const { return Loaded(MONO_IMAGE_BYTES_OF_PIXEL); }
  int16_t GetThumbnailWidth() const { return Loaded(kThumbnailWidth); }
  int16_t GetThumbnailHeight() const { return Loaded(kThumbnailHeight); }
  const void* GetThumbnailImage(int16_t index) const { return At(color_, index); }
  const void* GetThumbnailImageMono(int16_t index) const { return At(mono_, index); }

 private:
  void LoadData() override {
    for (int index = 0; index < kHistoryImageCount; ++index) {
      color_[index] = &HistoryThumbnails.color[index];
      mono_[index] = &HistoryThumbnails.mono[index];
    }
  }

  std::array<const void*, kHistoryImageCount> color_ = {};
  std::array<const void*, kHistoryImageCount> mono_ = {};
};
