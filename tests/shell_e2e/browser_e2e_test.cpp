// The browser's keys on real directories: the window, tags, the viewing
// order, rename, delete, the external viewer's set-up and the settings keys.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/shell_e2e/shell_fixture.h"

namespace shell_e2e {
namespace {

std::string repeat(const std::string& line, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += line;
  return s;
}

// 3 drives (A:, B:, C:) and 17 files: 20 entries.
void add_seventeen_files(OrmuFixture& ormu) {
  for (int i = 1; i <= 17; ++i) ormu.AddFile("F" + std::to_string(100 + i) + ".ANS", "x");
}

// The list order as the browser shows it, learnt by walking down with Down.
std::vector<std::string> list_order(const e2e::RunResult& run, int count) {
  std::vector<std::string> order(1);  // 1-based
  for (int i = 1; i <= count; ++i) {
    const e2e::Screen s = run.ReadScreen("walk" + std::to_string(i));
    order.push_back(NameOnRow(s, HighlightRow(s)));
  }
  return order;
}

std::string walk_script(int count) {
  std::string s;
  for (int i = 1; i <= count; ++i) s += "text walk" + std::to_string(i) + "\nkey Down\n";
  return s + "key Home\n";
}

struct Window {
  int top;
  int row;
};

Window window_of(const e2e::Screen& s, const std::vector<std::string>& order) {
  const auto at = std::find(order.begin() + 1, order.end(), NameOnRow(s, 1));
  return {static_cast<int>(at - order.begin()), HighlightRow(s)};
}

TEST(Browser, ListsDrivesDirectoriesAndFilesWithTheirSauce) {
  OrmuFixture ormu;
  ormu.AddDirectory("PACK");
  ormu.AddFile("SCENE.ANS", "\x1b[1;31mhello\r\n");
  ormu.AddFile("TITLED.ANS", "art" + SauceTail("Harbour at Dusk", "Nyx", 1, 1));
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) + "text list\n" + LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  const e2e::Screen s = run.ReadScreen("list");
  EXPECT_EQ(NameOnRow(s, 1), "A:");
  EXPECT_TRUE(s.Contains("[Diskette A:]"));
  EXPECT_EQ(NameOnRow(s, 2), "B:");
  EXPECT_EQ(NameOnRow(s, 3), "C:");
  EXPECT_NE(s.Line(20).find("[Drive C: "), std::string::npos) << s.Line(20);
  EXPECT_EQ(NameOnRow(s, 4), "PACK");
  EXPECT_NE(s.Line(21).find("[Directory]"), std::string::npos);
  EXPECT_EQ(s.AttrAt(3, 21) & 0x0F, 11);  // directories in light cyan
  // The two files, in DOS order; the one with a record shows its title and author.
  for (int row : {5, 6}) {
    const std::string name = NameOnRow(s, row);
    EXPECT_TRUE(name == "SCENE.ANS" || name == "TITLED.ANS") << name;
    EXPECT_EQ(s.AttrAt(3, 17 + row) & 0x0F, 15);
    if (name == "TITLED.ANS") {
      EXPECT_NE(s.Line(17 + row).find("Harbour at Dusk"), std::string::npos);
      EXPECT_NE(s.Line(17 + row).find("Nyx"), std::string::npos);
    }
  }
  EXPECT_EQ(HighlightRow(s), 1);
  // The gauge: the up cap is red with the first entry highlighted.
  EXPECT_EQ(s.CharAt(79, 17), 1);
  EXPECT_EQ(s.AttrAt(79, 17), 0x49);
  EXPECT_EQ(s.CharAt(79, 23), 13);
  EXPECT_EQ(s.AttrAt(80, 23), 0x19);
}

TEST(Browser, WindowKeysOnTwentyEntries) {
  OrmuFixture ormu;
  add_seventeen_files(ormu);
  const std::string script = std::string(WaitForBrowser) + walk_script(20) +
                             // to entry 18 (window 13..18), then up twice: window at 13, row 4
                             repeat("key Down\n", 17) + "key Up\nkey Up\ntext at13row4\n" +
                             "key PgUp\ntext pgup1\nkey PgUp\ntext pgup2\n" + repeat("key Down\n", 9) +
                             "key Up\nkey Up\nkey PgDn\ntext pgdn\n" +
                             "key End\ntext end\nkey Home\ntext home\nkey PgDn\ntext pgdnhome\n" +
                             LeaveBrowser;
  const e2e::RunResult run = ormu.Run(script);
  ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
  const std::vector<std::string> order = list_order(run, 20);
  struct Expected {
    const char* shot;
    int top, row;
  };
  const Expected cases[] = {
      {"at13row4", 13, 4}, {"pgup1", 13, 1}, {"pgup2", 7, 1},    {"pgdn", 15, 4},
      {"end", 15, 6},      {"home", 1, 1},   {"pgdnhome", 7, 1},
  };
  for (const Expected& c : cases) {
    const Window w = window_of(run.ReadScreen(c.shot), order);
    EXPECT_EQ(w.top, c.top) << c.shot;
    EXPECT_EQ(w.row, c.row) << c.shot;
  }
  // End highlights the last entry: P = N + 1 turns the bottom cap red.
  const e2e::Screen end = run.ReadScreen("end");
  EXPECT_EQ(end.AttrAt(79, 23), 0x49);
  EXPECT_EQ(end.CharAt(79, 22), 220);
}

TEST(Browser, ShortListWindows) {
  OrmuFixture ormu;  // A:, B:, C: and one file: four entries
  ormu.AddFile("ONLY.ANS", "x");
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) +
                                      "key End\ntext end\nkey Home\nkey PgDn\ntext pgdn\n" + LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  for (const char* shot : {"end", "pgdn"}) {
    const e2e::Screen s = run.ReadScreen(shot);
    EXPECT_EQ(NameOnRow(s, 1), "A:") << shot;
    EXPECT_EQ(HighlightRow(s), 4) << shot;
    EXPECT_EQ(NameOnRow(s, 4), "ONLY.ANS") << shot;
    EXPECT_EQ(NameOnRow(s, 5), "") << shot;
  }
}

