// ormu's start and end: usage, sound options, memory and DOS checks, the
// configuration file, the exit question.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/shell_e2e/shell_fixture.h"

namespace shell_e2e {
namespace {

// A drive C: holding one file, so the first scan finds something.
OrmuFixture with_one_file() {
  OrmuFixture ormu;
  ormu.AddFile("HELLO.ANS", "hello");
  return ormu;
}

std::string default_record() {
  uint8_t bytes[ConfigRecordSize];
  EncodeConfig(DefaultConfig(), bytes);
  return std::string(reinterpret_cast<const char*>(bytes), ConfigRecordSize);
}

TEST(OrmuStart, FirstRunCreatesTheDefaultConfigurationAndShowsTheDefaultStatusLine) {
  OrmuFixture ormu = with_one_file();
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) + "text browser\n" + LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0) << run.stderr_text;
  const std::string bytes = ormu.ReadConfigBytes();
  EXPECT_EQ(bytes.size(), 782u);
  EXPECT_EQ(bytes, default_record());
  const e2e::Screen browser = run.ReadScreen("browser");
  ASSERT_TRUE(browser.valid());
  const auto at = browser.Find(DefaultStatusLine);
  ASSERT_TRUE(at.has_value()) << browser.Line(25);
  EXPECT_EQ(*at, std::make_pair(3, 25));
  EXPECT_EQ(browser.AttrAt(3, 25), 0x1F);
  EXPECT_EQ(browser.AttrAt(70, 25), 0x1F);
  // The terminal copy follows the cursor: the display check's line comes
  // back to column 1 over the creation notice, so it starts a line of its own.
  EXPECT_EQ(run.stdout_text.substr(0, 55),
            ".. creating config file ..\n\u25A0 EGA/VGA Screen Detected\n")
      << run.stdout_text.substr(0, 80);
}

TEST(OrmuStart, ConfigurationFilesOfEveryShape) {
  struct Case {
    const char* what;
    std::string content;
    std::string expected;  // what the file holds after a run without changes
  };
  ConfigData custom = DefaultConfig();
  custom.Delay = 2;
  custom.Palette = 4;
  custom.ViewerPath = "C:\\VIEW.EXE";
  uint8_t custom_bytes[ConfigRecordSize];
  EncodeConfig(custom, custom_bytes);
  const std::string custom_record(reinterpret_cast<const char*>(custom_bytes), ConfigRecordSize);
  std::string short_file = custom_record.substr(0, 300);  // cut short: the rest gets the defaults
  std::string short_expected = custom_record.substr(0, 300) + default_record().substr(300);
  const Case cases[] = {
      {"an older version's 526 bytes", std::string(526, '\x07'), default_record()},
      {"an older version's 265 bytes", std::string(265, '\x07'), default_record()},
      {"a record of our own", custom_record, custom_record},
      {"a longer file is read for its first 782 bytes", custom_record + "trailing junk", custom_record},
      {"a file cut short", short_file, short_expected},
      {"an empty file", "", default_record()},
  };
  for (const Case& c : cases) {
    OrmuFixture ormu = with_one_file();
    ormu.WriteConfigBytes(c.content);
    const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) + LeaveBrowser);
    EXPECT_EQ(run.exit_code, 0) << c.what;
    EXPECT_EQ(ormu.ReadConfigBytes(), c.expected) << c.what;
  }
}

TEST(OrmuStart, OldDisplayModesShowAndSaveAs480) {
  for (int16_t old_mode : {640, 400}) {
    OrmuFixture ormu = with_one_file();
    ConfigData config = DefaultConfig();
    config.DisplayMode = old_mode;
    uint8_t bytes[ConfigRecordSize];
    EncodeConfig(config, bytes);
    ormu.WriteConfigBytes(std::string(reinterpret_cast<const char*>(bytes), ConfigRecordSize));
    const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) + "text browser\n" + LeaveBrowser);
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_TRUE(run.ReadScreen("browser").Contains("640x480 VGA")) << old_mode;
    EXPECT_EQ(ormu.ReadConfig().DisplayMode, 480) << old_mode;
  }
}

