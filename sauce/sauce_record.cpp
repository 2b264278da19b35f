// The SAUCE record's byte layout and file typing by extension.
#include <cctype>
#include <cstring>
#include <string>

#include "common/little_endian.h"
#include "sauce/sauce.h"

// One record shared by reading and editing. ReadSauce overwrites it, so edits must be copied away
// before another file is read, as SaveSauce does.
SauceRecord SharedSauce;
// Holds the result of the latest TypeFile; copy what is needed before the next call.
FileInfo CurrentFileInfo;

namespace {

// The extension includes its dot and is in capitals, because TypeFileByExtension compares an
// upper-cased text that starts at the dot.
struct ExtensionType {
  const char* extension;
  uint8_t data_type;
  uint8_t file_type;
};

// Extensions that type a file without a record; anything else is ANSi.
constexpr ExtensionType ExtensionTable[] = {
    {".RIP", SauceCharacter, CharacterRip},
    {".ANS", SauceCharacter, CharacterAnsi},
    {".IDF", SauceCharacter, CharacterIdf},
    {".GIF", SauceGfx, 0},
    {".LBM", SauceGfx, 0},
    {".PCX", SauceGfx, 0},
    {".JPG", SauceGfx, 0},
    {".TIF", SauceGfx, 0},
    {".BMP", SauceGfx, 0},
    {".BIN", SauceBinary, 0},
    {".S3M", SauceSounds, SoundsS3m},
    {".MOD", SauceSounds, SoundsMod},
};

}  // namespace

// Copies field by field at fixed offsets, so the layout in memory need not match the 128 bytes on
// disk, and numbers are read as little-endian on any machine. The ID is not checked here, and text
// fields get no terminator.
void DecodeSauce(const uint8_t bytes[SauceRecordSize], SauceRecord& r) {
  std::memcpy(r.ID, bytes + 0, 5);
  std::memcpy(r.Version, bytes + 5, 2);
  std::memcpy(r.Title, bytes + 7, 35);
  std::memcpy(r.Author, bytes + 42, 20);
  std::memcpy(r.Group, bytes + 62, 20);
  std::memcpy(r.Date, bytes + 82, 8);
  r.FileSize = ReadLe32(bytes + 90);
  r.DataType = bytes[94];
  r.FileType = bytes[95];
  r.TInfo1 = ReadLe16(bytes + 96);
  r.TInfo2 = ReadLe16(bytes + 98);
  r.TInfo3 = ReadLe16(bytes + 100);
  r.TInfo4 = ReadLe16(bytes + 102);
  r.Comments = bytes[104];
  r.Flags = bytes[105];
  std::memcpy(r.Filler, bytes + 106, 22);
}

// The mirror of DecodeSauce; an offset changed in one must change in the other. The fields cover
// all 128 bytes (the last 22 from offset 106), so the target buffer needs no clearing first.
void EncodeSauce(const SauceRecord& r, uint8_t bytes[SauceRecordSize]) {
  std::memcpy(bytes + 0, r.ID, 5);
  std::memcpy(bytes + 5, r.Version, 2);
  std::memcpy(bytes + 7, r.Title, 35);
  std::memcpy(bytes + 42, r.Author, 20);
  std::memcpy(bytes + 62, r.Group, 20);
  std::memcpy(bytes + 82, r.Date, 8);
  WriteLe32(bytes + 90, r.FileSize);
  bytes[94] = r.DataType;
  bytes[95] = r.FileType;
  WriteLe16(bytes + 96, r.TInfo1);
  WriteLe16(bytes + 98, r.TInfo2);
  WriteLe16(bytes + 100, r.TInfo3);
  WriteLe16(bytes + 102, r.TInfo4);
  bytes[104] = r.Comments;
  bytes[105] = r.Flags;
  std::memcpy(bytes + 106, r.Filler, 22);
}

// Also wipes the ID, so a cleared record does not pass for one read from a file.
void ClearSauce() { std::memset(&SharedSauce, 0, sizeof SharedSauce); }

void TypeFileByExtension(std::string_view file_name, FileInfo& info) {
  std::string extension;
  // The extension is at most four characters from the first dot: "logo.ans" gives ".ANS". Without
  // a dot it stays empty and matches no entry.
  const size_t dot = file_name.find('.');
  if (dot != std::string_view::npos) {
    for (char c : file_name.substr(dot, 4))
      extension += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  // The defaults are set before the search, so an unknown extension needs no case of its own. A
  // match replaces only the two types, and TInfo1 stays 80 even for a picture.
  info.DataType = SauceCharacter;
  info.FileType = CharacterAnsi;
  info.TInfo1 = 80;
  info.TInfo2 = info.TInfo3 = info.TInfo4 = 0;
  for (const ExtensionType& entry : ExtensionTable) {
    if (extension == entry.extension) {
      info.DataType = entry.data_type;
      info.FileType = entry.file_type;
      break;
    }
  }
}
