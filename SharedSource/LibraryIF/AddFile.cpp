/*
 * Saves a packet log in a companion file beside a backup, and later appends it to the backup and
 * removes the companion. The companion's name is derived anew from the backup's path in each step,
 * so all the calls for one backup must be given the same path. The log is stored as the plain
 * bytes of its structure, and the copy relies on that size.
 */
#include "SharedSource/LibraryIF/AddFile.h"

#include <algorithm>
#include <vector>

#include "Common/Bytes.h"
#include "SharedSource/CommLibImpl/CommLibIF.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/ZuFileLib/FileAccessWrapper.h"

namespace {

using platform::OpenMode;

constexpr std::u16string_view kExtension = u".ADD";
constexpr size_t kCopyBufferSize = 65'536;

teERROR_CODE OpenCompanion(ScopedFileSlot& file, std::u16string_view path, OpenMode mode) {
  PathBuffer name;
  const teERROR_CODE code = ErrorManageLibIF_MakeAddFileName(path, name);
  return Failed(code) ? code : file.Open(TextOf(name), mode);
}

teERROR_CODE Write(const ScopedFileSlot& file, std::span<const uint8_t> bytes) {
  uint32_t count = 0;
  return Failed(FileAccessWrapper_Write(file.Get(), count, bytes)) ? teERROR_CODE::FileNotWritten : teERROR_CODE::None;
}

teERROR_CODE CopyPacketLog(const ScopedFileSlot& from, const ScopedFileSlot& to) {
  std::vector<uint8_t> buffer(kCopyBufferSize);
  // Copies in pieces of the buffer's size, the last one shorter: 150,000 bytes would go as 65,536,
  // 65,536 and 18,928.
  for (size_t left = sizeof(tsVISIONSENSOR_PACKET_LOG); left != 0;) {
    const std::span piece = std::span(buffer).first(std::min(left, buffer.size()));
    uint32_t count = 0;
    // A short read counts as a failure, since the companion must hold a whole log.
    const bool read = Succeeded(FileAccessWrapper_Read(from.Get(), count, piece)) && count == piece.size();
    if (!read || Failed(Write(to, piece))) return teERROR_CODE::FileNotWritten;
    left -= piece.size();
  }
  return teERROR_CODE::None;
}

teERROR_CODE AppendPacketLogs(std::u16string_view path) {
  ScopedFileSlot backup;
  ScopedFileSlot companion;
  teERROR_CODE code = backup.Open(path, OpenMode::Update);
  if (Succeeded(code)) code = FileAccessWrapper_SeekEnd(backup.Get());
  // Opened before the first write, so that a missing companion leaves the backup as it was.
  if (Succeeded(code)) code = OpenCompanion(companion, path, OpenMode::Read);
  if (Succeeded(code)) code = Write(backup, BytesOf(CommData_PacketLogAtConnection));
  if (Succeeded(code)) code = CopyPacketLog(companion, backup);
  return Failed(code) ? code : backup.Close();
}

}  // namespace

// Without a separator the search gives npos, and adding 1 wraps it to 0, so the whole path is the
// name.
std::u16string_view FileNameOf(std::u16string_view path) { return path.substr(path.find_last_of(u"\\/") + 1); }

std::u16string_view WithoutExtensions(std::u16string_view path) {
  // The search starts where the file name does: "a.b/log.x.y" gives "a.b/log". With no dot there,
  // the whole path is kept.
  return path.substr(0, path.find(u'.', path.size() - FileNameOf(path).size()));
}

teERROR_CODE ErrorManageLibIF_MakeAddFileName(std::u16string_view path, PathSpan name) {
  const std::u16string_view stem = WithoutExtensions(path);
  if (stem.size() + kExtension.size() > kMaxPathLength) return teERROR_CODE::PathTooLong;
  StringUtility_CopyN(name, stem);
  StringUtility_Append(name, kExtension);
  return teERROR_CODE::None;
}

teERROR_CODE ErrorManageLibIF_WriteAddFile(std::u16string_view path, bool fetch) {
  ScopedFileSlot companion;
  teERROR_CODE code = OpenCompanion(companion, path, OpenMode::Write);
  if (Failed(code)) return code;

  uint16_t entries = 0;
  if (fetch) code = CommLibIF_GetCurrent().GetPacketLog(entries);
  if (Succeeded(code)) code = Write(companion, BytesOf(CommData_PacketLog));
  // Closed even after a failed write, because the file may have to be removed next. An earlier
  // error takes precedence over one from closing.
  const teERROR_CODE closing = companion.Close();
  if (Succeeded(code)) code = closing;
  if (Failed(code)) ErrorManageLibIF_RemoveAddFile(path);
  return code;
}

teERROR_CODE ErrorManageLibIF_AppendAddFile(std::u16string_view path) {
  const teERROR_CODE code = AppendPacketLogs(path);
  // Runs after AppendPacketLogs has returned, when its file slots are already destroyed.
  const teERROR_CODE removal = ErrorManageLibIF_RemoveAddFile(path);
  return Failed(code) ? code : removal;
}

teERROR_CODE ErrorManageLibIF_RemoveAddFile(std::u16string_view path) {
  PathBuffer name;
  const teERROR_CODE code = ErrorManageLibIF_MakeAddFileName(path, name);
  return Failed(code) ? code : FileAccessWrapper_Remove(TextOf(name));
}