TEST(OrmuStart, UsageTextEndsBeforeAnythingElse) {
  for (const char* parameter : {"-?", "/?"}) {
    OrmuFixture ormu = with_one_file();
    const e2e::RunResult run = ormu.Run("", {parameter});
    EXPECT_EQ(run.exit_code, 0) << parameter;
    EXPECT_NE(run.stdout_text.find("Usage:  ormu [options]\n\nOptions:\n"), std::string::npos)
        << run.stdout_text;
    EXPECT_NE(run.stdout_text.find(
                  "        -oxxx   Force output mode (8 = 8-bit, 1 = 16-bit, s = stereo, m = mono)\n"
                  "        -?      This Help Screen"),
              std::string::npos);
    EXPECT_EQ(ormu.ReadConfigBytes(), "") << "the configuration is not touched";
  }
}

TEST(OrmuStart, ABadSoundOptionIsReportedAndEndsTheProgram) {
  struct Case {
    const char* parameter;
    const char* message;
  };
  const Case cases[] = {
      {"-H", "MIDAS Error: Unknown option character"},
      {"-s9", "MIDAS Error: Illegal Sound Device"},
      {"-ox", "MIDAS Error: Invalid output mode character"},
      {"junk", "MIDAS Error: Invalid command line option"},
  };
  for (const Case& c : cases) {
    OrmuFixture ormu = with_one_file();
    const e2e::RunResult run = ormu.Run("until MIDAS Error\ntext error\nkey Enter\n", {c.parameter});
    EXPECT_EQ(run.exit_code, 0) << c.parameter;
    EXPECT_TRUE(run.ReadScreen("error").Contains(c.message)) << c.parameter;
  }
  // Good options start the program.
  OrmuFixture ormu = with_one_file();
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) + LeaveBrowser, {"-s5", "/e", "-m22050"});
  EXPECT_EQ(run.exit_code, 0);
}

TEST(OrmuStart, TooLittleMemory) {
  OrmuFixture ormu = with_one_file();
  const e2e::RunResult run = ormu.Run("", {}, {{"VPC_MEMORY", "60000"}});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.stdout_text.find("You need about 9000 bytes more free Memory to run this program."),
            std::string::npos)
      << run.stdout_text;
  EXPECT_EQ(ormu.ReadConfigBytes(), "");
}

TEST(OrmuStart, DosVersionBelow4EndsWithExitCode1) {
  OrmuFixture ormu = with_one_file();
  const e2e::RunResult run = ormu.Run("", {}, {{"VPC_DOS", "3.30"}});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.stdout_text.find("Dos version error"), std::string::npos) << run.stdout_text;
}

TEST(OrmuStart, DisplayCheckMessages) {
  // The console screen was saved before the check, so its message reaches
  // only the terminal; the program carries on either way.
  OrmuFixture ormu = with_one_file();
  const e2e::RunResult vga = ormu.Run(std::string(WaitForBrowser) + LeaveBrowser);
  EXPECT_EQ(vga.exit_code, 0);
  EXPECT_NE(vga.stdout_text.find("\u25A0 EGA/VGA Screen Detected"), std::string::npos) << vga.stdout_text;
  const e2e::RunResult cga =
      ormu.Run(std::string(WaitForBrowser) + LeaveBrowser, {}, {{"VPC_ADAPTER", "cga"}});
  EXPECT_NE(cga.stdout_text.find("You need at least en EGA screen to load this program..\n"
                                 "if you do have an EGA or better screen, please let me know."),
            std::string::npos)
      << cga.stdout_text;
}

TEST(OrmuExit, OnlyYesLeaves) {
  OrmuFixture ormu = with_one_file();
  // Enter, Esc and "N" answer no; then the script runs out with the browser waiting.
  const e2e::RunResult stay =
      ormu.Run(std::string(WaitForBrowser) +
               "key Esc\nuntil Exit to DOS\ntext asked\nkey Enter\nkey Esc\nkey Esc\nkey Esc\nkey n\n"
               "key Esc\nkey x\nkey N\ntext after\n");
  EXPECT_EQ(stay.exit_code, 124);
  const e2e::Screen asked = stay.ReadScreen("asked");
  EXPECT_TRUE(asked.Contains("Do you really want to"));
  EXPECT_TRUE(asked.Contains("Exit to DOS? [y/N]:"));
  const e2e::Screen after = stay.ReadScreen("after");
  EXPECT_FALSE(after.Contains("Do you really want to"));
  EXPECT_TRUE(after.Contains(DefaultStatusLine));

  for (const char* yes : {"y", "Y"}) {
    const e2e::RunResult leave = ormu.Run(std::string(WaitForBrowser) + "key Esc\nkey " + yes + "\n");
    EXPECT_EQ(leave.exit_code, 0) << yes;
    // The closing glide ends on the end screen in the standard text mode.
    EXPECT_TRUE(leave.ReadScreen("last").Contains("thanks for watching")) << yes;
  }
}

}  // namespace
}  // namespace shell_e2e

