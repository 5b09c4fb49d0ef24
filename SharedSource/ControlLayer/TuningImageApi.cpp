/*
 * Changes the list of registered images for the tool being tuned, and sends single images to the
 * sensor for inspection. A change runs in a fixed order: check everything, shift the parallel
 * lists, fill the new slot, report the images as changed, and last copy the list to the tool's own
 * store. The regression image has a store of its own, which an inspection fills and from which an
 * image can then be registered.
 */
#include "SharedSource/ControlLayer/TuningImageApi.h"

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/Commands/RegressionProcessers.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/TunedVsa.h"
#include "SharedSource/ControlLayer/TuningBuffers.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/DataIO/Model/TuningStores.h"

namespace {

// Compares plain numbers, so a source that is no DisplaySource at all simply matches nothing.
bool Is(uint32_t source, DisplaySource wanted) { return source == ToByte(wanted); }

bool IsCameraSource(uint32_t source) {
  return Is(source, DisplaySource::LiveImage) || Is(source, DisplaySource::HistoryImage);
}

bool IsBadHistoryIndex(uint32_t source, int16_t index) {
  // For any other source the index is ignored, whatever its value.
  return Is(source, DisplaySource::HistoryImage) && (index < 0 || index >= kHistoryImageCount);
}

// The index must have passed IsBadHistoryIndex. For a history image only the union member that
// fits the sensor, colour or mono, is written.
void CopyCameraImage(uint32_t source, int16_t index, tuIMAGE_SET& target) {
  if (Is(source, DisplaySource::LiveImage)) {
    Copy(target, CommData_MonitorData.image.Current());
  } else if (CommData_IsColorSensor()) {
    Copy(target.sImageSetColor, CommData_HistoryImages[index].sLoggedImageColor.sImageSetColor);
  } else {
    Copy(target.sImageSetMono, CommData_HistoryImages[index].sLoggedImageMono.sImageSetMono);
  }
}

// A source that holds no image is shown black, and so that is what is registered.
void CropOrBlank(tsREGRESSION_IMAGE& image) {
  tsRECT_AREA& area = image.sImageSet.sImageSetColor.sArea;
  if (!PlaneAreaOf(area)) {
    // The clear wipes the area too, so the whole image area is set after it. Without an area
    // CropToBankPicture would refuse the image.
    Clear(image);
    area = kWholeImageArea;
  }
  CropToBankPicture(image);
}

}  // namespace

Result qtxAddRegisteredImage(uint32_t judgement, uint32_t source, int16_t index) {
  const bool from_regression = Is(source, DisplaySource::RegressionImage);
  if (RecordError(judgement != ImageJudgement::Ok && judgement != ImageJudgement::Ng)) return Result::InvalidArgument;
  if (RecordError(!from_regression && !IsCameraSource(source))) return Result::InvalidArgument;
  if (RecordError(IsBadHistoryIndex(source, index))) return Result::InvalidArgument;
  if (const auto refusal = RequireNoCommand()) return *refusal;
  // The last slot is in use only when the list is full, and the insert below would then push out
  // the oldest image.
  if (RecordError(GUIData_RegisteredImageInfo.back().byEnable)) return Result::NotAllowed;

  InsertRegisteredImage(TunedVsa());
  tsREGRESSION_IMAGE& image = CommData_RegisteredImages.front();
  if (from_regression) {
    // Crops the store itself and not just the copy, so the regression image and the registered one
    // stay the same.
    CropOrBlank(GUIData_RegressionImage);
    Copy(image, GUIData_RegressionImage);
  } else {
    CopyCameraImage(source, index, image.sImageSet);
    CropOrBlank(image);
  }

  tsREGRESSION_INFO& info = GUIData_RegisteredImageInfo.front();
  info.byEnable = true;
  info.byTuningState = judgement == ImageJudgement::Ok ? TuningState::Ok : TuningState::Ng;
  AssignImageToVsa(info, TunedVsa());
  // All images are reported, since the insert has moved every earlier one up by a place.
  MarkRegisteredImagesChanged();
  // Must come last, because it copies the image and its info as they stand now.
  StoreTuningCopies(TunedVsa());
  return Result::Ok;
}

Result qtxDeleteRegisteredImage(int16_t index) {
  if (RecordError(!IsValidRegisteredImageIndex(index))) return Result::InvalidArgument;
  if (const auto refusal = RequireNoCommand()) return *refusal;
  // Later images move down by one, so an index that a caller still holds beyond this one now means
  // the next image.
  DeleteRegisteredImage(index, TunedVsa());
  MarkRegisteredImagesChanged();
  StoreTuningCopies(TunedVsa());
  return Result::Ok;
}

Result qtxClearTuningBuffer(bool all, int16_t vsa) {
  if (const auto refusal = RequireNoCommand()) return *refusal;
  if (all) {
    ClearAllTuningData();
  } else {
    // The shared list is emptied whichever tool is named; vsa only chooses whose copy goes with
    // it.
    ClearRegisteredImages();
    ClearTuningCopies(vsa);
  }
  return Result::Ok;
}

Result qtxGetImageProcessingResult(uint32_t source, int16_t index) {
  if (RecordError(IsBadHistoryIndex(source, index))) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::BaseOrTuning)) return *refusal;
  // The store holds the image on show, which a refused call leaves alone.
  if (RecordError(!IsCameraSource(source))) return Result::InvalidArgument;
  // The copy below fills just the image set, so the clear keeps results of an earlier image from
  // staying beside the new one.
  Clear(GUIData_RegressionImage);
  CopyCameraImage(source, index, GUIData_RegressionImage.sImageSet);

  if (const Result result = Controller().ChangeState(OperationState::Base); Failed(result)) return result;
  return Controller().StartAsyncProcess(Controller().Command<GetImageProcessingResultProcesser>());
}
