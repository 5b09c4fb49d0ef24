/*
 * Passes file calls on to the real files, after asking a shared script whether the call is to
 * fail. Each call goes through Script::Enter, which logs it, numbers it and consults the plan; Run
 * then either performs the real action or returns the planned error. FailingFiles sets the plans
 * and reads the log and counters, and each opened file is wrapped so that its own calls take the
 * same path.
 */
#include "tests/support/Files/FailingFiles.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

using platform::File;
using platform::FileError;

namespace {

// What has happened and what is to fail. Shared with the open files, which may outlive the FailingFiles.
class Script {
 public:
  // Is given the operation and its number, counted from 1 since the plan was set.
  using Plan = std::function<bool(FileOperation, int)>;

  // Numbering starts again with each plan, but the log and the failure count run on. After five
  // operations, FailNth(1) fails the sixth entry of Operations().
  void SetPlan(Plan plan, FileError error) {
    const std::lock_guard lock(mutex_);
    plan_ = std::move(plan);
    error_ = error;
    number_ = 0;
  }

  // Notes the operation, and gives the error that it is to fail with.
  FileError Enter(FileOperation operation) {
    // Held while the plan runs, so a plan must not call back into the script: the mutex is not
    // recursive.
    const std::lock_guard lock(mutex_);
    operations_.push_back(operation);
    // The number goes up for every operation under a plan, whatever its kind and whether or not it
    // fails.
    if (!plan_ || !plan_(operation, ++number_)) return FileError::None;
    ++failures;
    return error_;
  }

  // The action runs after Enter has released the lock, so slow file work does not hold up other
  // threads. The log therefore has the order in which operations began.
  template <class Action>
  FileError Run(FileOperation operation, Action action) {
    const FileError error = Enter(operation);
    return error == FileError::None ? action() : error;
  }

  std::vector<FileOperation> Operations() const {
    const std::lock_guard lock(mutex_);
    return operations_;
  }

  // Atomic because these two are read and changed outside the mutex.
  std::atomic<int> failures = 0;
  std::atomic<int> open_files = 0;

 private:
  mutable std::mutex mutex_;
  Plan plan_;
  FileError error_ = FileError::None;
  int number_ = 0;
  std::vector<FileOperation> operations_;
};

class FailingFile final : public File {
 public:
  FailingFile(std::unique_ptr<File> file, std::shared_ptr<Script> script)
      : file_(std::move(file)), script_(std::move(script)) {
    ++script_->open_files;
  }

  // Covers a file that is dropped without Close.
  ~FailingFile() override { NoteClosed(); }

  FileError Read(std::span<uint8_t> buffer, size_t& count) override {
    // A planned failure skips the real read, so the count has to be cleared here.
    count = 0;
    return script_->Run(FileOperation::Read, [&] { return file_->Read(buffer, count); });
  }

  FileError Write(std::span<const uint8_t> bytes) override {
    // Uses Enter instead of Run because something is written even on failure: of 5 bytes the first
    // 2 are stored. The planned error then hides whatever the real write returned.
    const FileError error = script_->Enter(FileOperation::Write);
    const FileError real_error = file_->Write(error == FileError::None ? bytes : bytes.first(bytes.size() / 2));
    return error == FileError::None ? real_error : error;
  }

  FileError Seek(uint64_t position) override {
    return script_->Run(FileOperation::Seek, [&] { return file_->Seek(position); });
  }

  FileError Tell(uint64_t& position) override {
    return script_->Run(FileOperation::Tell, [&] { return file_->Tell(position); });
  }

  FileError GetSize(uint64_t& size) override {
    return script_->Run(FileOperation::GetSize, [&] { return file_->GetSize(size); });
  }

  FileError FlushToDisk() override {
    return script_->Run(FileOperation::Flush, [&] { return file_->FlushToDisk(); });
  }

  FileError Close() override {
    NoteClosed();
    // Comes before Run, which would skip it on a planned failure and leave the real file open.
    const FileError real_error = file_->Close();
    return script_->Run(FileOperation::Close, [&] { return real_error; });
  }

 private:
  void NoteClosed() {
    // The flag lets a file count down once, though both Close and the destructor come here.
    if (std::exchange(open_, false)) --script_->open_files;
  }

  const std::unique_ptr<File> file_;
  const std::shared_ptr<Script> script_;
  bool open_ = true;
};

}  // namespace

class FailingFiles::Implementation final : public platform::Files {
 public:
  FileError Open(std::u16string_view path, platform::OpenMode mode, std::unique_ptr<File>& file) override {
    std::unique_ptr<File> opened;
    const FileError error = script->Run(FileOperation::Open, [&] { return real_.Open(path, mode, opened); });
    // After a planned failure nothing was opened, and the caller's pointer stays as it was.
    if (opened) file = std::make_unique<FailingFile>(std::move(opened), script);
    return error;
  }

  FileError Remove(std::u16string_view path) override {
    return script->Run(FileOperation::Remove, [&] { return real_.Remove(path); });
  }

  FileError MakeFolder(std::u16string_view path) override {
    return script->Run(FileOperation::MakeFolder, [&] { return real_.MakeFolder(path); });
  }

  FileError Rename(std::u16string_view from, std::u16string_view to) override {
    return script->Run(FileOperation::Rename, [&] { return real_.Rename(from, to); });
  }

  FileError Replace(std::u16string_view from, std::u16string_view to) override {
    return script->Run(FileOperation::Replace, [&] { return real_.Replace(from, to); });
  }

  const std::shared_ptr<Script> script = std::make_shared<Script>();

 private:
  // Fetched before the override is in place; otherwise the calls would come back to this object.
  platform::Files& real_ = platform::GetFiles();
};

// The order of the members matters: files_ is made first and so still finds the real files, and
// override_ is destroyed before the object it points the platform to.
FailingFiles::FailingFiles() : files_(std::make_unique<Implementation>()), override_(*files_) {}

// Files that are still open keep the script alive, and without this they would go on failing.
FailingFiles::~FailingFiles() { FailNone(); }

void FailingFiles::FailNth(int n, FileError error) {
  // With n = 3 the first two operations pass, the third fails and the fourth passes again.
  files_->script->SetPlan([n](FileOperation, int number) { return number == n; }, error);
}

void FailingFiles::FailFromNth(int n, FileError error) {
  // With n = 3 the third operation and all after it fail, as on a disk that stays full.
  files_->script->SetPlan([n](FileOperation, int number) { return number >= n; }, error);
}

void FailingFiles::FailEvery(FileOperation operation, FileError error) {
  files_->script->SetPlan([operation](FileOperation entered, int) { return entered == operation; }, error);
}

// An empty plan is what Enter takes as a sign to let everything through.
void FailingFiles::FailNone() { files_->script->SetPlan({}, FileError::None); }

std::vector<FileOperation> FailingFiles::Operations() const { return files_->script->Operations(); }

int FailingFiles::OperationCount() const { return static_cast<int>(Operations().size()); }

int FailingFiles::FailureCount() const { return files_->script->failures; }

int FailingFiles::OpenFileCount() const { return files_->script->open_files; }