namespace shell_e2e {
namespace {

TEST(OrmuExit, TheStartDirectoryIsCurrentAgainAfterLeavingOnAnotherDrive) {
  OrmuFixture ormu;
  ormu.AddFile("ART/PIECE.ANS", "x");
  const std::string drive_d = e2e::MakeTempDir("ormu-d");
  std::filesystem::create_directories(drive_d + "/SUB");
  std::ofstream(drive_d + "/SUB/OTHER.ANS") << "y";
  const std::vector<std::pair<std::string, std::string>> env = {
      {"XDG_CONFIG_HOME", ormu.config_home}, {"VPC_DRIVES", "C=" + ormu.drive_c + ",D=" + drive_d}};

  // The real program: from C:\ART onto drive D: and out from there.
  e2e::HeadlessRun run;
  run.program = e2e::BinaryPath("ormu");
  run.working_dir = ormu.drive_c + "/ART";
  run.env = env;
  run.script =
      "until Scrollback\nkey Down\nkey Down\nkey Down\nkey Enter\nuntil SUB\ntext drives\n"
      "key Esc\nkey y\n";
  const e2e::RunResult left = e2e::RunHeadless(run);
  ASSERT_EQ(left.exit_code, 0);
  EXPECT_EQ(NameOnRow(left.ReadScreen("drives"), 5), "SUB");  // D:\ is listed

  // What the program does last, as a probe of the same calls.
  run.program = e2e::BinaryPath("tests/shell_e2e/start_directory_probe");
  run.script = "";
  const e2e::RunResult probe = e2e::RunHeadless(run);
  EXPECT_EQ(probe.exit_code, 0);
  EXPECT_NE(probe.stdout_text.find("away D:\\SUB"), std::string::npos) << probe.stdout_text;
  EXPECT_NE(probe.stdout_text.find("back C:\\ART"), std::string::npos) << probe.stdout_text;
}

}  // namespace
}  // namespace shell_e2e

namespace shell_e2e {
namespace {

// Mid-way through the glides, the pictures are part-way across the screen.
TEST(OrmuGlides, OpeningAndClosingPassThroughTheScreen) {
  OrmuFixture ormu = with_one_file();
  const e2e::RunResult run = ormu.Run("wait 1500\ntext opening\nshot opening\n" + std::string(WaitForBrowser) +
                                      "text browser\nkey Esc\nkey y\nwait 1500\ntext closing\nshot closing\n");
  ASSERT_EQ(run.exit_code, 0);
  const auto rule_final = run.ReadScreen("browser").Find("view \u00b7 tag \u00b7 enjoy");
  ASSERT_TRUE(rule_final.has_value());
  EXPECT_EQ(rule_final->second, 8);
  // Opening: the image is still coming up from below.
  const e2e::Screen opening = run.ReadScreen("opening");
  const auto rule = opening.Find("view \u00b7 tag \u00b7 enjoy");
  ASSERT_TRUE(rule.has_value()) << "the browser image is on the screen mid-way";
  EXPECT_GT(rule->second, 8);
  EXPECT_FALSE(opening.Contains("Scrollback"));
  // Closing: the end screen comes down from above.
  const e2e::Screen closing = run.ReadScreen("closing");
  const auto thanks = closing.Find("thanks for watching");
  ASSERT_TRUE(thanks.has_value()) << "the end screen is on the screen mid-way";
  EXPECT_LT(thanks->second, 20);
  // At the end it stands in rows 1-22 (end screen row 21 on screen row 20).
  const auto thanks_final = run.ReadScreen("last").Find("thanks for watching");
  ASSERT_TRUE(thanks_final.has_value());
  EXPECT_EQ(thanks_final->second, 20);
}

}  // namespace
}  // namespace shell_e2e

