// The F10 SAUCE editor in the real ormu: the file each key sequence leaves
// (byte for byte), the browser's message, the form's navigation and input,
// and files that cannot be changed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "tests/shell_e2e/shell_fixture.h"

namespace shell_e2e {
namespace {

// The file is the only one in the folder: entry 4 after A:, B: and C:.
constexpr const char* OpenEditor = "key Down\nkey Down\nkey Down\nkey F10\nuntil SAUCE Version\n";
constexpr const char* Art = "\x1b[1;34mharbour\r\n";

std::string field(const std::string& text, size_t width) {
  std::string f = text;
  f.resize(width, ' ');
  return f;
}

// A record as the tests write it: Comments, Flags and Filler set, so that
// a save must keep them.
std::string stored_record(const std::string& title, uint8_t comments) {
  std::string r(128, '\0');
  std::memcpy(r.data(), "SAUCE00", 7);
  std::memcpy(r.data() + 7, field(title, 35).data(), 35);
  std::memcpy(r.data() + 42, field("Nyx", 20).data(), 20);
  std::memcpy(r.data() + 62, field("Ormu", 20).data(), 20);
  std::memcpy(r.data() + 82, "19970405", 8);
  r[94] = 1;
  r[95] = 1;
  r[96] = 80;
  r[104] = static_cast<char>(comments);
  r[105] = 0x01;
  r[120] = 0x5A;
  return r;
}

// The record the editor makes for a file of `size` bytes, with `date`.
std::string new_record(uint32_t size, const std::string& date) {
  std::string r(128, '\0');
  std::memcpy(r.data(), "SAUCE00", 7);
  std::memcpy(r.data() + 62, "TELLIQ PRODUCTIONS", 18);
  std::memcpy(r.data() + 82, date.data(), 8);
  for (int i = 0; i < 4; ++i) r[90 + i] = static_cast<char>(size >> (8 * i));
  return r;
}

std::string with_title(std::string record, const std::string& title) {
  std::memcpy(record.data() + 7, field(title, 35).data(), 35);
  return record;
}

struct EditorCase {
  const char* name;
  std::string before;
  std::string keys;  // in the form
  std::string message;
  std::string after;
};

class SauceEditor : public testing::TestWithParam<EditorCase> {};

TEST_P(SauceEditor, LeavesTheFileAsExpected) {
  const EditorCase& c = GetParam();
  OrmuFixture ormu;
  ormu.AddFile("ART.ANS", c.before);
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) + OpenEditor + c.keys + "text result\n" +
                                      "key Enter\nwait 100\ntext list\n" + LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.ReadScreen("result").Contains(c.message)) << run.ReadScreen("result").Line(13);
  EXPECT_EQ(e2e::ReadFile(ormu.drive_c + "/ART.ANS"), c.after);
  EXPECT_FALSE(ormu.Exists("$TEMP$QZ.QZP"));
}

const std::string Rec = stored_record("Old Harbour", 0);

