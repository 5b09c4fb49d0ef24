// What the sums and the read-back of a backup cost, beside moving as many bytes to the disk and back.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "benchmarks/Compare.h"
#include "tests/support/Sensor/BankSensor.h"

namespace {

// Ends the process at once, so after a failure the temporary folder stays behind.
void Require(teERROR_CODE code) {
  if (Succeeded(code)) return;
  std::fprintf(stderr, "The files failed with %d.\n", static_cast<int>(code));
  std::exit(EXIT_FAILURE);
}

// `read` must come in at its full size. The flush puts the cost of reaching the disk into the
// measured time.
void WriteFlushAndRead(const std::u16string& path, const std::vector<uint8_t>& bytes, std::vector<uint8_t>& read) {
  ScopedFileSlot file;
  uint32_t count = 0;
  Require(file.Open(path, platform::OpenMode::WriteAndRead));
  Require(FileAccessWrapper_Write(file.Get(), count, bytes));
  Require(FileAccessWrapper_FlushToDisk(file.Get()));
  Require(FileAccessWrapper_ReadAt(file.Get(), count, read, 0));
}

}  // namespace

int main() {
  std::random_device random;
  // The random number keeps runs from sharing a folder.
  const auto folder = std::filesystem::temp_directory_path() / ("corvane-bench-" + std::to_string(random()));
  std::filesystem::create_directory(folder);

  CommData_SystemInfo.sSettingVersion = {DEF_SETTING_MAJOR_VER, DEF_SETTING_MINOR_VER};
  BankSensor& sensor = BankSensor::Install();
  // Each bank gets a byte of its own, starting at 1, so no two neighbours hold the same data.
  for (int bank = 0; bank < BANK_MAX_NUM; ++bank) std::ranges::fill(WritableBytesOf(sensor.banks[bank]), bank + 1);
  BackupDataInfo info;
  Require(CommDataFileLib_GetBackupDataInfo(info));
  // Allocated once, outside the timed work, and as large as the backup without its picture log.
  std::vector<uint8_t> bytes(info.size_without_picture_log, 1), read(bytes.size());

  // Of 21 sorted times the median is the one at index 10, with ten on either side. Each round
  // writes to the same two paths again.
  Compare(
      "archive-write", 21,
      [&] { Require(sensor.BackUp((folder / "backup.zua").u16string(), CommDataFileLib_VerifyZuaFile)); },
      [&] { WriteFlushAndRead((folder / "plain").u16string(), bytes, read); });
  std::filesystem::remove_all(folder);
}