namespace shell_e2e {
namespace {

TEST(OrmuStart, AConfigurationThatCannotBeWrittenDoesNotStopTheProgram) {
  OrmuFixture ormu = with_one_file();
  // The configuration home is a plain file: nothing can be created below it.
  const std::string blocked = ormu.config_home + "/blocked";
  std::ofstream(blocked) << "x";
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) + "key F2\ntext browser\n" + LeaveBrowser, {},
                                      {{"XDG_CONFIG_HOME", blocked}});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.ReadScreen("browser").Contains("Scrollback: OFF"));
}

TEST(OrmuStart, AConfigurationOfAnyContentKeepsTheProgramRunning) {
  for (const char fill : {'\xFF', '\x80', '\x01'}) {
    OrmuFixture ormu = with_one_file();
    ormu.WriteConfigBytes(std::string(ConfigRecordSize, fill));
    // Every field out of range reads as its default (the mask of odd
    // characters as "*.*"), so the browser comes up as for a new file.
    const e2e::RunResult run = ormu.Run(
        std::string(WaitForBrowser) + "text list\n" +
        "key +\nkey -\nkey F3\nkey F4\nkey F6\nkey /\nkey Alt-C\nuntil Path+filename\nkey Enter\n"
        "until External Viewer Configured\nkey Enter\nwait 200\ntext browser\n" +
        LeaveBrowser);
    EXPECT_EQ(run.exit_code, 0) << int(static_cast<uint8_t>(fill));
    // "+" then "-" from the default 5, or from the valid 1.
    const char* delay = fill == '\x01' ? "Delay:1" : "Delay:5";
    EXPECT_TRUE(run.ReadScreen("browser").Contains(delay)) << int(static_cast<uint8_t>(fill));
    EXPECT_TRUE(run.ReadScreen("list").Contains("HELLO.ANS")) << int(static_cast<uint8_t>(fill));
    EXPECT_EQ(ormu.ReadConfigBytes().size(), 782u);
  }
}

}  // namespace
}  // namespace shell_e2e

namespace shell_e2e {
namespace {

TEST(OrmuStart, TheNewSettingsFileReplacesTheOldOneAndIsRecoveredWhenLeftBehind) {
  const std::string new_name = "ORMUCONF.$$$";
  ConfigData saved = DefaultConfig();
  saved.Delay = 3;
  uint8_t bytes[ConfigRecordSize];
  EncodeConfig(saved, bytes);
  const std::string record(reinterpret_cast<const char*>(bytes), ConfigRecordSize);

  // A normal exit leaves only the settings file.
  OrmuFixture plain = with_one_file();
  ASSERT_EQ(plain.Run(std::string(WaitForBrowser) + LeaveBrowser).exit_code, 0);
  EXPECT_FALSE(std::filesystem::exists(plain.config_home + "/ormu/" + new_name));

  // An exit stopped after writing the new file but before the rename: the
  // next start takes the new file.
  OrmuFixture stopped = with_one_file();
  std::filesystem::create_directories(stopped.config_home + "/ormu");
  std::ofstream(stopped.config_home + "/ormu/" + new_name, std::ios::binary) << record;
  const e2e::RunResult run = stopped.Run(std::string(WaitForBrowser) + "text browser\n" + LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.ReadScreen("browser").Contains("Delay:3"));
  EXPECT_EQ(stopped.ReadConfig().Delay, 3);
  EXPECT_FALSE(std::filesystem::exists(stopped.config_home + "/ormu/" + new_name));

  // A half-written new file beside a whole settings file is dropped.
  OrmuFixture half = with_one_file();
  half.WriteConfigBytes(record);
  std::ofstream(half.config_home + "/ormu/" + new_name, std::ios::binary) << record.substr(0, 100);
  const e2e::RunResult second = half.Run(std::string(WaitForBrowser) + "text browser\n" + LeaveBrowser);
  ASSERT_EQ(second.exit_code, 0);
  EXPECT_TRUE(second.ReadScreen("browser").Contains("Delay:3"));
  EXPECT_EQ(half.ReadConfigBytes(), record);
}

}  // namespace
}  // namespace shell_e2e
