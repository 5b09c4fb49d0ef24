#include "SharedSource/ControlLayer/Commands/TuningFileProcessers.h"

#include <utility>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/TunedVsa.h"
#include "SharedSource/ControlLayer/TuningBuffers.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "SharedSource/DataIO/ZuFileLib/FileAccessWrapper.h"

namespace {

// Takes the code with which the image was read.
teERROR_CODE CheckImageHead(teERROR_CODE code, const tuIMAGE_SET& image) {
  return Failed(code) || PlaneAreaOf(image.sImageSetColor.sArea) ? code : teERROR_CODE::FileDamaged;
}

}  // namespace

bool ImageFileProcesserBase::IsExpectedMessage(const NoticeMessage& message) const {
  return message.notice == Notice::CommandStep;
}

void ImageFileProcesserBase::Finish() {
  CheckCommandResult(release_());
  AsyncCommandProcesserBase::Finish();
}

void ImageFileProcesserBase::Reset() {
  release_();
  AsyncCommandProcesserBase::Reset();
}

void ZutFileReadProcesser::SetFile(uint8_t vsa, std::u16string_view path) {
  tool_ = {.vsa_type = TypeOfVsa(vsa), .bank = RunningBankNumber(), .tool = vsa};
  path_ = path;
}

Result ZutFileReadProcesser::Begin() {
  read_ = 0;
  TuningFileTool file_tool = {};
  teERROR_CODE code = CommDataFileLib_OpenZutFile(path_, {}, image_count_, file_tool);
  if (Succeeded(code) && file_tool != tool_) code = teERROR_CODE::TuningFileOfOtherVsa;
  if (!FinishIfFailed(code, Notice::ZutReadFailed)) PostStep();
  return Result::Ok;
}

Result ZutFileReadProcesser::Cancel() {
  ClearAllTuningData();
  FinishWith(Notice::ZutReadCancelled);
  return Result::Ok;
}

void ZutFileReadProcesser::OnMessage(const NoticeMessage&) {
  teERROR_CODE code = ReadImage();
  if (Succeeded(code)) {
    PostToMainWindow(Notice::ZutReadProgress, ++read_);
    if (read_ < image_count_) return PostStep();
    code = CommDataFileLib_CloseZutFileRead();
  }
  if (FinishIfFailed(code, Notice::ZutReadFailed)) return ClearRegisteredImages();

  StoreTuningCopies(tool_.tool);
  for (size_t i = 0; i < image_count_; ++i) StoreAreaTuningCopy(tool_.tool, i);
  FinishWith(Notice::ZutReadDone);
}

teERROR_CODE ZutFileReadProcesser::ReadImage() {
  tuIMAGE_SET& image = CommData_RegisteredImages[read_].sImageSet;
  tsREGRESSION_INFO info = {
      .byEnable = true, .byVsaNum = tool_.tool, .byVsaKind = tool_.vsa_type, .byBankNo = tool_.bank};
  tsTAT_TOOL_INFO_AREA block;
  const teERROR_CODE code =
      CheckImageHead(CommDataFileLib_ReadZutImage(read_, info.byTuningState, &block, &image), image);
  if (Failed(code)) return code;

  GUIData_RegisteredImageInfo[read_] = info;
  if (IsAreaVsa(tool_.vsa_type)) SetAreaTuningEntry(read_, info, block);
  DataChangeObserver_SetRegisteredImageChanged(read_);
  return code;
}

Result ZutFileWriteProcesser::Begin() {
  const tsREGRESSION_INFO& first = GUIData_RegisteredImageInfo.front();
  if (RecordError(!IsVsaSlot(first.byVsaNum))) return Result::NotAllowed;
  tool_ = {.vsa_type = first.byVsaKind, .bank = first.byBankNo, .tool = first.byVsaNum};
  step_ = Step::BeginImages;
  written_ = {};

  FileAccessWrapper_MakeDirectoryOf(path_);
  const Result result = CheckCommandResult(CommDataFileLib_CreateZutFile(path_));
  if (!Failed(result)) PostStep();
  return result;
}

