/*
 * Works out which art format a file holds, how many columns it has and where its content ends.
 * FindSauceTrailer has to run first, on filled Bytes, because TypeArtFile relies on the HasSauce
 * and Sauce it sets. TypeArtFile then takes the first answer it gets from the record, the leading
 * signature, the extension table and finally the viewer's typing by extension. The record and that
 * last step share viewer_format, so both map type pairs alike.
 */
#include "render/art_file.h"

#include <cctype>
#include <cstring>

namespace {

struct ExtensionFormat {
  const char* extension;
  ArtFormat format;
};

// Formats the viewer does not show, by extension (upper case).
constexpr ExtensionFormat RendererExtensions[] = {
    {".XB", ArtFormat::XBin},      {".XBI", ArtFormat::XBin},   {".ADF", ArtFormat::Adf},
    {".PCB", ArtFormat::PcBoard},  {".AVT", ArtFormat::Avatar}, {".TND", ArtFormat::Tundra},
};

// Cuts the directory off first, so a dot in a directory name is not taken for an extension.
std::string upper_extension(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  const size_t dot = base.find_last_of('.');
  if (dot == std::string::npos) return "";
  std::string extension;
  // Keeps the dot and at most three letters: "a.xbin" gives ".XBI", which is why the table lists
  // that form.
  for (char c : base.substr(dot, 4)) extension += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension;
}

// The viewer's typing of a DataType/FileType pair.
ArtFormat viewer_format(uint8_t data_type, uint16_t file_type) {
  if (data_type == SauceCharacter) {
    switch (file_type) {
      case CharacterAscii:
      case CharacterAnsi:
      case CharacterAnsimation:
      case CharacterHtml:
      case CharacterSource: return ArtFormat::Ansi;
      case CharacterRip: return ArtFormat::Rip;
      case CharacterIdf: return ArtFormat::Idf;
      case 4: return ArtFormat::PcBoard;
      case 5: return ArtFormat::Avatar;
      default: return ArtFormat::Unknown;
    }
  }
  if (data_type == SauceBinary) return ArtFormat::Bin;
  if (data_type == 6) return ArtFormat::XBin;
  return ArtFormat::Unknown;
}

}  // namespace

const char* ArtFormatName(ArtFormat format) {
  switch (format) {
    case ArtFormat::Ansi: return "ANSI";
    case ArtFormat::Bin: return "BIN";
    case ArtFormat::Idf: return "IDF";
    case ArtFormat::Rip: return "RIPscrip";
    case ArtFormat::XBin: return "XBin";
    case ArtFormat::Adf: return "ADF";
    case ArtFormat::PcBoard: return "PCBoard";
    case ArtFormat::Avatar: return "Avatar";
    case ArtFormat::Tundra: return "TundraDraw";
    case ArtFormat::Unknown: break;
  }
  return "unknown";
}

// ContentSize ends up as the length without record, comment block and end-of-file mark; without a
// record it is the whole file.
void FindSauceTrailer(ArtFile& file) {
  const std::vector<uint8_t>& b = file.Bytes;
  file.HasSauce = b.size() >= SauceRecordSize && std::memcmp(&b[b.size() - SauceRecordSize], "SAUCE", 5) == 0;
  file.ContentSize = b.size();
  if (!file.HasSauce) return;
  DecodeSauce(&b[b.size() - SauceRecordSize], file.Sauce);
  size_t end = b.size() - SauceRecordSize;
  const size_t comment_bytes = 5 + 64 * static_cast<size_t>(file.Sauce.Comments);
  // Two comments take 5 + 64 * 2 = 133 bytes. The size test keeps the subtraction from wrapping
  // when the count exceeds what the file holds; if "COMNT" is not there, the bytes stay content.
  if (file.Sauce.Comments > 0 && end >= comment_bytes && std::memcmp(&b[end - comment_bytes], "COMNT", 5) == 0) {
    end -= comment_bytes;
  }
  // Drops a single 1Ah; further ones before it remain content.
  if (end > 0 && b[end - 1] == 0x1A) --end;
  file.ContentSize = end;
}

void TypeArtFile(ArtFile& file, const std::string& name) {
  file.Format = ArtFormat::Unknown;
  file.Columns = 80;
  if (file.HasSauce) {
    file.Format = viewer_format(file.Sauce.DataType, file.Sauce.FileType);
    // For BIN the record's file type is half the width: 80 means 160 columns.
    if (file.Format == ArtFormat::Bin) file.Columns = file.Sauce.FileType * 2;
    if (file.Format == ArtFormat::Ansi && file.Sauce.TInfo1 > 0) file.Columns = file.Sauce.TInfo1;
    // A record of a type not drawn here does not settle the matter; the signature and the name
    // still get their turn.
    if (file.Format != ArtFormat::Unknown) return;
  }
  // Formats that say who they are in their first bytes.
  const std::vector<uint8_t>& b = file.Bytes;
  if (b.size() >= 5 && std::memcmp(b.data(), "XBIN\x1a", 5) == 0) {
    file.Format = ArtFormat::XBin;
    return;
  }
  // Nine bytes: the 18h, then the eight letters compared from b[1].
  if (b.size() >= 9 && b[0] == 0x18 && std::memcmp(b.data() + 1, "TUNDRA24", 8) == 0) {
    file.Format = ArtFormat::Tundra;
    return;
  }
  const std::string extension = upper_extension(name);
  for (const ExtensionFormat& entry : RendererExtensions) {
    if (extension == entry.extension) {
      file.Format = entry.format;
      return;
    }
  }
  // Everything else as the viewer types a file without a record: unknown
  // extensions are ANSI; pictures and music are not art the renderer draws.
  FileInfo info;
  const size_t slash = name.find_last_of('/');
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  TypeFileByExtension(base, info);
  file.Format = viewer_format(info.DataType, info.FileType);
  if (file.Format == ArtFormat::Bin) file.Columns = 80;  // 160 bytes a row, the usual BIN
}
