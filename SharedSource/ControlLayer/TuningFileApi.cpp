/*
 * Checks requests to save, load or describe files of registered images, and passes the longer jobs
 * on as commands. Writing a tuning file and reading either kind run as commands that the
 * controller starts, while a program file is written within the call itself. Tuning files are
 * sized and checked against the shared list, but program files are built from the copies that each
 * tool keeps, so an image must have been stored there to be saved. Arguments are checked first and
 * the controller's state after that, and data is dropped only when both have passed.
 */
#include "SharedSource/ControlLayer/TuningFileApi.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>

#include "Common/Bytes.h"
#include "Common/StringUtility.h"
#include "SharedSource/ControlLayer/Commands/TuningFileProcessers.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/FileOutcomes.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/TunedVsa.h"
#include "SharedSource/ControlLayer/TuningBuffers.h"
#include "SharedSource/DataIO/Model/TuningStores.h"

namespace {

Refusal RequirePath(const char16_t* path) {
  // The length is counted in UTF-16 units without the terminator, and a path of exactly
  // kMaxPathLength units still passes.
  if (RecordError(!path)) return Result::InvalidArgument;
  if (RecordError(std::u16string_view(path).size() > kMaxPathLength)) return Report(teERROR_CODE::PathTooLong);
  return std::nullopt;
}

bool Covers(const tsRECT_AREA& outer, const tsRECT_AREA& inner) {
  const auto covers = [](int outer_center, int outer_size, int inner_center, int inner_size) {
    // The areas are given by centre and size, and the room is how far the centres may lie apart.
    // With S for COORDINATESCALING, sizes of 11 S and 7 S leave 5 S - 3 S = 2 S. An inner area
    // that is clearly larger makes the room negative, which no distance can meet.
    const int room = (outer_size - COORDINATESCALING) / 2 - (inner_size - COORDINATESCALING) / 2;
    return std::abs(outer_center - inner_center) <= room;
  };
  return covers(outer.wCx, outer.wWidth, inner.wCx, inner.wWidth) &&
         covers(outer.wCy, outer.wHeight, inner.wCy, inner.wHeight);
}

ImagesPerVsa CountTuningCopies() {
  ImagesPerVsa counts;
  // Each tool counts up to its first free slot, so WriteProgramFile can take images 0 to count - 1
  // without looking for gaps.
  std::ranges::transform(GUIData_TuningImageInfo, counts.begin(), LeadingImageCount);
  return counts;
}

std::u16string ProgramFileName(uint8_t bank) {
  // Bank 7 gives PROG07.zum and bank 12 gives PROG12.zum. The digits are ASCII, so they can be
  // widened one by one.
  const std::string digits = (bank < 10 ? "0" : "") + std::to_string(bank);
  return u"PROG" + std::u16string(digits.begin(), digits.end()) + u".zum";
}

// A failure abandons the file.
teERROR_CODE WriteProgramFile(std::u16string_view path, const ImagesPerVsa& counts) {
  if (const teERROR_CODE code = CommDataFileLib_CreateZumFile(path, counts); Failed(code)) return code;
  ProgramFileCounts written;
  // Numbers the images through the whole file and does not start again for each tool: with counts
  // of 2, 0 and 3, tool 0 gets entries 0 and 1, and tool 2 gets entries 2 to 4.
  size_t entry = 0;
  for (uint8_t tool = 0; tool < counts.size(); ++tool) {
    for (size_t i = 0; i < counts[tool]; ++i) {
      // A reference, so the tool number is also set in the stored copy and not just in the file.
      tsREGRESSION_INFO& info = GUIData_TuningImageInfo[tool][i];
      info.byVsaNum = tool;
      const teERROR_CODE code = CommDataFileLib_WriteZumImage(
          GUIData_TuningAreaInfo[tool][i], GUIData_TuningImages[tool][i].sImageSet, info, TypeOfVsa(tool), entry++);
      if (Failed(code)) return code;
      written[tool].Add(info.byTuningState);
    }
  }
  // The file is read back under its temporary name before the close completes. Its OK and NG
  // counts must match, tool by tool, what was written above; otherwise the save ends as
  // FileNotWritten.
  return CommDataFileLib_CloseZumFile([&](std::u16string_view temporary_path) {
    ProgramFileCounts read;
    const teERROR_CODE code = CommDataFileLib_ReadZumFileInfo(temporary_path, {}, read);
    return Failed(code) || read == written ? code : teERROR_CODE::FileNotWritten;
  });
}

}  // namespace

Result qtxGetSaveRegisteredImageInfo(uint32_t* size_kib) {
  if (RecordError(!size_kib)) return Result::InvalidArgument;
  // The size depends on the type of the tool, so there has to be one, but an empty list is
  // accepted.
  if (RecordError(!IsVsaSlot(TunedVsa()))) return Result::NotAllowed;
  *size_kib = ToKibibytes(CommDataFileLib_GetZutFileSize(TypeOfVsa(TunedVsa()), SensorCameraKind(),
                                                         LeadingImageCount(GUIData_RegisteredImageInfo)));
  return Result::Ok;
}

