#include "SharedSource/ControlLayer/Accessors/TuningAccessors.h"

#include "SharedSource/ControlLayer/Accessors/ImagePlacement.h"
#include "SharedSource/ControlLayer/Accessors/Sources.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/TuningStores.h"

using namespace accessors;

void RegisteredImageAccessor::LoadData() {
  vsa_ = GUIData_ViewState.regression_active_vsa;
  picture_index_ = GUIData_ViewState.registered_image_index;
  master_thumbnail_ = nullptr;
  totals_ = {};
  newest_ = {};
  type_ = VsaType::None;
  thresholds_ = {};
  images_ = {};

  const tsBANK_LIST* bank = CommData_GetBankListEntry(RunningBankNumber());
  if (!bank) return;
  if (bank->byEnable) master_thumbnail_ = &bank->uThumbnailImage;
  if (IsVsaSlot(vsa_)) type_ = TypeOf(CurrentVsa(vsa_));
  if (IsTunable()) thresholds_ = ThresholdsOf(type_, CurrentVsa(vsa_).sOperationSetting);
  bytes_of_pixel_ = BytesOfPixel();

  if (processed_image_) return LoadProcessedImage();
  for (int index = 0; index < TAT_IMAGE_MAX; ++index) LoadRegisteredImage(index);
}

void RegisteredImageAccessor::LoadRegisteredImage(int index) {
  LoadPixels(index, CommData_RegisteredImages[index].sImageSet);
  const tsREGRESSION_INFO& info = GUIData_RegisteredImageInfo[index];
  if (!info.byEnable) return;
  if (index == 0) newest_ = info;

  Image& image = images_[index];
  const bool ok = info.byTuningState != TuningState::Ng;
  image.state = ok ? Judgement::Ok : Judgement::Ng;
  image.unregistered = info.byUnregist;
  LoadResult(image, CommData_RegisteredResults[index].sAttr);

  ++totals_.images;
  if (image.unregistered) {
    ++(ok ? totals_.unregistered_ok : totals_.unregistered_ng);
  } else {
    ++(ok ? totals_.ok : totals_.ng);
  }
  if (!CoversPictureArea(image.area)) totals_.lacks_picture_area = true;
}

void RegisteredImageAccessor::LoadProcessedImage() {
  picture_index_ = 0;
  LoadPixels(0, GUIData_RegressionImage.sImageSet);
  Image& image = images_[0];
  if (GUIData_RegressionInfo.byEnable) image.state = GUIData_RegressionInfo.byTuningState;
  LoadResult(image, GUIData_RegressionResult.sAttr);
  totals_.lacks_picture_area = !CoversPictureArea(image.area);
}

void RegisteredImageAccessor::LoadPixels(int index, const tuIMAGE_SET& source) {
  // The front end reads as many pixels as the area claims, so it must not see one that exceeds the planes.
  const bool fits = PlaceInFrame(source, placed_[index]);
  images_[index] = {
      .area = fits ? source.sImageSetColor.sArea : tsRECT_AREA{},
      .color_plane = CommData_IsColorSensor() ? &source.sImageSetColor.uColor : nullptr,
      .grey_plane = &GreyPlane(source),
  };
}

void RegisteredImageAccessor::LoadResult(Image& image, const tsVSA_RUNNING_INFO& result) {
  image.total_judge = result.byDetectOk;
  if (!IsVsaSlot(vsa_)) return;
  image.vsa_judge = result.asSensorResult[vsa_].byResult;
  if (IsTunable()) image.vsa_score = MeasuredValueOf(type_, result.asSensorResult[vsa_]);
}

const RegisteredImageAccessor::Image& RegisteredImageAccessor::Existing(uint16_t image,
                                                                        std::source_location where) const {
  RecordError(IsValidRegisteredImageIndex(image) && !IsValidIndex(image), where);
  return At(images_, image, where);
}

void RegressionResultAccessor::SetIndex(int16_t vsa) {
  if (RecordError(!IsVsaSlot(vsa))) return;
  index_ = vsa;
  valid_ = false;
}

void RegressionResultAccessor::LoadData() {
  const tsVSA_RUNNING_INFO& result = GUIData_RegressionResult.sAttr;
  const uint8_t type = TypeOf(CurrentVsa(index_));
  detect_time_ = result.dwDetectTime;
  found_ = CheckMeasuringVsa(type) ? ScoresOf(type, result.asSensorResult[index_]) : VsaScores{};
  if (type == VsaType::PositionAdjust || type == VsaType::Shape) found_.scores.fill(found_.scores.front());
  valid_ = true;
}