INSTANTIATE_TEST_SUITE_P(
    Files, SauceEditor,
    testing::Values(
        // A date typed as 96/04/09 is stored as 19 96 04 09.
        EditorCase{"SaveAppends129Bytes", Art, "key Down\nkey Down\nkey Down\nkey Enter\ntype 960409\nkey Enter\nkey F10\n",
                   "Sauce Information saved..", Art + std::string("\x1a") + new_record(static_cast<uint32_t>(std::strlen(Art)), "19960409")},
        EditorCase{"SaveOverARecordChangesOnlyTheLast128Bytes", Art + std::string("\x1a") + Rec,
                   "key Enter\ntype New Harbour\nkey Enter\nkey F10\n", "Sauce Information saved..",
                   Art + std::string("\x1a") + with_title(Rec, "New Harbour")},
        EditorCase{"NumbersWrapAndHexWorks", Art + std::string("\x1a") + Rec,
                   "key Up\nkey Up\nkey Up\nkey Up\nkey Enter\ntype $50\nkey Enter\n"  // TInfo1
                   "key Up\nkey Up\nkey Enter\ntype 300\nkey Enter\nkey F10\n",       // DataType
                   "Sauce Information saved..",
                   [] {
                     std::string r = Rec;
                     r[94] = 44;
                     r[96] = 80;
                     return Art + std::string("\x1a") + r;
                   }()},
        EditorCase{"DelRemovesRecordAndMark", Art + std::string("\x1a") + Rec, "key Del\n",
                   "Sauce Information removed..", Art},
        EditorCase{"DelRemovesTheCommentBlock",
                   Art + std::string("\x1a") + "COMNT" + std::string(64, 'c') + stored_record("Old", 1), "key Del\n",
                   "Sauce Information removed..", Art},
        EditorCase{"DelWithCommentsButNoBlock", Art + std::string("\x1a") + stored_record("Old", 255), "key Del\n",
                   "Sauce Information removed..", Art},
        EditorCase{"DelOnARecordOnlyFile", Rec, "key Del\n", "Sauce Information removed..", ""},
        EditorCase{"DelWithoutARecord", Art, "key Del\n", "Sauce not found..", Art},
        EditorCase{"DelOnAnEmptyFile", "", "key Del\n", "Sauce not found..", ""},
        EditorCase{"EscKeepsTheFile", Art + std::string("\x1a") + Rec,
                   "key Enter\ntype Changed\nkey Enter\nkey Esc\n", "Sauce Information not saved..",
                   Art + std::string("\x1a") + Rec},
        // Capital letters are no commands; Esc in a field leaves it as it was.
        EditorCase{"LettersAreNoCommands", Art + std::string("\x1a") + Rec,
                   "key D\nkey S\nkey Enter\ntype Changed\nkey Esc\nkey Esc\n", "Sauce Information not saved..",
                   Art + std::string("\x1a") + Rec}),
    [](const testing::TestParamInfo<EditorCase>& param_info) { return std::string(param_info.param.name); });

TEST(SauceEditorForm, NewRecordDateIsTodayAndTheListShowsTheTitle) {
  OrmuFixture ormu;
  ormu.AddFile("ART.ANS", Art);
  const auto today = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    std::snprintf(text, sizeof text, "00%02d%02d%02d", local.tm_year % 100, local.tm_mday, local.tm_mon + 1);
    return std::string(text);
  };
  const std::string before = today();
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) + OpenEditor +
                                      "key Enter\ntype Dusk\nkey Enter\nkey F10\nkey Enter\nwait 100\ntext list\n" +
                                      LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  const std::string bytes = e2e::ReadFile(ormu.drive_c + "/ART.ANS");
  ASSERT_EQ(bytes.size(), std::strlen(Art) + 129);
  const std::string date = bytes.substr(bytes.size() - 128 + 82, 8);
  EXPECT_TRUE(date == before || date == today()) << date;
  EXPECT_NE(run.ReadScreen("list").Line(21).find("Dusk"), std::string::npos) << run.ReadScreen("list").Line(21);
}

TEST(SauceEditorForm, UpAndDownWrapAndEveryFieldHasItsHelp) {
  OrmuFixture ormu;
  ormu.AddFile("ART.ANS", Art + std::string("\x1a") + Rec);
  // Screenshots of every field's panel: f0 (Title) .. f9 (TInfo4), then Up
  // from Title and Down from TInfo4.
  std::string script = std::string(WaitForBrowser) + OpenEditor;
  for (int f = 0; f < 10; ++f) script += "shot f" + std::to_string(f) + "\ntext f" + std::to_string(f) + "\nkey Down\n";
  script += "text wrapped_down\nkey Up\ntext wrapped_up\nkey Esc\nkey Enter\n" + std::string(LeaveBrowser);
  const e2e::RunResult run = ormu.Run(script);
  ASSERT_EQ(run.exit_code, 0);
  const char* titles[] = {"Title", "Author", "Group Name", "Date", "Data Type",
                          "File Type", "Tinfo1", "Tinfo2", "Tinfo3", "Tinfo4"};
  for (int f = 0; f < 10; ++f) {
    const e2e::Screen s = run.ReadScreen("f" + std::to_string(f));
    EXPECT_EQ(s.Find(titles[f])->first, 55) << f;
    EXPECT_EQ(s.AttrAt(1, 4 + f), 0x3F) << f;  // the current row: white on cyan
    EXPECT_EQ(s.AttrAt(1, f == 0 ? 5 : 4), 0x1F) << f;
  }
  // The record's DataType 1 picks the character file types and widths.
  EXPECT_TRUE(run.ReadScreen("f5").Contains("8 : IceDrawFormat"));
  EXPECT_TRUE(run.ReadScreen("f6").Contains("File Width"));
  EXPECT_TRUE(run.ReadScreen("f3").Contains("97/04/05"));
  EXPECT_EQ(run.ReadScreen("wrapped_down").AttrAt(1, 4), 0x3F);
  EXPECT_EQ(run.ReadScreen("wrapped_up").AttrAt(1, 13), 0x3F);
}

