// SAUCE records: the byte layout and typing by extension.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "sauce/sauce.h"

namespace {

// Encoding what was decoded must return all 128 bytes, which also covers the fields not compared
// one by one, such as Group and TInfo2.
TEST(SauceRecord, DecodeAndEncodeAreInverse) {
  std::vector<uint8_t> bytes(SauceRecordSize);
  // Multiplying by 7 modulo 256 gives 128 different values, so a field read from the wrong offset
  // or with its bytes swapped is noticed.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  SauceRecord record;
  DecodeSauce(bytes.data(), record);
  EXPECT_EQ(record.FileSize,
            0x0000u + (bytes[90] | bytes[91] << 8 | bytes[92] << 16 | uint32_t(bytes[93]) << 24));
  EXPECT_EQ(record.DataType, bytes[94]);
  EXPECT_EQ(record.TInfo1, bytes[96] | bytes[97] << 8);
  EXPECT_EQ(record.TInfo4, bytes[102] | bytes[103] << 8);
  EXPECT_EQ(record.Comments, bytes[104]);
  EXPECT_EQ(static_cast<uint8_t>(record.Title[0]), bytes[7]);
  EXPECT_EQ(static_cast<uint8_t>(record.Date[7]), bytes[89]);
  std::vector<uint8_t> again(SauceRecordSize);
  EncodeSauce(record, again.data());
  EXPECT_EQ(again, bytes);
}

// Only the first dot and the three characters after it count: "SCENE.ANSI" matches as ".ANS",
// whereas "A.B.C" yields ".B.C", which is unknown. Unknown and missing extensions, and the empty
// name, fall back to data type 1, file type 1.
TEST(TypeFileByExtension, ExtensionTable) {
  struct Case {
    const char* name;
    uint8_t data_type;
    uint16_t file_type;
  };
  const Case cases[] = {
      {"PIC.GIF", 2, 0},
      {"PIC.LBM", 2, 0},
      {"PIC.PCX", 2, 0},
      {"PIC.JPG", 2, 0},
      {"PIC.TIF", 2, 0},
      {"PIC.BMP", 2, 0},
      {"TUNE.S3M", 4, 3},
      {"TUNE.MOD", 4, 0},
      {"SCENE.ANS", 1, 1},
      {"VECT.RIP", 1, 3},
      {"FONTY.IDF", 1, 8},
      {"DUMP.BIN", 5, 0},
      {"README", 1, 1},
      {"NOTES.TXT", 1, 1},
      {"A.B.C", 1, 1},
      {"A.RIP.X", 1, 3},  // the first dot and three characters: ".RIP"

      {"SCENE.ANSI", 1, 1},
      {"PIC.GIFX", 2, 0},
      {".GIF", 2, 0},
      {"", 1, 1},
      // Names kept in lower case on the host: compared without regard to case.
      {"pic.gif", 2, 0},
      {"tune.s3m", 4, 3},
      {"Vect.Rip", 1, 3},
  };
  for (const Case& c : cases) {
    FileInfo info;
    // A non-zero start shows that typing by extension clears TInfo2 rather than leaving it
    // untouched.
    info.TInfo2 = 9;
    TypeFileByExtension(c.name, info);
    EXPECT_EQ(info.DataType, c.data_type) << c.name;
    EXPECT_EQ(info.FileType, c.file_type) << c.name;
    EXPECT_EQ(info.TInfo1, 80) << c.name;
    EXPECT_EQ(info.TInfo2, 0) << c.name;
  }
}

}  // namespace
