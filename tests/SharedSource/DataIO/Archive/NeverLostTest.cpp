/*
 * Saves image, tuning, program and backup files over an old one while one file operation after
 * another fails. A save either reports an error and leaves the old file, or succeeds with the
 * complete new one; in both cases it closes its files and leaves no extra one in the folder.
 */
#include <functional>

#include "tests/SharedSource/DataIO/Archive/ArchiveFixture.h"

namespace {

class FailingSave : public ArchiveFixture {
 protected:
  // Runs the save once for each of its file operations, with that one failing.
  void FailEachOperationOf(const std::function<Code()>& save, bool verified = true) {
    // The undisturbed run supplies the list of operations to fail and the bytes that a surviving
    // save must reproduce.
    ASSERT_EQ(save(), Code::None);
    const std::vector operations = files_.Operations();
    const Bytes whole = ReadWholeFile(path_);
    // What follows the flush and its close, up to the rename, is the verification.
    const auto flush = std::ranges::find(operations, FileOperation::Flush);
    int survived = 0;
    for (auto operation = operations.begin(); operation != operations.end(); ++operation) {
      const int n = static_cast<int>(operation - operations.begin()) + 1;
      // Renewed each round, as a save that survives replaces it.
      WriteTextFile(path_, "old");
      files_.FailNth(n);
      const Code code = save();
      if (code == Code::None) {
        // Only a failed seek or read may be survived, and only if the file comes out whole.
        ++survived;
        ASSERT_THAT(*operation, testing::AnyOf(FileOperation::Seek, FileOperation::Read)) << n;
        ASSERT_TRUE(ReadWholeFile(path_) == whole) << n;
      } else {
        // With the flush at index 5 and its close at 6, failures from 7 up to the rename give
        // FileNotWritten, the rest DiskFull.
        const bool in_verification = verified && operation > flush + 1 && *operation != FileOperation::Replace;
        ASSERT_EQ(code, in_verification ? Code::FileNotWritten : Code::DiskFull) << n;
        ASSERT_EQ(ReadTextFile(path_), "old") << n;
      }
      // The count grows by one per round, which proves that the chosen operation was reached
      // again.
      ASSERT_EQ(files_.FailureCount(), n);
      ASSERT_EQ(ListFolder(TempFolder()).size(), 1u) << n;
      ASSERT_EQ(files_.OpenFileCount(), 0) << n;
    }
    EXPECT_GT(survived, 0);
  }
};

TEST_F(FailingSave, NeverLosesAnImageFile) {
  Image(7);
  FailEachOperationOf([&] { return CommDataFileLib_SaveImageFile(path_, image_, CameraKind::Mono); }, false);
}

TEST_F(FailingSave, NeverLosesATuningFile) {
  Image(7);
  FailEachOperationOf([&] {
    const tsTAT_TOOL_INFO_AREA block{};
    TuningFileInfo info;
    Code code = CommDataFileLib_CreateZutFile(path_);
    if (Succeeded(code)) code = CommDataFileLib_BeginZutImages({VsaType::MonoArea, 0, 1}, CameraKind::Mono);
    if (Succeeded(code)) code = CommDataFileLib_WriteZutImage(&block, image_, TuningState::Ok);
    if (Succeeded(code)) code = CommDataFileLib_EndZutImages();
    // Nothing is aborted here: the failed call has to close and remove its own file, or the
    // helper's folder and open-file checks would fail.
    if (Failed(code)) return code;
    return CommDataFileLib_CloseZutFile([&](auto path) { return CommDataFileLib_ReadZutFileInfo(path, {}, info); });
  });
}

TEST_F(FailingSave, NeverLosesAProgramFile) {
  Image(7);
  FailEachOperationOf([&] {
    ProgramFileCounts counts;
    Code code = CommDataFileLib_CreateZumFile(path_, {1});
    if (Succeeded(code)) code = CommDataFileLib_WriteZumImage({}, image_, {}, VsaType::MonoArea, 0);
    if (Failed(code)) return code;
    return CommDataFileLib_CloseZumFile([&](auto path) { return CommDataFileLib_ReadZumFileInfo(path, {}, counts); });
  });
}

TEST_F(FailingSave, NeverLosesABackup) {
  sensor_.banks[3];
  sensor_.picture_count = 1;
  FailEachOperationOf([&] { return sensor_.BackUp(path_, CommDataFileLib_VerifyZuaFile); });
}

TEST_F(FailingSave, NeverLosesABackupOfTheLibrarysOwnParts) {
  FailEachOperationOf([&] {
    Code code = CommDataFileLib_CreateZuaFile(path_);
    // Writing stops at the first failure, and FinishZuaFile is reached only after three good
    // parts.
    for (const auto part : {CommDataFileLib_WriteZuaMnv, CommDataFileLib_WriteZuaClog, CommDataFileLib_WriteZuaMsel}) {
      if (Succeeded(code)) code = part();
    }
    bool file_open = true;
    return Failed(code) ? code : CommDataFileLib_FinishZuaFile(file_open, CommDataFileLib_VerifyMonitorBackup);
  });
}

}  // namespace
