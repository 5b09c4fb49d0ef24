/*
 * Picks the picture that the view state points to and writes it as an image file, a bitmap or
 * both. The settled check comes first and decides which files are wanted, then the paths are
 * built, and only then is the picture looked up and saved. Pictures are passed as pointers into
 * the shared stores. A master image is first put together in the controller's work image, so it
 * has to be saved before that buffer is used again.
 */
#include "SharedSource/ControlLayer/CaptureApi.h"

#include <string>
#include <string_view>

#include "Common/Bytes.h"
#include "Common/StringUtility.h"
#include "SharedSource/ControlLayer/Commands/AdjustProcessers.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/Timestamp.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "SharedSource/DataIO/ZuFileLib/FileAccessWrapper.h"

namespace {

// Number 0 is the bare time, so 0 to 10 give eleven names for one second, the last ending in _10.
constexpr uint32_t kMaxNameNumber = 10;
constexpr size_t kNameNumberDigits = 2;

struct CaptureFile {
  bool wanted;
  std::u16string_view extension;
  PathBuffer path = {};
};

struct CaptureFiles {
  CaptureFile bitmap;
  CaptureFile image;
};

// A false result is no error: qtxCaptureExecute then treats both files as not wanted. The live
// checks concern only the live view, while an adjustment in progress holds back every view.
bool IsPictureSettled() {
  CorvaneImpl& controller = Controller();
  if (GUIData_ViewState.source == DisplaySource::LiveImage) {
    if (CommData_MonitorData.state.Current().byWaitForTrigger) return false;
    if (controller.state().Allows(StateSet::Run) && !GUIData_SystemInfo.running_image_display) return false;
  }
  return !controller.IsCurrent(controller.Command<AutoBrightnessAdjustProcesser>()) &&
         !controller.IsCurrent(controller.Command<AutoFocusProcesser>()) &&
         !controller.IsCurrent(controller.Command<AutoWhiteBalanceProcesser>());
}

// Both paths are filled, wanted or not, and share one name, so a bitmap and an image file of the
// same picture can be matched.
teERROR_CODE SetPaths(CaptureFiles& files, std::u16string_view folder, std::u16string name) {
  for (CaptureFile* file : {&files.bitmap, &files.image}) {
    // A folder that this cuts leaves no room for any name.
    StringUtility_CopyN(file->path, folder);
    if (!StringUtility_AppendPath(file->path, name + std::u16string(file->extension))) return teERROR_CODE::PathTooLong;
  }
  return teERROR_CODE::None;
}

// FileExists when one of the wanted files is there.
teERROR_CODE CheckPathsAreFree(const CaptureFiles& files) {
  for (const CaptureFile* file : {&files.bitmap, &files.image}) {
    if (!file->wanted) continue;
    ScopedFileSlot slot;
    // Opening for reading tests for the file without changing it. FileNotFound means free, and a
    // successful open and close means taken. Other errors are passed on, so that trouble with the
    // folder is not mistaken for a used name.
    teERROR_CODE code = slot.Open(TextOf(file->path), platform::OpenMode::Read);
    if (code == teERROR_CODE::FileNotFound) continue;
    if (Succeeded(code)) code = slot.Close();
    return Failed(code) ? code : teERROR_CODE::FileExists;
  }
  return teERROR_CODE::None;
}

Result SetPathsByTime(CaptureFiles& files, std::u16string_view folder) {
  std::u16string time;
  if (const Result result = Report(FormatTimestamp(time)); Failed(result)) return result;
  // The time is formatted once, so all the numbers belong to the same second. If both files are
  // wanted and only the bitmap of the bare time exists, both move on to number 1.
  for (uint32_t number = 0; number <= kMaxNameNumber; ++number) {
    teERROR_CODE code =
        SetPaths(files, folder, number == 0 ? time : time + u'_' + FormatDigits(kNameNumberDigits, number));
    if (Succeeded(code)) code = CheckPathsAreFree(files);
    // Only a taken name leads to the next number. Success ends the search, and so does an error
    // such as PathTooLong, which a longer name would not cure.
    if (code != teERROR_CODE::FileExists) return Report(code);
  }
  return Result::Refused;
}

// Black when the bank has no master image.
const tuIMAGE_SET* MasterImageOf(const tsBANK_SETTING_ALL* bank) {
  if (RecordError(!bank)) return nullptr;
  tuIMAGE_SET& image = Controller().WorkImage();
  // Clearing removes the previous use of the buffer and gives the black picture. The area must be
  // set even for that one, since qtxCaptureExecute takes a zero width or height for a missing
  // picture. It reads the area through the mono member, so both members have to share its place.
  Clear(image);
  image.sImageSetColor.sArea = kWholeImageArea;

  const tsMASTER_IMAGE& master = bank->sBankSettingCommon.sMasterImage;
  if (!master.byEnable) return &image;
  if (CommData_IsColorSensor()) {
    Copy(image.sImageSetColor.uColor, master.sMasterImageSet.uColor);
    Copy(image.sImageSetColor.uMono, master.sMasterImageSet.uMono);
  } else {
    Copy(image.sImageSetMono.uMono, master.sMasterImageSet.uMono);
  }
  return &image;
}

const tuIMAGE_SET* HistoryImage(int index) {
  // An index out of range, such as the default -1, falls back to the entry that the view shows.
  const bool chosen = index >= 0 && index < LOG_IMAGE_MAX_NUM;
  return FindHistoryImageSet(chosen ? index : GUIData_ViewState.history_index);
}

const tuIMAGE_SET* RegisteredImage(size_t index) {
  // The lookup has to come before the array access: a null info ends here, before the index is
  // used on CommData_RegisteredImages.
  const tsREGRESSION_INFO* info = GUIData_GetRegisteredImageInfo(index);
  return !info || RecordError(!info->byEnable) ? nullptr : &CommData_RegisteredImages[index].sImageSet;
}

// Null when the view shows none.
const tuIMAGE_SET* ImageInView(int history_index) {
  // The caller owns none of these pictures, and has to use them before their storage is filled
  // again.
  const tsVIEW_STATE& view = GUIData_ViewState;
  switch (view.source) {
    case DisplaySource::MasterImage: return MasterImageOf(&CommData_CurrentBank);
    case DisplaySource::CachedBankMaster: return MasterImageOf(GUIData_FindCachedBank(view.selected_bank));
    case DisplaySource::LiveImage: return &CommData_MonitorData.image.Current();
    case DisplaySource::HistoryImage: return HistoryImage(history_index);
    case DisplaySource::RegisteredImage: return RegisteredImage(view.registered_image_index);
    case DisplaySource::RegressionImage: return &GUIData_RegressionImage.sImageSet;
    default: RecordError(true); return nullptr;
  }
}

// The image file goes first, and its failure leaves the bitmap unwritten. If the bitmap fails, the
// image file already written stays.
teERROR_CODE Save(const tuIMAGE_SET& image, const CaptureFiles& files) {
  if (files.image.wanted) {
    const uint8_t camera_kind = SensorCameraKind();
    const teERROR_CODE code = CommDataFileLib_SaveImageFile(TextOf(files.image.path), image, camera_kind);
    if (Failed(code)) return code;
  }
  if (!files.bitmap.wanted) return teERROR_CODE::None;
  return CommDataFileLib_SaveBitmapFile(image, TextOf(files.bitmap.path), CommData_IsColorSensor());
}

}  // namespace

