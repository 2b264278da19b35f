// SAUCE: the 128-byte metadata record at the very end of an art file, and
// typing a file for the viewers.
//
// The program keeps one shared record, `SharedSauce`: ReadSauce fills it from
// the last 128 bytes of a file, ClearSauce zeroes it, the SAUCE editor edits
// and writes it. Whoever calls ReadSauce takes what it needs before the next
// call. TypeFile fills `CurrentFileInfo` for the viewers, from the record when
// the file has one and from the file-name extension otherwise.
//
// Record layout (little-endian), converted with DecodeSauce/EncodeSauce:
//   0 ID[5] "SAUCE"   7 Title[35]   62 Group[20]   90 FileSize u32
//   5 Version[2]     42 Author[20]  82 Date[8]     94 DataType  95 FileType
//   96 TInfo1..TInfo4 (u16 each)   104 Comments  105 Flags  106 Filler[22]
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/short_string.h"

constexpr size_t SauceRecordSize = 128;

// DataType codes.
constexpr uint8_t SauceNone = 0;
constexpr uint8_t SauceCharacter = 1;
constexpr uint8_t SauceGfx = 2;
constexpr uint8_t SauceVector = 3;
constexpr uint8_t SauceSounds = 4;
constexpr uint8_t SauceBinary = 5;

// FileType codes of the Character DataType that the viewers act on.
constexpr uint8_t CharacterAscii = 0;
constexpr uint8_t CharacterAnsi = 1;
constexpr uint8_t CharacterAnsimation = 2;
constexpr uint8_t CharacterRip = 3;
constexpr uint8_t CharacterHtml = 6;
constexpr uint8_t CharacterSource = 7;
constexpr uint8_t CharacterIdf = 8;
// FileType codes of the Sounds DataType that the module player plays.
constexpr uint8_t SoundsMod = 0;
constexpr uint8_t SoundsS3m = 3;

struct SauceRecord {
  char ID[5];
  char Version[2];
  char Title[35];
  char Author[20];
  char Group[20];
  char Date[8];
  uint32_t FileSize;
  uint8_t DataType;
  uint8_t FileType;
  uint16_t TInfo1;
  uint16_t TInfo2;
  uint16_t TInfo3;
  uint16_t TInfo4;
  uint8_t Comments;
  uint8_t Flags;
  uint8_t Filler[22];
};

void DecodeSauce(const uint8_t bytes[SauceRecordSize], SauceRecord& record);
void EncodeSauce(const SauceRecord& record, uint8_t bytes[SauceRecordSize]);

// The one shared record.
extern SauceRecord SharedSauce;

// The browser's record of the file about to be viewed.
struct FileInfo {
  ShortString<35> Title;   // all 35 record characters, or " "
  ShortString<20> Author;  // all 20 record characters, or " "
  uint8_t DataType = 0;
  uint16_t FileType = 0;  // 16 bits: the browser may put a BIN width here
  uint16_t TInfo1 = 0;    // character files: the line width
  uint16_t TInfo2 = 0;
  uint16_t TInfo3 = 0;
  uint16_t TInfo4 = 0;
};
extern FileInfo CurrentFileInfo;

// Zero all 128 bytes of `SharedSauce`.
void ClearSauce();
// True when the file's last 128 bytes are a SAUCE record (identifier
// "SAUCE", exact case); `SharedSauce` then holds it. One open, one seek, one
// 128-byte read, one close. Every failure simply means "no record".
bool ReadSauce(std::string_view file_name);
// Fill `CurrentFileInfo` for the file.
void TypeFile(std::string_view file_name);

// The typing of a file without a record, from its name: the extension is
// the first '.' and at most three characters after it, compared without
// regard to case. Fills DataType, FileType and TInfo1..4 of `info`.
void TypeFileByExtension(std::string_view file_name, FileInfo& info);