Result qtxGetRegisteredImageFileInfo(const char16_t* path, tsREGISTERED_IMAGE_FILE_INFO* info) {
  if (RecordError(!path || !info)) return Result::InvalidArgument;
  Clear(*info);
  TuningFileInfo file;
  const teERROR_CODE code = CommDataFileLib_ReadZutFileInfo(path, info->awcModelName, file);
  if (Failed(code)) {
    // Drops whatever part of the name was read before the failure, so that only eErr tells the
    // caller anything.
    Clear(info->awcModelName);
    info->eErr = static_cast<int32_t>(MapFileErrorToIndex(code));
    return Result::Ok;
  }
  info->nOK = file.counts.ok;
  info->nNG = file.counts.ng;
  info->eKind = static_cast<teVSA_TYPE>(file.tool.vsa_type);
  info->byBankNo = file.tool.bank;
  info->byToolNo = file.tool.tool;
  // Set only when the file's area leaves part of the bank's picture area uncovered; a larger area
  // that takes it in does not count as different.
  info->bDifferentSizeExist = !Covers(file.area, BankPictureArea());
  return Result::Ok;
}

Result qtxSaveRegisteredImage(const char16_t* path) {
  if (const auto refusal = RequirePath(path)) return *refusal;
  // Looking at slot 0 is enough, because the list is packed from the front.
  if (RecordError(!GUIData_RegisteredImageInfo.front().byEnable)) return Result::NotAllowed;
  if (const auto refusal = RequireNoCommand()) return *refusal;
  auto& command = Controller().Command<ZutFileWriteProcesser>();
  command.SetFile(path);
  return Controller().StartAsyncProcess(command);
}

Result qtxLoadRegisteredImageFile(const char16_t* path) {
  if (const auto refusal = RequirePath(path)) return *refusal;
  if (const auto refusal = RequireNoCommand()) return *refusal;
  if (RecordError(TypeOfVsa(TunedVsa()) == VsaType::None)) return Result::NotAllowed;
  // Comes after all the checks, so that a refused call keeps the images. From here on they are
  // gone, even if the command then fails to start.
  ClearAllTuningData();
  auto& command = Controller().Command<ZutFileReadProcesser>();
  command.SetFile(TunedVsa(), path);
  return Controller().StartAsyncProcess(command);
}

Result qtxCancelLoadRegisteredImageFile() {
  return Controller().CancelAsyncProcess(Controller().Command<ZutFileReadProcesser>());
}

Result qtxGetSaveZumRegisteredImageInfo(uint32_t* size_kib, char16_t* file_name, int16_t capacity) {
  // A capacity below 1 is refused before the span is built, where a negative number would turn
  // into a huge size.
  if (RecordError(!size_kib || !file_name || capacity < 1)) return Result::InvalidArgument;
  StringUtility_CopyN(std::span(file_name, capacity), ProgramFileName(RunningBankNumber()));
  *size_kib = ToKibibytes(CommDataFileLib_GetZumFileSize(SensorCameraKind(), CountTuningCopies()));
  return Result::Ok;
}

Result qtxGetZumRegisteredImageFileInfo(const char16_t* path, uint16_t* ok_counts, uint16_t* ng_counts,
                                        char16_t* model_name, int16_t capacity, int32_t* detail) {
  // Set before the arguments are checked, so that a refused call does not leave an old value
  // there.
  if (detail) *detail = 0;
  const auto name = ModelNameBuffer(model_name, capacity);
  if (RecordError(!path || !ok_counts || !ng_counts || !detail || !name)) return Result::InvalidArgument;

  ProgramFileCounts counts;
  const teERROR_CODE code = CommDataFileLib_ReadZumFileInfo(path, *name, counts);
  *detail = static_cast<int32_t>(MapFileErrorToIndex(code));
  // A file that fails part way may have filled some of the counts; the caller then gets zeros for
  // all tools.
  if (!ErrorManager::Push(code)) counts = {};
  std::ranges::transform(counts, ok_counts, &TuningImageCounts::ok);
  std::ranges::transform(counts, ng_counts, &TuningImageCounts::ng);
  return Result::Ok;
}

Result qtxSaveZumRegisteredImage(const char16_t* path) {
  if (RecordError(!path)) return Result::InvalidArgument;
  // Half of the images are missing then, and the file might be the very one that they come from.
  if (RecordError(Controller().IsCurrent(Controller().Command<ZumFileReadProcesser>()))) return Result::NotAllowed;
  const ImagesPerVsa counts = CountTuningCopies();
  // One image in one tool is enough to save; only zero counts throughout are refused.
  if (RecordError(counts == ImagesPerVsa{})) return Result::NotAllowed;
  return Report(WriteProgramFile(path, counts));
}

Result qtxLoadZumFile(const char16_t* path) {
  if (RecordError(!path)) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::BaseOrTuning)) return *refusal;
  auto& command = Controller().Command<ZumFileReadProcesser>();
  // Unlike the load of a tuning file, nothing is cleared here: the images must outlast a file that
  // cannot be opened, so replacing them is left to the command.
  command.SetFile(TunedVsa(), path);
  return Controller().StartAsyncProcessIn(OperationState::Base, command);
}

Result qtxCancelLoadZumFile() { return Controller().CancelAsyncProcess(Controller().Command<ZumFileReadProcesser>()); }
