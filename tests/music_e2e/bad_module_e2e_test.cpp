// Modules that cannot be played, and runs without a sound device: each
// ends in the kit's error routine with a message that says what is wrong
// (exit code 0, the settings saved), or plays; none crashes or hangs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>

#include "tests/music/test_songs.h"
#include "tests/shell_e2e/shell_fixture.h"

namespace {

using shell_e2e::OrmuFixture;
using shell_e2e::WaitForBrowser;

std::string as_text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string random_bytes(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  std::mt19937 generator(seed);
  for (char& b : bytes) b = static_cast<char>(generator());
  return bytes;
}

struct BadModule {
  const char* name;
  std::string content;
  const char* message;  // null: it plays
};

std::vector<BadModule> bad_modules() {
  std::vector<BadModule> cases;
  cases.push_back({"EMPTY.MOD", "", "Unknown module format"});
  std::string s3m = as_text(testsong::MakeS3m(4));
  cases.push_back({"SHORT.S3M", s3m.substr(0, 0x50), "Module file is truncated"});
  std::string mod = as_text(testsong::MakeMod(4, 2));
  cases.push_back({"CUT.MOD", mod.substr(0, 1084 + 1024), "Module file is truncated"});
  cases.push_back({"NOSAMPLE.MOD", mod.substr(0, mod.size() - 1500), nullptr});
  std::string unknown = mod;
  unknown.replace(1080, 4, "ABCD");
  cases.push_back({"UNKNOWN.MOD", unknown, "Unknown module format"});
  std::vector<uint8_t> bytes = testsong::MakeS3m(4);
  testsong::Put16(bytes, 0x20, 0);
  cases.push_back({"NOORDERS.S3M", as_text(bytes), "Module has no orders to play"});
  bytes = testsong::MakeS3m(4);
  testsong::Put16(bytes, 0x20, 255);
  cases.push_back({"ORDERS.S3M", as_text(bytes), "Module file is truncated"});  // the tables run past the file
  bytes = testsong::MakeS3m(4);
  for (int c = 0; c < 32; ++c) bytes[0x40 + c] = 255;
  cases.push_back({"NOCHAN.S3M", as_text(bytes), "Module has no channels"});
  bytes = testsong::MakeS3m(4);
  testsong::Put16(bytes, 0x22, 300);
  cases.push_back({"MANYINS.S3M", as_text(bytes), "Module has too many instruments"});
  cases.push_back({"RANDOM.MOD", random_bytes(70000, 1), "Unknown module format"});
  std::string huge = mod;
  huge.resize(50u << 20, '\x11');
  cases.push_back({"HUGE.MOD", huge, "Module file is too large for memory"});
  return cases;
}

// Delay + 1 in the browser first: the settings must still reach the file.
const std::string PlayLastAfterDelayUp = std::string(WaitForBrowser) + "key +\nkey End\nkey Enter\n";

TEST(BadModules, EachSaysWhatIsWrongOrPlays) {
  for (const BadModule& c : bad_modules()) {
    SCOPED_TRACE(c.name);
    OrmuFixture fixture;
    fixture.AddFile(c.name, c.content);
    // Either end is fine for the cases that may play; the message decides.
    const std::string expected = c.message ? std::string("MIDAS Error: ") + c.message : "Playing - press";
    const e2e::RunResult result =
        fixture.Run(PlayLastAfterDelayUp + "until " + expected + " 5000\ntext seen\nkey Esc\n" +
                        (c.message ? "" : "until Scrollback\nkey Esc\nkey y\n"),
                    {}, {{"VPC_SOUND", "silent"}});
    EXPECT_EQ(result.exit_code, 0) << result.ReadScreen("last").Line(1) << result.stderr_text;
    if (c.message) {
      EXPECT_EQ(result.ReadScreen("seen").Find(expected), std::make_pair(1, 1));
    }
    EXPECT_EQ(fixture.ReadConfig().Delay, 6);
  }
}

TEST(BadModules, DirectoryAndFifoNamedLikeModules) {
  OrmuFixture fixture;
  fixture.AddDirectory("FOLDER.MOD");
  ASSERT_EQ(mkfifo((fixture.drive_c + "/PIPE.MOD").c_str(), 0600), 0);
  // The list holds no FIFO; the directory is entered like any other.
  const e2e::RunResult result = fixture.Run(std::string(WaitForBrowser) + "text list\nkey End\nkey Enter\n"
                                            "until ..\ntext inside\n" + shell_e2e::LeaveBrowser);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(result.ReadScreen("list").Contains("FOLDER.MOD"));
  EXPECT_FALSE(result.ReadScreen("list").Contains("PIPE.MOD"));
}

TEST(BadModules, NoSoundDeviceAndBadOptions) {
  OrmuFixture fixture;
  fixture.AddFile("SONG.MOD", as_text(testsong::MakeMod(4)));
  const std::string play = std::string(WaitForBrowser) + "key End\nkey Enter\n";
  // No card at all: No Sound plays in time.
  e2e::RunResult result = fixture.Run(play + "until Playing\nwait 500\ntext playing\nkey Esc\n" + shell_e2e::LeaveBrowser,
                                      {}, {{"VPC_SOUND", "off"}});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_FALSE(result.ReadScreen("playing").Line(24).starts_with("Row: [ 1/64]"));
  // A forced card that cannot be detected.
  result = fixture.Run(play + "until MIDAS Error: Unable to detect Sound Device values\nkey Esc\n", {"-s4"},
                       {{"VPC_SOUND", "off"}});
  EXPECT_EQ(result.exit_code, 0);
  // ... unless its values are given.
  result = fixture.Run(play + "until Playing\nkey Esc\n" + shell_e2e::LeaveBrowser, {"-s4", "-p220"},
                       {{"VPC_SOUND", "off"}});
  EXPECT_EQ(result.exit_code, 0);
  // Bad options end the run at start-up, before the settings are read.
  const std::pair<const char*, const char*> options[] = {
      {"-s9", "MIDAS Error: Illegal Sound Device"},
      {"-ox", "MIDAS Error: Invalid output mode character"},
      {"-q", "MIDAS Error: Unknown option character"},
      {"s1", "MIDAS Error: Invalid command line option"},
  };
  for (const auto& [option, message] : options) {
    result = fixture.Run(std::string("until ") + message + "\nkey Esc\n", {option});
    EXPECT_EQ(result.exit_code, 0) << option;
    result = fixture.Run(std::string("until ") + message + "\nkey Esc\n", {}, {{"MIDAS", std::string("-v ") + option}});
    EXPECT_EQ(result.exit_code, 0) << "MIDAS=" << option;
  }
}

}  // namespace
