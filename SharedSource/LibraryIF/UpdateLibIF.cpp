/*
 * Checks a firmware file and feeds it to the sensor through the shared buffer CommData_UpdateData.
 * The check compares the sizes that the header claims with the file's own and remembers path and
 * layout in `checked`. Starting a transfer reads the header again into `transfer`, sends it, and
 * leaves the file at its data, from where each further call sends one block. The calls therefore
 * go in this order: check, start, blocks until `more` is false, then the sensor's progress.
 */
#include "SharedSource/LibraryIF/UpdateLibIF.h"

#include <algorithm>
#include <optional>
#include <span>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "Common/StringUtility.h"
#include "SharedSource/CommLibImpl/CommLibIF.h"
#include "SharedSource/DataIO/Link/CommandCodes.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/ZuFileLib/FileAccessWrapper.h"
#include "SharedSource/LibraryIF/StoreDataLibIF.h"

namespace {

using Entry = tsVISIONSENSOR_UPDATEDATA_HEADER_BININFO;

constexpr uint32_t kBlockSize = sizeof(tsVISIONSENSOR_UPDATE_DATA);

// What precedes the data, laid out as in the file. Entries beyond the table are zero.
struct Header {
  // wHeaderSize counts the table alone, without the top that precedes it.
  uint32_t Size() const { return sizeof top + top.wHeaderSize; }
  // Valid only once ReadHeader has accepted the size, as first() must not be asked for more
  // entries than the table has.
  std::span<const Entry> Entries() const { return std::span(table).first(top.wHeaderSize / sizeof(Entry)); }

  tsVISIONSENSOR_UPDATEDATA_HEADER_TOP top;
  Entry table[UPDATEDATA_NUM_BINARY_MAX];
};
static_assert(sizeof(Header) == 264);

struct Layout {
  Header header;
  uint32_t data_size;
};

struct CheckedFile {
  PathBuffer path;
  Layout layout;
};

// Set only when a check has passed completely. BytesLeft reads it without a test, so it must stay
// set while a transfer is open.
std::optional<CheckedFile> checked;
ScopedFileSlot transfer;
uint32_t bytes_sent = 0;

bool IsTransferOpen() { return transfer.Get() != kNoFileSlot; }

// A read error is passed on as it is. A read that succeeds but comes up short means that the file
// ends too early, and gives InvalidUpdateFile.
teERROR_CODE ReadExactly(const ScopedFileSlot& file, std::span<uint8_t> buffer) {
  uint32_t count = 0;
  const teERROR_CODE code = FileAccessWrapper_Read(file.Get(), count, buffer);
  return Failed(code) || count == buffer.size() ? code : teERROR_CODE::InvalidUpdateFile;
}

teERROR_CODE ReadHeader(const ScopedFileSlot& file, Header& header) {
  if (const teERROR_CODE code = ReadExactly(file, WritableBytesOf(header.top)); Failed(code)) return code;
  const size_t table_size = header.top.wHeaderSize;
  // The size comes from the file and decides how much is read into the table, so it is checked
  // first: a whole number of entries, at least one, and no more than fit.
  const bool table_fits = table_size != 0 && table_size % sizeof(Entry) == 0 && table_size <= sizeof header.table;
  if (header.top.wMagicCode != VISIONSENSOR_UPDATEDATA_MAGICCODE || !table_fits) return teERROR_CODE::InvalidUpdateFile;
  return ReadExactly(file, WritableBytesOf(header.table).first(table_size));
}

// Leaves the file at the start of its data.
teERROR_CODE OpenAndReadLayout(std::u16string_view path, ScopedFileSlot& file, Layout& layout) {
  // Zeroes the unused table entries too, on which the byte-by-byte comparison in SendHeader
  // relies.
  Clear(layout);
  uint32_t file_size = 0;
  teERROR_CODE code = file.Open(path, platform::OpenMode::Read);
  if (Succeeded(code)) code = FileAccessWrapper_GetSize(file.Get(), file_size);
  if (Succeeded(code)) code = ReadHeader(file, layout.header);
  if (Failed(code)) return code;

  // Summed in 64 bits, as entry sizes could wrap around in 32: two entries of 0x80000000 would add
  // nothing to the sum. Once the total equals the file size, the header cannot be larger than the
  // file, and the subtraction below cannot go under zero.
  uint64_t claimed_size = layout.header.Size();
  for (const Entry& entry : layout.header.Entries()) claimed_size += entry.dwSize;
  if (claimed_size != file_size) return teERROR_CODE::InvalidUpdateFile;
  layout.data_size = file_size - layout.header.Size();
  return teERROR_CODE::None;
}

// Fails before it writes anything, so that the summary stays blank as the caller made it. Exactly
// one entry must be of the APP type, which is why main_entry is sure to be set by the loop.
teERROR_CODE Summarize(std::span<const Entry> entries, tsUPDATE_FILE_SUMMARY& summary) {
  if (std::ranges::count(entries, VISIONSENSOR_UPDATEDATA_TYPE_APP, &Entry::byType) != 1) {
    return teERROR_CODE::InvalidUpdateFile;
  }

  summary.entry_count = static_cast<uint32_t>(entries.size());
  for (uint32_t index = 0; index < summary.entry_count; ++index) {
    const Entry& entry = entries[index];
    std::ranges::copy(BytesOf(entry.acVer), summary.versions[index]);
    if (entry.byType != VISIONSENSOR_UPDATEDATA_TYPE_APP) continue;
    summary.main_entry = index;
    summary.setting_version = entry.sSettingVersion;
  }
  return teERROR_CODE::None;
}

uint32_t BytesLeft() { return checked->layout.data_size - bytes_sent; }

// Sends the start of the transfer buffer, and tells the sensor how many blocks are still to come.
teERROR_CODE SendBuffer(uint32_t length) {
  // Rounded up, so that two and a half blocks count as three. BytesLeft must already leave out
  // what is being sent: with the header nothing is deducted yet, and with the last block the
  // sensor is told 0.
  const uint32_t blocks_left = BytesLeft() / kBlockSize + (BytesLeft() % kBlockSize != 0);
  return CommLibIF_GetCurrent().SendUpdateData(false, blocks_left, length);
}

teERROR_CODE SendHeader() {
  Layout layout;
  if (const teERROR_CODE code = OpenAndReadLayout(TextOf(checked->path), transfer, layout); Failed(code)) return code;

  // Another firmware of the same size would differ in its CRC.
  if (!SameBytes(layout, checked->layout)) return teERROR_CODE::InvalidUpdateFile;

  // The sensor would take a header that nothing follows for a whole firmware.
  if (RecordError(layout.data_size == 0)) return teERROR_CODE::Internal;

  // Has to come before SendBuffer, which works out the number of blocks from it.
  bytes_sent = 0;
  std::ranges::copy(BytesOf(layout.header), WritableBytesOf(CommData_UpdateData).begin());
  return SendBuffer(layout.header.Size());
}

teERROR_CODE SendData() {
  const uint32_t length = std::min(kBlockSize, BytesLeft());

  // A short block is padded to whole words, and not with what the last one left.
  if (length < kBlockSize) Clear(CommData_UpdateData);
  const teERROR_CODE code = ReadExactly(transfer, WritableBytesOf(CommData_UpdateData).first(length));
  if (Failed(code)) return code;
  // Counted before sending, so that this block is not among those announced as still to come.
  bytes_sent += length;
  return SendBuffer(length);
}

}  // namespace

