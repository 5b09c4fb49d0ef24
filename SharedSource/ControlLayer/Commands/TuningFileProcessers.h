// The commands that read and write the files of registered images. Each moves one image per CommandStep notice, so that
// the window stays alive.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"

class ImageFileProcesserBase : public AsyncCommandProcesserBase {
 protected:
  // `release` closes or abandons the command's kind of file, and succeeds when none is open.
  explicit ImageFileProcesserBase(teERROR_CODE (*release)()) : release_(release) {}

  std::u16string path_;

 private:
  bool IsExpectedMessage(const NoticeMessage& message) const final;
  void Finish() final;
  void Reset() final;

  teERROR_CODE (*const release_)();
};

// Fills the list, which must be empty, and the tool's copy of it from a tuning file.
class ZutFileReadProcesser final : public ImageFileProcesserBase {
 public:
  ZutFileReadProcesser() : ImageFileProcesserBase(CommDataFileLib_CloseZutFileRead) {}

  void SetFile(uint8_t vsa, std::u16string_view path);

 private:
  Result Begin() override;
  Result Cancel() override;
  void OnMessage(const NoticeMessage& message) override;

  teERROR_CODE ReadImage();

  TuningFileTool tool_ = {};
  uint8_t image_count_ = 0;
  uint8_t read_ = 0;
};

// Writes the list, which must not be empty, as a tuning file of the tool that image 0 was registered for.
class ZutFileWriteProcesser final : public ImageFileProcesserBase {
 public:
  ZutFileWriteProcesser() : ImageFileProcesserBase(CommDataFileLib_AbortZutFile) {}

  void SetFile(std::u16string_view path) { path_ = path; }

 private:
  enum class Step { BeginImages, WriteImages, Close };

  Result Begin() override;
  void OnMessage(const NoticeMessage& message) override;

  teERROR_CODE WriteNextImage();
  teERROR_CODE Verify(std::u16string_view temporary_path) const;

  Step step_ = Step::BeginImages;
  TuningFileTool tool_ = {};
  TuningImageCounts written_;
};

// Fills the copies of all tools from a program file.
class ZumFileReadProcesser final : public ImageFileProcesserBase {
 public:
  ZumFileReadProcesser() : ImageFileProcesserBase(CommDataFileLib_CloseZumFileRead) {}

  void SetFile(uint8_t target_vsa, std::u16string_view path);

  // The images of the target become the registered ones; kNoVsa leaves those alone. NotAllowed for a tool that cannot
  // be tuned, and the last target stays.
  Result SetTargetVsa(uint8_t vsa);

 private:
  Result Begin() override;
  Result Cancel() override;
  void OnMessage(const NoticeMessage& message) override;

  // Drops what has been read.
  void OnCancelled();
  static void ClearTuningData();
  teERROR_CODE ReadImage();

  uint8_t target_vsa_ = kNoVsa;
  ImagesPerVsa counts_ = {};
  uint16_t total_ = 0;
  uint16_t read_ = 0;
  size_t tool_ = 0;
  size_t image_ = 0;  // Within that tool.
};
