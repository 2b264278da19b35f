// SaveSauce and RemoveSauce: the SAUCE editor's two changes to a file (see
// sauce_editor.h). Every path that cannot complete leaves the art file as
// it was and no temporary file behind.
#include <cstring>
#include <string>

#include "pc/dos.h"
#include "sauce/sauce_editor.h"

namespace {

constexpr uint8_t EndOfFileMark = 0x1A;
constexpr uint16_t CopyBlockBytes = 32768;

// An open art file, closed when the scope ends.
struct OpenedFile {
  uint16_t handle = 0;
  bool open = false;
  explicit OpenedFile(std::string_view name) {
    open = pc::DosOpenFile(name, pc::DosAccess::ReadWrite, handle) == pc::DosOk;
  }
  bool Close() {
    if (!open) return true;
    open = false;
    return pc::DosCloseFile(handle) == pc::DosOk;
  }
  ~OpenedFile() { Close(); }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
};

bool seek_to(uint16_t handle, uint32_t offset) {
  uint32_t position = 0;
  return pc::DosSeekFile(handle, static_cast<int32_t>(offset), pc::DosSeekOrigin::Start, position) == pc::DosOk &&
         position == offset;
}

bool write_all(uint16_t handle, const void* bytes, uint16_t count) {
  uint16_t written = 0;
  return pc::DosWriteFile(handle, bytes, count, written) == pc::DosOk && written == count;
}

bool read_all(uint16_t handle, void* bytes, uint16_t count) {
  uint16_t read = 0;
  return pc::DosReadFile(handle, bytes, count, read) == pc::DosOk && read == count;
}

// Where the SAUCE information of a file of `size` bytes begins: the record,
// or the comment block before it when one is really there, and the
// end-of-file mark before either.
uint32_t sauce_start(uint16_t handle, uint32_t size, uint8_t comments) {
  uint32_t start = size - SauceRecordSize;
  const uint32_t block = 5u + 64u * comments;
  char id[5];
  if (comments != 0 && start >= block && seek_to(handle, start - block) && read_all(handle, id, 5) &&
      std::memcmp(id, "COMNT", 5) == 0)
    start -= block;
  uint8_t mark = 0;
  if (start > 0 && seek_to(handle, start - 1) && read_all(handle, &mark, 1) && mark == EndOfFileMark) --start;
  return start;
}

// The first `length` bytes of the art file into a new temporary file, which
// then takes the art file's place. False (and no temporary file) when any
// step fails; the art file is untouched then.
bool replace_with_first_bytes(OpenedFile& art, std::string_view file_name, uint32_t length) {
  uint16_t temp = 0;
  if (pc::DosCreateFile(SauceTempFileName, 0, temp) != pc::DosOk) return false;
  bool ok = seek_to(art.handle, 0);
  static uint8_t block[CopyBlockBytes];
  for (uint32_t left = length; ok && left > 0;) {
    const uint16_t count = static_cast<uint16_t>(left < CopyBlockBytes ? left : CopyBlockBytes);
    ok = read_all(art.handle, block, count) && write_all(temp, block, count);
    left -= count;
  }
  ok = ok && pc::DosCommitFile(temp) == pc::DosOk;
  ok = pc::DosCloseFile(temp) == pc::DosOk && ok;
  ok = art.Close() && ok;
  ok = ok && pc::DosReplaceFile(SauceTempFileName, file_name) == pc::DosOk;
  if (!ok) pc::DosDeleteFile(SauceTempFileName);
  return ok;
}

// Where no temporary file can be made (a folder that takes no new files):
// the art file is cut at `length`, which touches none of the bytes kept.
bool cut_in_place(std::string_view file_name, uint32_t length) {
  OpenedFile art(file_name);
  if (!art.open) return false;
  const bool cut = seek_to(art.handle, length) && pc::DosTruncateFile(art.handle) == pc::DosOk &&
                   pc::DosCommitFile(art.handle) == pc::DosOk;
  return art.Close() && cut;
}

// The art file itself carries the temporary file's name (as DOS cuts it to
// 8.3 or as written): creating the temporary file would empty it.
bool is_temp_file_name(std::string_view file_name) {
  std::string upper(file_name);
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return upper == SauceTempFileName || upper == "$TEMP$QZ.QZP";
}

}  // namespace

uint8_t SaveSauce(std::string_view file_name) {
  // The edited record is set aside before the file is probed: ReadSauce
  // fills the shared record with the file's own.
  uint8_t tail[1 + SauceRecordSize];
  tail[0] = EndOfFileMark;
  EncodeSauce(SharedSauce, tail + 1);
  const bool has_record = ReadSauce(file_name);
  DecodeSauce(tail + 1, SharedSauce);

  OpenedFile art(file_name);
  uint32_t size = 0;
  if (!art.open || pc::DosGetFileSize(art.handle, size) != pc::DosOk) return SauceSaveFailed;
  if (has_record && size >= SauceRecordSize) {
    // Only the last 128 bytes change; should the write fail, the old ones go back.
    const uint32_t at = size - SauceRecordSize;
    uint8_t old_record[SauceRecordSize];
    if (!seek_to(art.handle, at) || !read_all(art.handle, old_record, SauceRecordSize)) return SauceSaveFailed;
    const bool written = seek_to(art.handle, at) && write_all(art.handle, tail + 1, SauceRecordSize) &&
                         pc::DosCommitFile(art.handle) == pc::DosOk;
    if (!written) {
      if (seek_to(art.handle, at)) write_all(art.handle, old_record, SauceRecordSize);
      return SauceSaveFailed;
    }
  } else {
    // Appended; a partial append (a full disk) is cut back to the old end.
    const bool written = seek_to(art.handle, size) && write_all(art.handle, tail, sizeof tail) &&
                         pc::DosCommitFile(art.handle) == pc::DosOk;
    if (!written) {
      if (seek_to(art.handle, size)) pc::DosTruncateFile(art.handle);
      return SauceSaveFailed;
    }
  }
  return art.Close() ? SauceSaved : SauceSaveFailed;
}

uint8_t RemoveSauce(std::string_view file_name) {
  if (!ReadSauce(file_name)) return SauceNotFound;
  const uint8_t comments = SharedSauce.Comments;
  // Opened for writing first: a file that may not be changed (read-only, a
  // link, a write-protected disk) is refused before anything is made.
  OpenedFile art(file_name);
  uint32_t size = 0;
  if (!art.open || pc::DosGetFileSize(art.handle, size) != pc::DosOk || size < SauceRecordSize)
    return SauceRemoveFailed;
  const uint32_t start = sauce_start(art.handle, size, comments);
  if (!is_temp_file_name(file_name) && replace_with_first_bytes(art, file_name, start)) return SauceRemoved;
  art.Close();
  return cut_in_place(file_name, start) ? SauceRemoved : SauceRemoveFailed;
}
