// One art file as the renderer reads it: its bytes, its SAUCE record, the
// part before the SAUCE trailer, and its format, typed the way the viewer
// types files (the record first, then the name's extension) with the
// formats only the renderer reads added.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sauce/sauce.h"

enum class ArtFormat { Unknown, Ansi, Bin, Idf, Rip, XBin, Adf, PcBoard, Avatar, Tundra };

const char* ArtFormatName(ArtFormat format);

struct ArtFile {
  std::vector<uint8_t> Bytes;
  bool HasSauce = false;
  SauceRecord Sauce{};
  size_t ContentSize = 0;  // bytes before the 1Ah, comment block and record
  ArtFormat Format = ArtFormat::Unknown;
  int Columns = 80;        // the width the file's typing gives
};

// Finds the SAUCE record and the content in `file.Bytes`.
void FindSauceTrailer(ArtFile& file);
// Types the file from its record, its first bytes and its name.
void TypeArtFile(ArtFile& file, const std::string& name);
