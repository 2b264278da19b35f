// SAUCE records read from the last 128 bytes of real files, and files
// typed from their record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "sauce/sauce.h"

namespace {

// Builds a 128-byte record by hand, independent of EncodeSauce. Exactly five bytes of id are
// copied, so a shorter id would be read past its end. Group, date, file size and the remaining
// numbers stay zero.
std::vector<uint8_t> sauce_bytes(const char* id, uint8_t data_type, uint8_t file_type, uint16_t tinfo1) {
  std::vector<uint8_t> r(SauceRecordSize, 0);
  std::memcpy(r.data(), id, 5);
  std::memcpy(r.data() + 5, "00", 2);
  const std::string title = "Dawn over the harbour";
  // The blanks go in first and the text over them; the other order would wipe the title.
  std::memset(r.data() + 7, ' ', 35);
  std::memcpy(r.data() + 7, title.data(), title.size());
  std::memset(r.data() + 42, ' ', 20);
  std::memcpy(r.data() + 42, "Nyx", 3);
  r[94] = data_type;
  r[95] = file_type;
  // Low byte first: 132 gives 0x84 and 0x00.
  r[96] = static_cast<uint8_t>(tinfo1);
  r[97] = static_cast<uint8_t>(tinfo1 >> 8);
  return r;
}

// ReadSauce and TypeFile on real files, reached through the DOS view of the
// host's file system (C: is the host root).
class SauceFiles : public testing::Test {
 protected:
  // The remainder has at most seven digits, so with the "S" the folder name never exceeds eight
  // characters. The random number keeps parallel runs apart in all but rare cases.
  void SetUp() override {
    // An 8.3 name, so the DOS view shows it as it is.
    dir_ = std::filesystem::temp_directory_path() / ("S" + std::to_string(std::random_device{}() % 10000000));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Writes the file and returns its DOS name ("C:\TMP\...\NAME").
  std::string write(const std::string& name, const std::vector<uint8_t>& content) {
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before its name is handed out.
    std::ofstream(dir_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    std::string dos = "C:" + (dir_ / name).string();
    for (char& c : dos)
      if (c == '/') c = '\\';
    return dos;
  }

  // Shared by all tests of the fixture, but set to a fresh folder before each one.
  static std::filesystem::path dir_;
};
std::filesystem::path SauceFiles::dir_;

// Puts seven bytes of art, the last of them the 0x1A mark, before the record, so the record is
// exactly the end of the file.
std::vector<uint8_t> art_with(const std::vector<uint8_t>& record) {
  const std::string art = "\x1b[0mHi\x1a";
  std::vector<uint8_t> file(art.size() + record.size());
  std::copy(art.begin(), art.end(), file.begin());
  std::copy(record.begin(), record.end(), file.begin() + static_cast<std::ptrdiff_t>(art.size()));
  return file;
}

TEST_F(SauceFiles, ReadSauceEdgeCases) {
  std::vector<uint8_t> exactly = sauce_bytes("SAUCE", 1, 1, 80);
  // Drops the first byte, leaving 127: too short for a record, and without the "S" of its id.
  std::vector<uint8_t> short_by_one(exactly.begin() + 1, exactly.end());
  std::vector<uint8_t> other_version = sauce_bytes("SAUCE", 1, 1, 80);
  // A version other than "00" must not stop the record from being found; the id, compared with
  // regard to case, still has to match.
  other_version[5] = '9';
  other_version[6] = '9';
  struct Case {
    const char* name;
    std::vector<uint8_t> content;
    bool found;
  };
  const std::vector<Case> cases = {
      {"EXACT.ANS", exactly, true},
      {"SHORT.ANS", short_by_one, false},
      {"VERSION.ANS", art_with(other_version), true},
      {"LOWER.ANS", art_with(sauce_bytes("sauce", 1, 1, 80)), false},
      {"PLAIN.ANS", std::vector<uint8_t>(500, 'x'), false},
      {"EMPTY.ANS", {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadSauce(write(c.name, c.content)), c.found) << c.name;
  EXPECT_FALSE(ReadSauce(""));
  // The suffix is added to the returned path, giving "XMISSING", a file that was not created in a
  // folder that does exist.
  EXPECT_FALSE(ReadSauce(write("X", {}) + "MISSING"));
  // After a hit the shared record holds the record.
  ASSERT_TRUE(ReadSauce(write("HIT.ANS", art_with(sauce_bytes("SAUCE", 5, 40, 0)))));
  EXPECT_EQ(SharedSauce.DataType, 5);
  EXPECT_EQ(SharedSauce.FileType, 40);
  EXPECT_EQ(std::string(SharedSauce.Author, 3), "Nyx");
}

// The extension alone would give file type 1; the 3 and the width of 132 can only come from the
// record.
TEST_F(SauceFiles, TypeFileTakesTheRecordOverTheExtension) {
  TypeFile(write("RIPPED.ANS", art_with(sauce_bytes("SAUCE", 1, 3, 132))));
  EXPECT_EQ(CurrentFileInfo.DataType, 1);
  EXPECT_EQ(CurrentFileInfo.FileType, 3);
  EXPECT_EQ(CurrentFileInfo.TInfo1, 132);
  EXPECT_EQ(CurrentFileInfo.Title.size(), 35u);  // all 35 characters, trailing blanks included
  EXPECT_EQ(CurrentFileInfo.Title.view().substr(0, 4), "Dawn");
  EXPECT_EQ(CurrentFileInfo.Author.size(), 20u);

  // No record here, so the extension decides. CurrentFileInfo still holds the previous file's
  // values at this point, so the single blanks expected below also show that the old title and
  // author are replaced.
  TypeFile(write("NOREC.GIF", std::vector<uint8_t>(300, 'g')));
  EXPECT_EQ(CurrentFileInfo.DataType, 2);
  EXPECT_EQ(CurrentFileInfo.FileType, 0);
  EXPECT_EQ(CurrentFileInfo.Title.view(), " ");
  EXPECT_EQ(CurrentFileInfo.Author.view(), " ");
}

}  // namespace
