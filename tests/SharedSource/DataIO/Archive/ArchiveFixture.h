// A connected monochrome sensor with versions 1.1, a path, and a check that no test leaves a file open.

#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/Bytes.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "tests/support/Files/FailingFiles.h"
#include "tests/support/Files/RawFiles.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/Sensor/BankSensor.h"
#include "tests/support/ValidSettings.h"

using Code = teERROR_CODE;
using raw::Bytes;

template <Record T>
Bytes FirstBytes(const T& record, size_t size = sizeof(T)) {
  return {BytesOf(record).begin(), BytesOf(record).begin() + size};
}

class ArchiveFixture : public testing::Test {
 protected:
  ArchiveFixture() { Connect(CameraKind::Mono); }
  ~ArchiveFixture() override { EXPECT_EQ(files_.OpenFileCount(), 0); }

  static void Connect(uint8_t camera_kind) {
    CommData_SystemInfo = valid::Model(camera_kind);
    CommData_SystemInfo.sSettingVersion = CommData_SystemInfo.sImageVersion = {1, 1};
  }

  // The same as raw::Image gives, in `image_`.
  const tuIMAGE_SET& Image(uint8_t value) {
    std::ranges::copy(raw::Image(value, sizeof(image_)), WritableBytesOf(image_).begin());
    return image_;
  }

  const std::u16string& Store(const raw::File& file) {
    WriteWholeFile(path_, file.Build());
    return path_;
  }

  // The parts of the file at `path_`, from the offset table on, as they lie on the disk.
  Bytes StoredParts() const { return BehindModel(ReadWholeFile(path_)); }
  static Bytes BehindModel(const Bytes& file) { return {file.begin() + 2924, file.end()}; }

  static inline tuIMAGE_SET image_;
  const std::u16string path_ = TempPath(u"file.zu");
  BankSensor& sensor_ = BankSensor::Install();
  FailingFiles files_;
};