TEST(Browser, TaggingFilesOnly) {
  OrmuFixture ormu;
  ormu.AddDirectory("SUB");
  ormu.AddFile("ONE.ANS", "1");
  ormu.AddFile("TWO.ANS", "2");
  // Rows: A: B: C: SUB file file. Space on the directory only moves down.
  const e2e::RunResult run =
      ormu.Run(std::string(WaitForBrowser) +
               "key Down\nkey Down\nkey Down\nkey Space\ntext dir\n"
               "key Space\nkey Ins\ntext both\nkey Up\nkey Space\ntext one\n"
               "key Space\ntext again\nkey u\ntext none\nkey Up\nkey Space\nkey *\ntext star\n" +
               LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  const e2e::Screen dir = run.ReadScreen("dir");
  EXPECT_FALSE(TaggedOnRow(dir, 4));
  EXPECT_EQ(HighlightRow(dir), 5);
  const e2e::Screen both = run.ReadScreen("both");
  EXPECT_TRUE(TaggedOnRow(both, 5));
  EXPECT_TRUE(TaggedOnRow(both, 6));
  EXPECT_EQ(HighlightRow(both), 6);               // Down on the last entry stays
  const e2e::Screen one = run.ReadScreen("one");  // row 5 untagged again
  EXPECT_FALSE(TaggedOnRow(one, 5));
  EXPECT_TRUE(TaggedOnRow(one, 6));
  const e2e::Screen again = run.ReadScreen("again");
  EXPECT_FALSE(TaggedOnRow(again, 6));
  EXPECT_TRUE(TaggedOnRow(run.ReadScreen("none"), 5) == false);
  const e2e::Screen star = run.ReadScreen("star");
  EXPECT_FALSE(TaggedOnRow(star, 5));
  EXPECT_FALSE(TaggedOnRow(star, 6));
}

TEST(Browser, TaggedFilesAreViewedInListOrderAndStayTagged) {
  OrmuFixture ormu;
  ormu.AddFile("ART.GIF", "GIF89a");
  ormu.AddFile("DUMP.BIN", std::string(320, '\x07'));
  // Tag both (rows 4 and 5, in byte order of their names), highlight row 1,
  // Enter: each viewer's notice in turn.
  const e2e::RunResult run =
      ormu.Run(std::string(WaitForBrowser) +
               "text list\nkey Down\nkey Down\nkey Down\nkey Space\nkey Space\nkey Up\n"
               "key Enter\nwait 300\ntext first\nkey Enter\nwait 300\ntext second\n"
               "type 80\nkey Enter\nwait 300\nkey Esc\nwait 300\ntext after\n" +
               LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  const e2e::Screen list = run.ReadScreen("list");
  EXPECT_EQ(NameOnRow(list, 4), "ART.GIF");
  EXPECT_EQ(NameOnRow(list, 5), "DUMP.BIN");
  EXPECT_TRUE(run.ReadScreen("first").Contains("Use ALT-C to configure your external Viewer"));
  EXPECT_TRUE(run.ReadScreen("second").Contains("SAUCE Stamp Invalid"));
  const e2e::Screen after = run.ReadScreen("after");
  EXPECT_TRUE(TaggedOnRow(after, 4));
  EXPECT_TRUE(TaggedOnRow(after, 5));
  EXPECT_EQ(HighlightRow(after), 4);
}

TEST(Browser, EnterOnAFileViewsItAloneAndLeavesItUntagged) {
  OrmuFixture ormu;
  ormu.AddFile("PIC.GIF", "GIF89a");
  const e2e::RunResult run =
      ormu.Run(std::string(WaitForBrowser) +
               "key Down\nkey Down\nkey Down\nkey Enter\nuntil Use ALT-C\ntext notice\n"
               "key Enter\nwait 300\ntext after\n" +
               LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.ReadScreen("notice").Contains("Hit any key."));
  const e2e::Screen after = run.ReadScreen("after");
  EXPECT_FALSE(TaggedOnRow(after, 4));
  EXPECT_EQ(HighlightRow(after), 4);
}

TEST(Browser, BinWidthFromTheRecordOrTheQuestion) {
  OrmuFixture ormu;
  // FileType 80: taken as half of 160, no question. FileType 40: asked.
  ormu.AddFile("WIDE.BIN", std::string(320, '\x07') + SauceTail("wide", "", 5, 80));
  const e2e::RunResult wide =
      ormu.Run(std::string(WaitForBrowser) +
               "key Down\nkey Down\nkey Down\nkey Enter\nwait 300\ntext viewed\nkey Esc\nwait 300\n" +
                   LeaveBrowser);
  ASSERT_EQ(wide.exit_code, 0);
  EXPECT_FALSE(wide.ReadScreen("viewed").Contains("SAUCE Stamp Invalid"));

  OrmuFixture half;
  half.AddFile("HALF.BIN", std::string(320, '\x07') + SauceTail("half", "", 5, 40));
  const e2e::RunResult asked = half.Run(std::string(WaitForBrowser) +
                                        "key Down\nkey Down\nkey Down\nkey Enter\nuntil Enter BIN Width\n"
                                        "type 80\ntext typed\nkey Enter\nwait 300\nkey Esc\nwait 300\n" +
                                        LeaveBrowser);
  ASSERT_EQ(asked.exit_code, 0);
  EXPECT_TRUE(asked.ReadScreen("typed").Contains("Enter BIN Width: 80"));
}

TEST(Browser, RenameRebuildsTheList) {
  OrmuFixture ormu;
  ormu.AddFile("OLD.ANS", "x");
  const e2e::RunResult run =
      ormu.Run(std::string(WaitForBrowser) +
               "key Down\nkey Down\nkey Down\nkey Alt-R\nuntil What filename\ntext asked\n"
               "type new.ans\nkey Enter\nwait 300\ntext after\n" +
               LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.ReadScreen("asked").Contains("OLD.ANS:"));
  EXPECT_FALSE(ormu.Exists("OLD.ANS"));
  const e2e::Screen after = run.ReadScreen("after");
  EXPECT_EQ(NameOnRow(after, 4), "NEW.ANS");
  EXPECT_EQ(HighlightRow(after), 4);  // the highlight stays on the last entry
}

// A pack on a read-only disk (a bind mount remounted read-only, in a mount
// namespace of the run's own) lists as on any disk; a delete the disk
// refuses leaves the file in the list.
TEST(Browser, PackOnAReadOnlyDiskIsListedAndKeepsItsFiles) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the right to mount (run as root)";
  OrmuFixture ormu;
  ormu.AddFile("ART.ANS", "art" + SauceTail("Art on a CD", "someone", 1, 1));
  const std::string c = ormu.drive_c;
  e2e::HeadlessRun run;
  run.program = "/usr/bin/unshare";
  run.args = {"--mount", "--propagation", "private", "/bin/sh", "-c",
              "mount --bind '" + c + "' '" + c + "' && mount -o remount,ro,bind '" + c + "' '" + c +
                  "' && cd '" + c + "' && exec '" + e2e::BinaryPath("ormu") + "'"};
  run.script = std::string(WaitForBrowser) + "text list\nkey Down\nkey Down\nkey Down\n" +
               "key Alt-D\nuntil really want to erase\nkey y\nwait 300\ntext after\n" + LeaveBrowser;
  run.working_dir = c;
  run.env = {{"XDG_CONFIG_HOME", ormu.config_home}, {"VPC_DRIVES", "C=" + c}, {"VPC_SOUND", "off"}};
  const e2e::RunResult result = e2e::RunHeadless(run);
  if (result.exit_code != 0 && result.stderr_text.find("mount") != std::string::npos)
    GTEST_SKIP() << "cannot mount here: " << result.stderr_text;
  ASSERT_EQ(result.exit_code, 0) << result.stderr_text;
  const e2e::Screen list = result.ReadScreen("list");
  EXPECT_EQ(NameOnRow(list, 4), "ART.ANS");
  EXPECT_TRUE(list.Contains("Art on a CD"));
  EXPECT_EQ(NameOnRow(result.ReadScreen("after"), 4), "ART.ANS");
  EXPECT_TRUE(ormu.Exists("ART.ANS"));
}

TEST(Browser, DeleteAsksAndRebuildsTheList) {
  OrmuFixture ormu;
  ormu.AddFile("KEEP.ANS", "k");
  ormu.AddFile("GONE.ANS", "g");
  // Find GONE.ANS first: it is on row 4 or 5.
  const e2e::RunResult look = ormu.Run(std::string(WaitForBrowser) + "text list\n" + LeaveBrowser);
  const int row = NameOnRow(look.ReadScreen("list"), 4) == "GONE.ANS" ? 4 : 5;
  std::string to_row = repeat("key Down\n", row - 1);
  // "N" keeps the file, Del then "y" erases it.
  const e2e::RunResult run =
      ormu.Run(std::string(WaitForBrowser) + to_row +
               "key Alt-D\nuntil really want to erase\ntext asked\nkey n\nwait 200\n" +
               "key Del\nuntil really want to erase\nkey y\nwait 300\ntext after\n" + LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.ReadScreen("asked").Contains("GONE.ANS [y/N]:"));
  EXPECT_FALSE(ormu.Exists("GONE.ANS"));
  EXPECT_TRUE(ormu.Exists("KEEP.ANS"));
  const e2e::Screen after = run.ReadScreen("after");
  EXPECT_EQ(NameOnRow(after, 4), "KEEP.ANS");
  EXPECT_EQ(NameOnRow(after, 5), "");
  EXPECT_EQ(HighlightRow(after), 4);
}

TEST(Browser, AltCConfiguresTheExternalViewer) {
  OrmuFixture ormu;
  ormu.AddFile("VIEWER.EXE", "MZ");
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) +
                                      "key Alt-C\nuntil Path+filename\ntype C:\\MISSING.EXE\nkey Enter\n"
                                      "until Couldn't open\ntext missing\nkey Enter\n"
                                      "until Path+filename\ntype C:\\VIEWER.EXE\nkey Enter\n"
                                      "until Enter the parameters\ntype -q\nkey Enter\n"
                                      "until External Viewer Configured to\ntext configured\nkey Enter\n"
                                      "wait 300\n" +
                                      LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.ReadScreen("missing").Contains("be sure the file exists."));
  EXPECT_TRUE(run.ReadScreen("configured").Contains("C:\\VIEWER.EXE -q - hit a key -"));
  const ConfigData config = ormu.ReadConfig();
  EXPECT_EQ(config.ViewerPath.view(), "C:\\VIEWER.EXE");
  EXPECT_EQ(config.ViewerParams.view(), "-q");
}