teERROR_CODE UpdateLibIF_OpenUpdateFile(std::u16string_view path, tsUPDATE_FILE_SUMMARY& summary) {
  if (RecordError(IsTransferOpen())) transfer.Close();
  checked.reset();
  summary = {};

  CheckedFile candidate;
  StringUtility_CopyN(candidate.path, path);
  ScopedFileSlot file;
  teERROR_CODE code = OpenAndReadLayout(TextOf(candidate.path), file, candidate.layout);
  if (Succeeded(code)) code = file.Close();
  // Comes after closing, so that a failure to close also leaves the summary blank.
  if (Succeeded(code)) code = Summarize(candidate.layout.header.Entries(), summary);
  if (Succeeded(code)) checked = candidate;
  return code;
}

bool UpdateLibIF_HasCheckedFile() { return checked.has_value(); }

teERROR_CODE UpdateLibIF_StartTransfer() {
  if (!checked) return teERROR_CODE::InvalidUpdateFile;
  const teERROR_CODE code = SendHeader();
  // A failed start leaves no file open, and `checked` is kept, so the transfer can be started
  // again.
  if (Failed(code)) transfer.Close();
  return code;
}

teERROR_CODE UpdateLibIF_SendNextBlock(uint32_t& percent, bool& more) {
  if (RecordError(!IsTransferOpen())) return teERROR_CODE::Internal;
  if (const teERROR_CODE code = SendData(); Failed(code)) {
    transfer.Close();
    return code;
  }
  // Multiplied in 64 bits, since the product may not fit in 32. The divisor is not zero, because
  // SendHeader refuses a file without data.
  percent = static_cast<uint32_t>(uint64_t{bytes_sent} * kProgressDone / checked->layout.data_size);
  more = BytesLeft() != 0;
  // The last block also closes the file, so an error here can come from closing although all data
  // were sent.
  return more ? teERROR_CODE::None : transfer.Close();
}

void UpdateLibIF_AbandonTransfer() { transfer.Close(); }

teERROR_CODE UpdateLibIF_GetSensorProgress(bool& more, uint32_t& percent) {
  // By now the file should be closed. One that is still open is only recorded, and the sensor is
  // asked all the same.
  RecordError(IsTransferOpen());
  uint8_t progress = 0;
  const teERROR_CODE code = CommLibIF_GetCurrent().GetUpdateProgress(progress);
  if (Failed(code)) return code;
  percent = progress;
  more = progress < kProgressDone;
  return code;
}

void UpdateLibIF_SetupReleaseLog() {
  GUIData_SystemInfo.release_log = StoreDataLibIF_ReadDword("EnableReleaseLog", 0) != 0;
}