void ZutFileWriteProcesser::OnMessage(const NoticeMessage&) {
  if (step_ == Step::Close) {
    const teERROR_CODE code = CommDataFileLib_CloseZutFile([this](std::u16string_view path) { return Verify(path); });
    if (!FinishIfFailed(code, Notice::ZutWriteFailed)) FinishWith(Notice::ZutWriteDone);
    return;
  }
  const bool begun = std::exchange(step_, Step::WriteImages) == Step::WriteImages;
  const teERROR_CODE code = begun ? WriteNextImage() : CommDataFileLib_BeginZutImages(tool_, SensorCameraKind());
  if (!FinishIfFailed(code, Notice::ZutWriteFailed)) PostStep();
}

teERROR_CODE ZutFileWriteProcesser::WriteNextImage() {
  const size_t index = written_.ok + written_.ng;
  if (index >= LeadingImageCount(GUIData_RegisteredImageInfo)) {
    step_ = Step::Close;
    return CommDataFileLib_EndZutImages();
  }

  const uint8_t tuning_state = GUIData_RegisteredImageInfo[index].byTuningState;
  const tsTAT_TOOL_INFO_AREA block = ToolBlockOf(TatAreaSet.sAreaSensorTAT[index]);
  const teERROR_CODE code = CommDataFileLib_WriteZutImage(IsAreaVsa(tool_.vsa_type) ? &block : nullptr,
                                                          CommData_RegisteredImages[index].sImageSet, tuning_state);
  if (Failed(code)) return code;
  written_.Add(tuning_state);
  PostToMainWindow(Notice::ZutWriteProgress, index + 1);
  return code;
}

teERROR_CODE ZutFileWriteProcesser::Verify(std::u16string_view temporary_path) const {
  TuningFileInfo read;
  const teERROR_CODE code = CommDataFileLib_ReadZutFileInfo(temporary_path, {}, read);
  return Failed(code) || (read.tool == tool_ && read.counts == written_) ? code : teERROR_CODE::FileNotWritten;
}

void ZumFileReadProcesser::SetFile(uint8_t target_vsa, std::u16string_view path) {
  path_ = path;
  SetTargetVsa(target_vsa);
}

Result ZumFileReadProcesser::SetTargetVsa(uint8_t vsa) {
  if (RecordError(vsa != kNoVsa && !IsTunableVsa(TypeOfVsa(vsa)))) return Result::NotAllowed;
  target_vsa_ = vsa;
  return Result::Ok;
}

Result ZumFileReadProcesser::Begin() {
  read_ = 0;
  tool_ = image_ = 0;
  const Result result = CheckCommandResult(CommDataFileLib_OpenZumFile(path_, {}, counts_, total_));
  if (Failed(result)) return result;
  ClearTuningData();
  PostStep();
  return Result::Ok;
}

Result ZumFileReadProcesser::Cancel() {
  OnCancelled();
  return Result::Ok;
}

void ZumFileReadProcesser::OnCancelled() {
  ClearTuningData();
  FinishWith(Notice::ZumReadCancelled);
}

void ZumFileReadProcesser::OnMessage(const NoticeMessage&) {
  if (read_ < total_ && FinishIfFailed(ReadImage(), Notice::ZumReadFailed)) return;
  if (read_ < total_) {
    PostToMainWindow(Notice::ZumReadProgress, read_, total_);
    return PostStep();
  }

  if (FinishIfFailed(CommDataFileLib_CloseZumFileRead(), Notice::ZumReadFailed)) return;
  if (target_vsa_ != kNoVsa) {
    Copy(CommData_RegisteredImages, GUIData_TuningImages[target_vsa_]);
    Copy(GUIData_RegisteredImageInfo, GUIData_TuningImageInfo[target_vsa_]);
    MarkRegisteredImagesChanged();
  }
  FinishWith(Notice::ZumReadDone, true);
}

void ZumFileReadProcesser::ClearTuningData() {
  Clear(GUIData_TuningImages);
  Clear(GUIData_TuningImageInfo);
  Clear(GUIData_TuningAreaInfo);
}

teERROR_CODE ZumFileReadProcesser::ReadImage() {
  for (; image_ >= counts_[tool_]; image_ = 0) ++tool_;
  tuIMAGE_SET& image = GUIData_TuningImages[tool_][image_].sImageSet;
  tsREGRESSION_INFO info = {};
  const teERROR_CODE code =
      CheckImageHead(CommDataFileLib_ReadZumImage(read_, GUIData_TuningAreaInfo[tool_][image_], &image, &info), image);
  if (Failed(code)) return code;
  GUIData_TuningImageInfo[tool_][image_++] = info;
  ++read_;
  return code;
}