TEST(Browser, SettingsKeysChangeTheStatusLineAndTheSavedRecord) {
  OrmuFixture ormu;
  ormu.AddFile("ART.ANS", "x");
  // F2 scrollback off, F3 and Right: colour mode 1 -> 2 -> 0, F4 and "/": 25 -> 50 -> 350,
  // F5 read, F6 and Left: palette 0 -> 2, "+" three times from 5 to 8, "-" once: 7.
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) +
                                      "key F2\nkey F3\nkey Right\nkey F4\nkey /\nkey F5\nkey F6\nkey Left\n"
                                      "key +\nkey +\nkey +\nkey -\ntext changed\n" +
                                      LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.ReadScreen("changed").Contains(
      "Scrollback: OFF \u2219 Normal   \u2219 640x350 VGA  \u2219 Read \u2219 Red     \u2219 Delay:7"));
  const ConfigData config = ormu.ReadConfig();
  EXPECT_EQ(config.ScrollbackOff, 1);
  EXPECT_EQ(config.ColourMode, 0);
  EXPECT_EQ(config.DisplayMode, 350);
  EXPECT_EQ(config.ReadMode, 1);
  EXPECT_EQ(config.Palette, 2);
  EXPECT_EQ(config.Delay, 7);
}

TEST(Browser, EnterChangesIntoADirectoryAndBack) {
  OrmuFixture ormu;
  ormu.AddDirectory("SUB");
  ormu.AddFile("SUB/INNER.ANS", "x");
  const e2e::RunResult run =
      ormu.Run(std::string(WaitForBrowser) +
               "key Down\nkey Down\nkey Down\nkey Enter\nuntil INNER.ANS\ntext inside\n"
               "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\nuntil SUB\ntext back\n" +
               LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  const e2e::Screen inside = run.ReadScreen("inside");
  EXPECT_EQ(NameOnRow(inside, 4), ".");
  EXPECT_EQ(NameOnRow(inside, 5), "..");
  EXPECT_EQ(NameOnRow(inside, 6), "INNER.ANS");
  EXPECT_EQ(HighlightRow(inside), 1);
  EXPECT_EQ(NameOnRow(run.ReadScreen("back"), 4), "SUB");
}

TEST(Browser, AnEmptyDirectoryAsksForAnotherDrive) {
  OrmuFixture ormu;
  const e2e::RunResult run = ormu.Run("until No files could be found\ntext empty\nkey Enter\n" +
                                      std::string(WaitForBrowser) + LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.ReadScreen("empty").Contains("Hit any key to choose another drive."));
}

TEST(Browser, AtMost230Entries) {
  OrmuFixture ormu;
  for (int i = 0; i < 300; ++i) ormu.AddFile("F" + std::to_string(1000 + i) + ".ANS", "x");
  // Entry 229 of 230: the bottom cap is blue; entry 230 is the last: red.
  const e2e::RunResult run =
      ormu.Run(std::string(WaitForBrowser) + repeat("key Down\n", 228) + "text e229\n" +
               "key Down\ntext e230\nkey Down\ntext e230again\n" + LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.ReadScreen("e229").AttrAt(79, 23), 0x19);
  EXPECT_EQ(run.ReadScreen("e230").AttrAt(79, 23), 0x49);
  EXPECT_EQ(NameOnRow(run.ReadScreen("e230again"), 6), NameOnRow(run.ReadScreen("e230"), 6));
}

TEST(Browser, FilesWithoutTheArchiveBitOnlyAreListed) {
  OrmuFixture ormu;
  ormu.AddFile("PLAIN.ANS", "x");
  ormu.AddFile("LOCKED.ANS", "x");
  std::filesystem::permissions(ormu.drive_c + "/LOCKED.ANS", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  ormu.AddFile(".HIDDEN", "x");
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) + "text list\n" + LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  const e2e::Screen s = run.ReadScreen("list");
  EXPECT_EQ(NameOnRow(s, 4), "PLAIN.ANS");
  EXPECT_EQ(NameOnRow(s, 5), "");
}

TEST(Browser, AnEmptyDisketteShowsTheMessageAndLeavesTheDrives) {
  OrmuFixture ormu;
  ormu.AddFile("HERE.ANS", "x");
  const e2e::RunResult run =
      ormu.Run(std::string(WaitForBrowser) +
               "key Enter\nuntil No files could be found\ntext empty\nkey Enter\nwait 300\n"
               "text drives\nkey Down\nkey Down\nkey Enter\nuntil HERE.ANS\n" +
               LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.ReadScreen("empty").Contains("Be sure it is ready."));
  const e2e::Screen drives = run.ReadScreen("drives");
  EXPECT_EQ(NameOnRow(drives, 3), "C:");
  EXPECT_EQ(NameOnRow(drives, 4), "");
}

TEST(Browser, TitlesFillTheirColumnAndZeroBytesShowEmpty) {
  OrmuFixture ormu;
  const std::string full_title = "Thirty-five characters of title!!!!";  // 35
  ormu.AddFile("FULL.ANS", "a" + SauceTail(full_title, "Twenty char author..", 1, 1));
  std::string zero_title = "Short";
  zero_title.resize(35, '\0');
  ormu.AddFile("ZERO.ANS", "b" + SauceTail(zero_title, "Z", 1, 1));
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) + "text list\n" + LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  const e2e::Screen s = run.ReadScreen("list");
  for (int row = 4; row <= 5; ++row) {
    const int screen_row = 17 + row;
    if (NameOnRow(s, row) == "FULL.ANS") {
      for (int i = 0; i < 35; ++i)
        EXPECT_EQ(s.CharAt(18 + i, screen_row), static_cast<uint8_t>(full_title[i]));
      EXPECT_EQ(s.CharAt(53, screen_row), ' ');
      EXPECT_EQ(s.CharAt(57, screen_row), 'T');
      EXPECT_EQ(s.CharAt(76, screen_row), '.');
      EXPECT_EQ(s.CharAt(77, screen_row), ' ');
    } else {
      EXPECT_EQ(NameOnRow(s, row), "ZERO.ANS");
      EXPECT_EQ(s.CharAt(22, screen_row), 't');
      for (int column = 23; column <= 52; ++column) EXPECT_EQ(s.CharAt(column, screen_row), 0) << column;
    }
  }
}

TEST(Browser, OtherKeysChangeNothing) {
  OrmuFixture ormu;
  ormu.AddFile("ART.ANS", "x");
  // F10 on a drive entry does nothing (the editor is for files); F7, F8,
  // Alt-X, Tab and letters outside the table are dropped.
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) +
                                      "key Down\ntext before\nkey F10\nkey F7\nkey F8\nkey Alt-X\nkey Tab\n"
                                      "key q\nkey a\nkey 5\nkey Backspace\nwait 200\ntext after\n" +
                                      LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  const e2e::Screen before = run.ReadScreen("before");
  const e2e::Screen after = run.ReadScreen("after");
  EXPECT_EQ(after.lines, before.lines);
  EXPECT_EQ(after.cells, before.cells);
}

}  // namespace
}  // namespace shell_e2e
