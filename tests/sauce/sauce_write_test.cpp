// SaveSauce and RemoveSauce on real files: the bytes they leave, and files
// that cannot be changed (read-only file, read-only folder, full disk),
// which must stay byte for byte as they were with no temporary file left.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "pc/dos.h"
#include "sauce/sauce_editor.h"

namespace fs = std::filesystem;

namespace {

std::string record(const std::string& title, uint8_t comments) {
  std::string r(128, '\0');
  std::memcpy(r.data(), "SAUCE00", 7);
  std::string t = title;
  t.resize(35, ' ');
  std::memcpy(r.data() + 7, t.data(), 35);
  std::memcpy(r.data() + 82, "19970405", 8);
  r[94] = 1;
  r[95] = 1;
  r[104] = static_cast<char>(comments);
  r[105] = 0x11;  // Flags and Filler must survive a save
  r[127] = 0x22;
  return r;
}

std::string comment_block(int lines) { return "COMNT" + std::string(static_cast<size_t>(64 * lines), 'c'); }

// A folder of its own made current on drive C: (the host root), so the
// editor's temporary file lands next to the art file as in the browser.
class SauceWrite : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("W" + std::to_string(std::random_device{}() % 10000000));
    fs::create_directories(dir_);
    enter(dir_);
  }
  void TearDown() override {
    pc::DosChangeDirectory("C:\\");
    fs::permissions(dir_, fs::perms::owner_all);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  static void enter(const fs::path& folder) {
    std::string dos = folder.string();
    for (char& c : dos)
      if (c == '/') c = '\\';
    ASSERT_EQ(pc::DosSetCurrentDrive('C'), pc::DosOk);
    ASSERT_EQ(pc::DosChangeDirectory("C:" + dos), pc::DosOk);
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool temp_file_left() const {
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind("$TEMP$", 0) == 0) return true;
    return false;
  }
  // The record the editor would save: `title`, everything else as read.
  static void edit_shared(const std::string& file_title) {
    SauceRecord r;
    uint8_t bytes[SauceRecordSize];
    const std::string base = record("", 0);
    std::memcpy(bytes, base.data(), 128);
    DecodeSauce(bytes, r);
    std::string t = file_title;
    t.resize(35, ' ');
    std::memcpy(r.Title, t.data(), 35);
    SharedSauce = r;
  }
  fs::path dir_;
};

struct WriteCase {
  const char* name;
  std::string before;
  bool save;  // F10, else Del
  uint8_t result;
  std::string after;
};

TEST_F(SauceWrite, ByteExactResults) {
  const std::string art = "\x1b[1;31mart\r\n";
  const std::string rec = record("Old", 0);
  const std::string edited = record("New", 0);
  std::string rec_with_comment = record("Old", 1);
  std::string edited_with_comment = rec_with_comment;
  std::memcpy(edited_with_comment.data() + 7, edited.data() + 7, 35);
  const WriteCase cases[] = {
      {"SaveAppendsMarkAndRecord", art, true, SauceSaved, art + "\x1a" + edited},
      {"SaveIntoAnEmptyFile", "", true, SauceSaved, "\x1a" + edited},
      {"SaveOverARecordChangesTheLast128Bytes", art + "\x1a" + rec, true, SauceSaved, art + "\x1a" + edited},
      {"SaveKeepsTheCommentBlock", art + "\x1a" + comment_block(1) + rec_with_comment, true, SauceSaved,
       art + "\x1a" + comment_block(1) + edited_with_comment},
      {"SaveOverARecordOnlyFile", rec, true, SauceSaved, edited},
      {"RemoveTakesTheMarkToo", art + "\x1a" + rec, false, SauceRemoved, art},
      {"RemoveWithoutMark", art + rec, false, SauceRemoved, art},
      {"RemoveTheCommentBlock", art + "\x1a" + comment_block(2) + record("Old", 2), false, SauceRemoved, art},
      {"RemoveWithCommentsButNoBlock", art + "\x1a" + record("Old", 255), false, SauceRemoved, art},
      {"RemoveARecordOnlyFile", rec, false, SauceRemoved, ""},
      {"RemoveWithoutARecord", art, false, SauceNotFound, art},
      {"RemoveFromAnEmptyFile", "", false, SauceNotFound, ""},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    write("ART.ANS", c.before);
    edit_shared("New");
    if (c.save) {
      // The editor's record keeps the file's Comments, Flags and Filler.
      if (c.before.size() >= 128 && c.before.compare(c.before.size() - 128, 5, "SAUCE") == 0) {
        ASSERT_TRUE(ReadSauce("ART.ANS"));
        std::memcpy(SharedSauce.Title, edited.data() + 7, 35);
      }
      EXPECT_EQ(SaveSauce("ART.ANS"), c.result);
    } else {
      EXPECT_EQ(RemoveSauce("ART.ANS"), c.result);
    }
    EXPECT_EQ(read("ART.ANS"), c.after);
    EXPECT_FALSE(temp_file_left());
  }
}

