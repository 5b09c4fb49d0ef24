// The registered images and the image last processed on the PC, with their results.

#pragma once

#include <cstdint>
#include <source_location>

#include "SharedSource/ControlLayer/Accessors/AccessorBase.h"
#include "SharedSource/ControlLayer/Accessors/VsaValues.h"
#include "SharedSource/DataIO/Model/CommData.h"

// The "active" tool is the one being tuned. An "adjust image" is a copy at its place in the whole frame; the
// "registered" planes and the thumbnail lie in the data model. Too big for the stack.
class RegisteredImageAccessor : public AccessorBase {
 public:
  // Selects the image last processed on the PC, as the only image, in place of the registered ones.
  void SetTarget(bool processed_image) { processed_image_ = processed_image; }

  // Whether there is such an image. Records nothing.
  bool IsValidIndex(int16_t image) const { return image >= 0 && image < (processed_image_ ? 1 : totals_.images); }

  int16_t GetVsaIndex() const { return Loaded(vsa_); }
  int16_t GetPictureIndex() const { return Loaded(picture_index_); }
  bool GetMasterImageExist() const { return Loaded(master_thumbnail_ != nullptr); }
  const void* GetMasterThumbnail() const { return Loaded(master_thumbnail_); }

  int16_t GetMaxCount() const { return Loaded(TAT_IMAGE_MAX); }
  int16_t GetTotalCount() const { return Loaded(totals_.images); }
  int16_t GetCountOK() const { return Loaded(totals_.ok); }
  int16_t GetCountNG() const { return Loaded(totals_.ng); }
  int16_t GetCountUnregistOK() const { return Loaded(totals_.unregistered_ok); }
  int16_t GetCountUnregistNG() const { return Loaded(totals_.unregistered_ng); }
  // Whether any image lacks a part of what the running bank captures.
  bool GetDifferentSizeExist() const { return Loaded(totals_.lacks_picture_area); }

  // What the newest image was registered for.
  int16_t GetPreBankNo() const { return Loaded(newest_.byBankNo); }
  int16_t GetPreVsaIndex() const { return Loaded(newest_.byVsaNum); }
  int32_t GetPreVsaType() const { return Loaded(newest_.byVsaKind); }

  // The ends of the tool's scale, then its thresholds. Only shape and area tools have them.
  int32_t GetActiveVsaType() const { return Loaded(type_); }
  int32_t GetActiveVsaLowerThreshold() const { return Loaded(accessors::kMinLowerThreshold); }
  int32_t GetActiveVsaUpperThreshold() const { return Loaded(thresholds_.max_upper); }
  int32_t GetActiveVsaThreshold1() const { return Loaded(thresholds_.lower); }
  int32_t GetActiveVsaThreshold2() const { return Loaded(thresholds_.upper); }
  bool GetActiveVsaThreshold2State() const { return Loaded(thresholds_.upper_enabled); }

  // These record an error for a slot that holds no image. The state is the Judgement that the user gave a registered
  // image, but the TuningState of the processed one.
  int32_t GetState(uint16_t image) const { return Existing(image).state; }
  bool GetUnregistered(uint16_t image) const { return Existing(image).unregistered; }
  int32_t GetTotalJudge(uint16_t image) const { return Existing(image).total_judge; }
  int32_t GetActiveVsaJudge(uint16_t image) const { return Existing(image).vsa_judge; }
  int32_t GetActiveVsaScore(uint16_t image) const { return Existing(image).vsa_score; }

  int16_t GetBytesOfPixel() const { return Loaded(bytes_of_pixel_); }
  int16_t GetBytesOfPixelMono() const { return Loaded(MONO_IMAGE_BYTES_OF_PIXEL); }
  int16_t GetAdjustWidth() const { return Loaded(IMAGE_WIDTH); }
  int16_t GetAdjustHeight() const { return Loaded(IMAGE_HEIGHT); }
  const void* GetAdjustImage(uint16_t image) const { return Has(placed_, image) ? &placed_[image].uColor : nullptr; }
  const void* GetAdjustImageMono(uint16_t image) const { return Has(placed_, image) ? &placed_[image].uMono : nullptr; }
  uint16_t GetRegisteredWidth(int16_t image) const { return At(images_, image).area.wWidth / COORDINATESCALING; }
  uint16_t GetRegisteredHeight(int16_t image) const { return At(images_, image).area.wHeight / COORDINATESCALING; }
  const void* GetRegisteredImage(int16_t image) const { return At(images_, image).color_plane; }
  const void* GetRegisteredImageMono(int16_t image) const { return At(images_, image).grey_plane; }
  const tsRECT_AREA* GetRegisteredArea(int16_t image) const {
    return Has(images_, image) ? &images_[image].area : nullptr;
  }

 private:
  struct Image {
    tsRECT_AREA area;
    const tuCOLOR_IMAGE* color_plane;
    const tuMONO_IMAGE* grey_plane;
    uint8_t state;
    bool unregistered;
    uint8_t total_judge;
    uint8_t vsa_judge;
    uint16_t vsa_score;
  };

  struct Totals {
    int16_t images;
    int16_t ok;
    int16_t ng;
    int16_t unregistered_ok;
    int16_t unregistered_ng;
    bool lacks_picture_area;
  };

  void LoadData() override;
  void LoadRegisteredImage(int index);
  void LoadProcessedImage();
  void LoadPixels(int index, const tuIMAGE_SET& source);
  void LoadResult(Image& image, const tsVSA_RUNNING_INFO& result);
  bool IsTunable() const { return type_ == VsaType::Shape || IsAreaVsa(type_); }
  const Image& Existing(uint16_t image, std::source_location where = std::source_location::current()) const;

  bool processed_image_ = false;
  uint8_t vsa_ = kNoVsa;
  uint8_t picture_index_ = 0;
  const tuTHUMBNAIL_IMAGE* master_thumbnail_ = nullptr;
  Totals totals_ = {};
  tsREGRESSION_INFO newest_ = {};
  uint8_t type_ = VsaType::None;
  accessors::VsaThresholds thresholds_ = {};
  int16_t bytes_of_pixel_ = COLOR_IMAGE_BYTES_OF_PIXEL;
  PerRegisteredImage<Image> images_ = {};
  PerRegisteredImage<tsMASTER_IMAGE_SET> placed_ = {};
};

// One tool's scores on the image last processed on the PC.
class RegressionResultAccessor : public AccessorBase {
 public:
  // An index that names no tool is recorded and changes nothing.
  void SetIndex(int16_t vsa);

  int16_t GetVsaIndex() const { return Loaded(index_); }
  bool GetValid() const { return Loaded(valid_); }
  int32_t GetDetectTime() const { return Loaded(detect_time_); }
  int16_t GetDetectedCount() const { return Loaded(found_.detected_count); }
  // A position-adjust or shape tool gives its one score for every place.
  int32_t GetScore(uint16_t place) const { return At(found_.scores, place); }

 private:
  void LoadData() override;

  int16_t index_ = 0;
  bool valid_ = false;
  uint32_t detect_time_ = 0;
  accessors::VsaScores found_ = {};
};
