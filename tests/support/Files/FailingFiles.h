// Real files on which any chosen operation fails. To show that a save loses nothing, count its operations once, then
// run it again with the first, second, n-th one failing.

#pragma once

#include <memory>
#include <vector>

#include "Platform/Files.h"

enum class FileOperation { Open, Remove, MakeFolder, Rename, Replace, Read, Write, Seek, Tell, GetSize, Flush, Close };

// Replaces the platform's files while it exists, and sees every call on them and on the files opened meanwhile.
// A failing call does nothing, except that a write stores the first half of its bytes and a close still closes.
class FailingFiles {
 public:
  FailingFiles();
  ~FailingFiles();

  // Each of these replaces the plan before it. `n` is 1 for the next operation.
  void FailNth(int n, platform::FileError error = platform::FileError::DiskFull);
  void FailFromNth(int n, platform::FileError error = platform::FileError::DiskFull);
  void FailEvery(FileOperation operation, platform::FileError error = platform::FileError::DiskFull);
  void FailNone();

  // The operations so far, in order, failed ones included.
  std::vector<FileOperation> Operations() const;
  int OperationCount() const;
  int FailureCount() const;

  // How many of the files opened meanwhile are still open.
  int OpenFileCount() const;

 private:
  class Implementation;

  std::unique_ptr<Implementation> files_;
  platform::ScopedOverride<platform::Files> override_;
};