TEST_F(SauceWrite, AReadOnlyFileStaysAsItWas) {
  const std::string with_record = "art\x1a" + record("Old", 0);
  for (const std::string& before : {std::string("art"), with_record}) {
    write("RO.ANS", before);
    fs::permissions(dir_ / "RO.ANS", fs::perms::owner_read | fs::perms::group_read);
    edit_shared("New");
    EXPECT_EQ(SaveSauce("RO.ANS"), SauceSaveFailed);
    EXPECT_EQ(RemoveSauce("RO.ANS"), before == with_record ? SauceRemoveFailed : SauceNotFound);
    EXPECT_EQ(read("RO.ANS"), before);
    EXPECT_FALSE(temp_file_left());
    fs::permissions(dir_ / "RO.ANS", fs::perms::owner_all);
  }
}

TEST_F(SauceWrite, AReadOnlyFolderWithAWritableFile) {
  // No temporary file can be made there; the file itself may change.
  write("ART.ANS", "art");
  write("REC.ANS", "art\x1a" + record("Old", 0));
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  edit_shared("New");
  EXPECT_EQ(SaveSauce("ART.ANS"), SauceSaved);
  EXPECT_EQ(read("ART.ANS"), "art\x1a" + record("New", 0));
  EXPECT_EQ(RemoveSauce("REC.ANS"), SauceRemoved);
  EXPECT_EQ(read("REC.ANS"), "art");
  EXPECT_FALSE(temp_file_left());
}

TEST_F(SauceWrite, AnArtFileNamedLikeTheTemporaryFile) {
  write("$TEMP$QZ.QZP", "art\x1a" + record("Old", 0));
  EXPECT_EQ(RemoveSauce("$TEMP$QZ.QZP"), SauceRemoved);
  EXPECT_EQ(read("$TEMP$QZ.QZP"), "art");
}

// A full disk: a small tmpfs (needs the right to mount; skipped without).
class SauceFullDisk : public SauceWrite {
 protected:
  void SetUp() override {
    SauceWrite::SetUp();
    disk_ = dir_ / "DISK";
    fs::create_directories(disk_);
    if (mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a tmpfs";
    mounted_ = true;
    enter(disk_);
  }
  void TearDown() override {
    if (mounted_) {
      pc::DosChangeDirectory("C:\\");
      // Detached: the machine may still hold the folder open, and a plain
      // unmount would then fail and leave the tmpfs mounted for good.
      umount2(disk_.c_str(), MNT_DETACH);
    }
    SauceWrite::TearDown();
  }
  // Fills the disk to its last byte.
  void fill() {
    std::ofstream filler(disk_ / "FILLER", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size())) filler.flush();
    filler.close();
    std::ofstream one(disk_ / "BYTE", std::ios::binary);
    while (one.put('b')) one.flush();
  }
  std::string read_disk(const std::string& name) {
    std::ifstream in(disk_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path disk_;
  bool mounted_ = false;
};

TEST_F(SauceFullDisk, ASaveThatDoesNotFitIsCutBackAndARemovalStillWorks) {
  // 64 bytes short of a page: the first bytes of the append fit, the rest not.
  const std::string art(4096 - 64, 'a');
  std::ofstream(disk_ / "ART.ANS", std::ios::binary) << art;
  const std::string with_record = std::string(4096 * 2 - 129, 'r') + "\x1a" + record("Old", 0);
  std::ofstream(disk_ / "REC.ANS", std::ios::binary) << with_record;
  fill();
  edit_shared("New");
  EXPECT_EQ(SaveSauce("ART.ANS"), SauceSaveFailed);
  EXPECT_EQ(read_disk("ART.ANS"), art);
  EXPECT_EQ(RemoveSauce("REC.ANS"), SauceRemoved);
  EXPECT_EQ(read_disk("REC.ANS"), with_record.substr(0, with_record.size() - 129));
  for (const auto& e : fs::directory_iterator(disk_)) EXPECT_NE(e.path().filename().string().rfind("$TEMP$", 0), 0u);
}

}  // namespace
