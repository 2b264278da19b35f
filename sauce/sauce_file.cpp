// Reading a file's SAUCE record and typing the file (see sauce.h).
#include <cstring>

#include "pc/dos.h"
#include "sauce/sauce.h"

// The shared record is cleared first, so a file that cannot be opened or fully read leaves zeros
// rather than the previous file's data. When only the ID test fails, SharedSauce still holds the
// decoded last 128 bytes, so go by the result.
bool ReadSauce(std::string_view file_name) {
  ClearSauce();
  if (file_name.empty()) return false;
  uint16_t handle = 0;
  if (pc::DosOpenFile(file_name, pc::DosAccess::Read, handle) != pc::DosOk) return false;
  uint8_t bytes[SauceRecordSize] = {};
  uint32_t position = 0;
  uint16_t bytes_read = 0;
  bool found = pc::DosSeekFile(handle, -static_cast<int32_t>(SauceRecordSize), pc::DosSeekOrigin::End,
                               position) == pc::DosOk &&
               pc::DosReadFile(handle, bytes, SauceRecordSize, bytes_read) == pc::DosOk &&
               bytes_read == SauceRecordSize;
  // Closed before the outcome is tested, so a failed read does not leak the handle.
  pc::DosCloseFile(handle);
  if (!found) return false;
  DecodeSauce(bytes, SharedSauce);
  return std::memcmp(SharedSauce.ID, "SAUCE", 5) == 0;
}

// A record in the file wins over its extension. SharedSauce is overwritten on the way, even for a
// file without a record.
void TypeFile(std::string_view file_name) {
  FileInfo& info = CurrentFileInfo;
  if (ReadSauce(file_name)) {
    info.Title.assign(std::string_view(SharedSauce.Title, sizeof SharedSauce.Title));
    info.Author.assign(std::string_view(SharedSauce.Author, sizeof SharedSauce.Author));
    info.DataType = SharedSauce.DataType;
    info.FileType = SharedSauce.FileType;
    info.TInfo1 = SharedSauce.TInfo1;
    info.TInfo2 = SharedSauce.TInfo2;
    info.TInfo3 = SharedSauce.TInfo3;
    info.TInfo4 = SharedSauce.TInfo4;
    return;
  }
  // TypeFileByExtension sets only the type and TInfo fields, so the title and author of the file
  // typed before must be replaced here.
  info.Title = " ";
  info.Author = " ";
  TypeFileByExtension(file_name, info);
}
