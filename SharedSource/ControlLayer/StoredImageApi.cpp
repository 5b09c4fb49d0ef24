/*
 * The functions here check their arguments first, and those that work on files then ask that no
 * command is running, before the stores of CommData and GUIData are touched. An image file is read
 * into the controller's work image and copied into a history entry only once it has proved good.
 * Checking and loading both put the outcome in `file_error`, but only loading also returns it as
 * its Result.
 */
#include "SharedSource/ControlLayer/StoredImageApi.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "Common/Bytes.h"
#include "Common/StringUtility.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/FileOutcomes.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Draw/DrawCoreThumbnail.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "SharedSource/DataIO/Model/TuningStores.h"

namespace {

// Compared as whole names and without regard to case: "con" and "Com1" are taken, while "com10" is
// not in the list and passes.
constexpr std::u16string_view kReservedNames[] = {
    u".",    u"..",   u"CON",  u"PRN",  u"AUX",  u"CLOCK$", u"NUL",  u"COM0", u"COM1",
    u"COM2", u"COM3", u"COM4", u"COM5", u"COM6", u"COM7",   u"COM8", u"COM9", u"LPT0",
    u"LPT1", u"LPT2", u"LPT3", u"LPT4", u"LPT5", u"LPT6",   u"LPT7", u"LPT8", u"LPT9",
};

bool IsThumbnailSource(uint32_t source) {
  return source == ToByte(DisplaySource::HistoryImage) || source == ToByte(DisplaySource::RegisteredImage);
}

// An index beyond the store names no image at all, which is another matter than an empty one.
Result CheckThumbnailImage(uint32_t source, size_t index) {
  // A registered image has its picture and its info record in two stores under the same index.
  // Both must exist, and the info record says whether the entry holds an image.
  if (source == ToByte(DisplaySource::RegisteredImage)) {
    const tsREGRESSION_INFO* info = GUIData_GetRegisteredImageInfo(index);
    if (!info || !CommData_GetRegisteredImage(index)) return Result::NotAllowed;
    return RecordError(!info->byEnable) ? Result::InvalidArgument : Result::Ok;
  }
  // The flag is read through the colour member for a mono sensor too, just as StoreWithoutResult
  // sets it.
  const tuLOGGED_IMAGE* entry = CommData_GetHistoryImage(index);
  if (!entry) return Result::NotAllowed;
  return RecordError(!entry->sLoggedImageColor.byEnable) ? Result::InvalidArgument : Result::Ok;
}

// Clears `image` before reading, so its old contents are gone even when the load fails. A load
// that succeeds but yields an area of no size counts as FileDamaged; any other code is passed on
// as it is.
teERROR_CODE ReadImageFile(std::u16string_view path, tuIMAGE_SET& image, std::span<char16_t> model_name) {
  Clear(image);
  const uint8_t camera_kind = SensorCameraKind();
  const teERROR_CODE code = CommDataFileLib_LoadImageFile(path, image, camera_kind, model_name, CommData_SystemInfo);
  return Succeeded(code) && !PlaneAreaOf(image.sImageSetColor.sArea) ? teERROR_CODE::FileDamaged : code;
}

// The picture goes into the member that fits the sensor, but the flags go through the colour
// member for both kinds.
void StoreWithoutResult(tuLOGGED_IMAGE& entry, const tuIMAGE_SET& image) {
  if (CommData_IsColorSensor()) {
    Copy(entry.sLoggedImageColor.sImageSetColor, image.sImageSetColor);
  } else {
    Copy(entry.sLoggedImageMono.sImageSetMono, image.sImageSetMono);
  }
  entry.sLoggedImageColor.byEnable = true;
  entry.sLoggedImageColor.byAttr = false;
  entry.sLoggedImageColor.wLogNo = 0;
}

}  // namespace

Result qtxSetRegressionImagePictureNumber(uint16_t index) {
  // Checked before the index is narrowed to a byte, where 256 would turn into 0 and choose the
  // first image.
  if (RecordError(!IsValidRegisteredImageIndex(index))) return Result::InvalidArgument;
  GUIData_ViewState.registered_image_index = static_cast<uint8_t>(index);
  return Result::Ok;
}

Result qtxMakeThumbnail(uint32_t source, int16_t index, uint16_t slot) {
  // The sign must be ruled out here, since the cast to size_t below would make a huge index of -1.
  // The upper end is left to CheckThumbnailImage, which answers NotAllowed.
  if (RecordError(index < 0 || slot >= kHistoryImageCount || !IsThumbnailSource(source))) {
    return Result::InvalidArgument;
  }
  if (const Result checked = CheckThumbnailImage(source, static_cast<size_t>(index)); Failed(checked)) return checked;
  DrawCore_MakeThumbnail(index, slot, static_cast<DisplaySource>(source));
  return Result::Ok;
}

Result qtxCheckImageFile(const char16_t* path, char16_t* model_name, int16_t capacity, uint32_t* file_error) {
  // Set before the arguments are checked, so that a call refused for another reason still leaves
  // None here.
  if (file_error) *file_error = static_cast<uint32_t>(FileErrorIndex::None);
  const auto name = ModelNameBuffer(model_name, capacity);
  if (RecordError(!path || !name || !file_error)) return Result::InvalidArgument;
  if (const Refusal refusal = RequireNoCommand()) return *refusal;

  const teERROR_CODE code = CommDataFileLib_CheckImageFile(path, *name);
  *file_error = static_cast<uint32_t>(MapFileErrorToIndex(code));
  ErrorManager::Push(code);
  return Result::Ok;
}

Result qtxLoadImageFile(const char16_t* path, int16_t history_index, char16_t* model_name, int16_t capacity,
                        uint32_t* file_error) {
  if (file_error) *file_error = static_cast<uint32_t>(FileErrorIndex::None);
  const auto name = ModelNameBuffer(model_name, capacity);
  if (RecordError(!path || history_index >= kHistoryImageCount || !name || !file_error)) return Result::InvalidArgument;
  if (const Refusal refusal = RequireNoCommand()) return *refusal;
  // Looked up before the file is read, so that a missing entry leaves the work image alone.
  tuLOGGED_IMAGE* entry = CommData_GetHistoryImage(history_index);
  if (!entry) return Result::NotAllowed;

  tuIMAGE_SET& image = Controller().WorkImage();
  const teERROR_CODE code = ReadImageFile(path, image, *name);
  *file_error = static_cast<uint32_t>(MapFileErrorToIndex(code));
  if (Succeeded(code)) StoreWithoutResult(*entry, image);
  DataChangeObserver_SetHistoryImageChanged(history_index);
  return Report(code);
}

Result qtxCheckFileName(const char16_t* name, uint32_t* usable) {
  // `usable` stays untouched when this fails; otherwise it gets 1 or 0, and the list alone
  // decides.
  if (RecordError(!name || !usable)) return Result::InvalidArgument;
  *usable = std::ranges::none_of(kReservedNames, [name](std::u16string_view reserved) {
    return StringUtility_CompareNoCase(name, reserved) == 0;
  });
  return Result::Ok;
}