TEST(SauceEditorForm, DateInputAddsTheSlashes) {
  OrmuFixture ormu;
  ormu.AddFile("ART.ANS", Art);
  const e2e::RunResult run =
      ormu.Run(std::string(WaitForBrowser) + OpenEditor +
               "key Down\nkey Down\nkey Down\nkey Enter\ntype 9604\ntext typed\nkey Backspace\ntext erased\n"
               "type a4x\nkey Enter\ntext short\nkey Esc\ntext kept\nkey Esc\nkey Enter\n" +
               LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.ReadScreen("typed").Line(7).substr(16, 6), "96/04/");
  EXPECT_EQ(run.ReadScreen("erased").Line(7).substr(16, 8), "96/0    ");
  // Letters are not taken, and Enter waits for all eight characters.
  EXPECT_EQ(run.ReadScreen("short").Line(7).substr(16, 8), "96/04/  ");
  EXPECT_TRUE(run.ReadScreen("short").Line(1).find("ENTER = CHANGE - ESC = ABORT") != std::string::npos);
  // Esc: the new record's date (today) stays.
  EXPECT_NE(run.ReadScreen("kept").Line(7).substr(16, 5), "96/04");
  EXPECT_EQ(run.ReadScreen("kept").Line(7).substr(18, 1), "/");
}

// A read-only file is not listed at all; a read-only folder with a writable
// file takes no temporary file, yet both the save and the removal work.
TEST(SauceEditorForm, AReadOnlyFolderWithAWritableFile) {
  OrmuFixture ormu;
  ormu.AddFile("ART.ANS", Art);
  chmod(ormu.drive_c.c_str(), 0555);
  const e2e::RunResult saved = ormu.Run(std::string(WaitForBrowser) + OpenEditor +
                                        "key Down\nkey Down\nkey Down\nkey Enter\ntype 960409\nkey Enter\n"
                                        "key F10\ntext result\nkey Enter\n" + LeaveBrowser);
  const std::string after_save = e2e::ReadFile(ormu.drive_c + "/ART.ANS");
  const e2e::RunResult removed =
      ormu.Run(std::string(WaitForBrowser) + OpenEditor + "key Del\ntext result\nkey Enter\n" + LeaveBrowser);
  chmod(ormu.drive_c.c_str(), 0755);
  ASSERT_EQ(saved.exit_code, 0);
  ASSERT_EQ(removed.exit_code, 0);
  EXPECT_TRUE(saved.ReadScreen("result").Contains("Sauce Information saved.."));
  EXPECT_EQ(after_save, Art + std::string("\x1a") + new_record(static_cast<uint32_t>(std::strlen(Art)), "19960409"));
  EXPECT_TRUE(removed.ReadScreen("result").Contains("Sauce Information removed.."));
  EXPECT_EQ(e2e::ReadFile(ormu.drive_c + "/ART.ANS"), Art);
  EXPECT_FALSE(ormu.Exists("$TEMP$QZ.QZP"));
}

}  // namespace
}  // namespace shell_e2e