Result qtxCaptureExecute(bool image_file, bool bitmap, const char16_t* folder, const char16_t* name,
                         int16_t history_index) {
  if (RecordError(!folder)) return Result::InvalidArgument;
  // Tested before the folder is made, so this refusal leaves nothing on the disk.
  if (Controller().monitor().bank_settings_stale) return Report(teERROR_CODE::FileNotWritten);

  // Whatever else keeps the folder from being made shows when a file is opened in it.
  if (FileAccessWrapper_MakeDirectory(folder) == teERROR_CODE::DiskFull) return Report(teERROR_CODE::DiskFull);

  const bool settled = IsPictureSettled();
  CaptureFiles files = {.bitmap = {bitmap && settled, u".bmp"}, .image = {image_file && settled, u".zup"}};
  // A given name is not checked for existing files, unlike one made from the time. Since naming
  // precedes the test for wanted files, a path that is too long is reported even when nothing
  // would be written.
  const Result named = name ? Report(SetPaths(files, folder, name)) : SetPathsByTime(files, folder);
  if (Failed(named) || (!files.bitmap.wanted && !files.image.wanted)) return named;

  // An image without an area, such as the PC's before it has inspected anything, is no picture: it would make a file of
  // nothing and then fail on the bitmap.
  const tuIMAGE_SET* image = ImageInView(history_index);
  if (!image || image->sImageSetMono.sArea.wWidth == 0 || image->sImageSetMono.sArea.wHeight == 0) {
    return Result::NotAllowed;
  }
  return Report(Save(*image, files));
}
