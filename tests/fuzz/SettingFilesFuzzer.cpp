// Patches a sound file of each kind near the places that its readers trust, repairs the sums so that the patches get
// past them, and runs every reader over it.
//
// The first byte chooses the kind; every three after it are a place, a distance from it and a value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <span>
#include <vector>

#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/LibraryIF/UpdateLibIF.h"
#include "ZupConverter/ZupConverter.h"
#include "tests/support/Files/MemoryFiles.h"
#include "tests/support/Files/RawFiles.h"

namespace {

using raw::Bytes;

constexpr char16_t kPath[] = u"file";

void ReadImageFile() {
  static tsZupFileInfo info;
  CommDataFileLib_LoadImageFile(kPath, info.uImageSet, CameraKind::Mono, info.wcModelName, CommData_SystemInfo);
  if (zuplLoadZupFile(kPath, &info) == 0) zuplSaveZupToWindowsBitmap(&info, kPath);
}

void ReadTuningFile() {
  TuningFileInfo info;
  if (Failed(CommDataFileLib_ReadZutFileInfo(kPath, {}, info))) return;
  if (!IsVsaSlot(info.tool.tool) || info.counts.ok + info.counts.ng > TAT_IMAGE_MAX) std::abort();
}

void ReadProgramFile() {
  ProgramFileCounts counts;
  CommDataFileLib_ReadZumFileInfo(kPath, {}, counts);
}

void ReadBackup() {
  static tsMASTER_IMAGE master;
  tsSUMMARY summary;
  for (const bool with_picture_log : {true, false}) {
    if (Failed(CommDataFileLib_OpenZuaFile(kPath, with_picture_log, with_picture_log))) return;
    CommDataFileLib_ReadPictureLogImage(CommDataFileLib_GetPictureLogCount() - 1, 0);
  }
  CommDataFileLib_ReadZuaVsss(CommData_SystemSetting);
  CommDataFileLib_ReadZuaVsns(CommData_NetworkSetting);
  CommDataFileLib_ReadZuaSmry(summary);
  CommDataFileLib_ReadZuaPlogElement(CommData_HistoryImages[0], 0);
  CommDataFileLib_CopyZuaBank(CommData_CurrentBank, 0);
  CommDataFileLib_ReadMasterImage(2, master);
  CommDataFileLib_ReadZuaBnkl(CommData_BankList);
  CommDataFileLib_CheckZuaForRestore();
  CommDataFileLib_CloseZuaFile();
}

void ReadFirmwareFile() {
  tsUPDATE_FILE_SUMMARY summary;
  const bool passed = Succeeded(UpdateLibIF_OpenUpdateFile(kPath, summary));
  if (passed != UpdateLibIF_HasCheckedFile()) std::abort();
  if (passed && (summary.entry_count > UPDATEDATA_NUM_BINARY_MAX || summary.main_entry >= summary.entry_count)) {
    std::abort();
  }
  // No sensor takes the head, which must close the file again.
  if (passed && Succeeded(UpdateLibIF_StartTransfer())) std::abort();
}

raw::File SmallBackup() {
  raw::File file = raw::BackupFile();
  file.parts[2] = raw::Indexed("VSBS", 32, {Bytes(64, 1), {}, Bytes(64, 2)});
  file.parts[3] = {"SMRY", Bytes(16)};
  file.parts[5] = raw::Array("PLOG", {Bytes(16), Bytes(16)});
  file.parts[7] = {"BNKL", Bytes(16)};
  file.before_table = raw::Chunk{"NEW", Bytes(5)};
  return file;
}

struct Sample {
  Sample(const raw::File& file, void (*reader)()) : bytes(file.Build()), read(reader) {
    for (size_t start = 0; start < bytes.size(); start += (raw::Get(bytes, start + 12) + 3) / 4 * 4) {
      chunks.push_back(start);
      places.push_back(start);
      places.push_back(start + raw::Get(bytes, start + 6, 2));
    }
  }

  // A file without chunks, whose readers trust only its start.
  Sample(const Bytes& file, void (*reader)()) : bytes(file), read(reader), places{0} {}

  Bytes bytes;
  void (*read)();
  std::vector<size_t> chunks;
  std::vector<size_t> places;  // The headers and the starts of the data.
};

// Eight leaks would leave no slot for good.
void AbortOnLeakedSlot() {
  ScopedFileSlot file;
  if (Failed(file.Open(kPath, platform::OpenMode::Read)) || file.Get() != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Sample samples[] = {
      {raw::ImageFile(raw::Image(1)), ReadImageFile},
      {raw::File{"ZUT", {raw::Array("ATPT", {raw::Join({Bytes(436), raw::Image(1)})}, {4, 0, 1, 0, 176, 1})}},
       ReadTuningFile},
      {raw::ProgramFile({1}, {raw::ProgramEntry(1, 0, 4, Bytes(432), raw::Image(1))}), ReadProgramFile},
      {SmallBackup(), ReadBackup},
      {raw::FirmwareFile({{.size = 32, .type = 0}, {.size = 300}}), ReadFirmwareFile},
  };
  if (size == 0) return 0;
  const Sample& sample = samples[data[0] % std::size(samples)];
  MemoryFiles disk;
  disk.content = sample.bytes;
  for (std::span patch(data + 1, size - 1); patch.size() >= 3; patch = patch.subspan(3)) {
    const size_t position = sample.places[patch[0] % sample.places.size()] + patch[1];
    if (position < disk.content.size()) disk.content[position] = patch[2];
  }
  // From the last, since a chunk that claims too much covers the sums of those behind it.
  for (auto start = sample.chunks.rbegin(); start != sample.chunks.rend(); ++start) {
    raw::RepairSums(disk.content, *start);
  }
  sample.read();
  AbortOnLeakedSlot();
  return 0;
}
