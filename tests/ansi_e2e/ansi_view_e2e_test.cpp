// Viewing ANSI and ASCII files from the browser: where the picture lands,
// the scroll-in in Read and View mode, the scrolling keys, a key during
// loading, ANSiMations timed on the virtual clock, 80x50, iCE colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/ansi_e2e/png_pixels.h"
#include "tests/shell_e2e/shell_fixture.h"

namespace {

using shell_e2e::OrmuFixture;

// One file in drive C: with the given settings; the browser lists A:, B:,
// C: and the file, so End highlights it and Enter views it.
class Viewing {
 public:
  Viewing(const std::string& name, const std::string& content, const ConfigData& config = DefaultConfig()) {
    ormu_.AddFile(name, content);
    uint8_t bytes[ConfigRecordSize];
    EncodeConfig(config, bytes);
    ormu_.WriteConfigBytes(std::string(reinterpret_cast<const char*>(bytes), ConfigRecordSize));
  }
  ~Viewing() { std::filesystem::remove_all(ormu_.drive_c); }
  // `script` runs once the viewer has been entered.
  e2e::RunResult View(const std::string& script) const {
    return ormu_.Run("until Scrollback\nkey End\nkey Enter\n" + script);
  }
  // The screen once `script` has run in the viewer.
  e2e::Screen Shown(const std::string& script) const { return View(script + "text shown\n").ReadScreen("shown"); }
  // `key` goes down together with the Enter that starts the viewer.
  e2e::RunResult ViewWithKeyDown(const std::string& key, const std::string& script) const {
    return ormu_.Run("until Scrollback\nkey End\npress Enter\npress " + key +
                     "\nwait 30\nrelease Enter\nrelease " + key + "\n" + script);
  }

 private:
  OrmuFixture ormu_;
};

// "LINE 001" ... each line ending in CR LF.
std::string numbered_lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    char line[32];
    std::snprintf(line, sizeof(line), "LINE %03d\r\n", i);
    text += line;
  }
  return text;
}

std::string line_name(int i) {
  char line[32];
  std::snprintf(line, sizeof(line), "LINE %03d", i);
  return line;
}

// The number of the "LINE nnn" on screen row `row`, 0 for a blank row.
int line_on_row(const e2e::Screen& screen, int row) {
  const std::string text = screen.Line(row);
  if (text.rfind("LINE ", 0) != 0) return text.empty() ? 0 : -1;
  return std::stoi(text.substr(5, 3));
}

ConfigData settings() {
  ConfigData config = DefaultConfig();
  config.Delay = 0;
  return config;
}

TEST(AnsiView, TenLinePictureSitsAtTheBottomAndTheKeysDoNothing) {
  Viewing viewing("TEN.ANS", numbered_lines(10));
  const e2e::RunResult run =
      viewing.View("wait 1000\ntext shown\nkey Up\nkey PgUp\nkey Home\nkey Down\nkey PgDn\nkey End\n"
                   "wait 200\ntext keys\n");
  for (const char* name : {"shown", "keys"}) {
    const e2e::Screen s = run.ReadScreen(name);
    ASSERT_TRUE(s.valid()) << name;
    for (int row = 1; row <= 14; ++row) EXPECT_EQ(s.Line(row), "") << name << " row " << row;
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(s.Line(14 + i), line_name(i)) << name;
    EXPECT_EQ(s.Line(25), "") << name;  // the final line end makes 11 lines
  }
}

TEST(AnsiView, EightyColumnLinesLeaveAnEmptyRowEach) {
  std::string file;
  for (char c : {'A', 'B', 'C'}) file += std::string(80, c) + "\r\n";
  Viewing viewing("FULL.ANS", file, settings());
  const e2e::Screen s = viewing.Shown("wait 500\n");
  ASSERT_TRUE(s.valid());
  // Seven lines: A, empty, B, empty, C, empty and the final one.
  EXPECT_EQ(s.Line(19), std::string(80, 'A'));
  EXPECT_EQ(s.Line(20), "");
  EXPECT_EQ(s.Line(21), std::string(80, 'B'));
  EXPECT_EQ(s.Line(22), "");
  EXPECT_EQ(s.Line(23), std::string(80, 'C'));
  EXPECT_EQ(s.Line(24), "");
  EXPECT_EQ(s.Line(25), "");
  EXPECT_EQ(s.Line(18), "");
}

TEST(AnsiView, ViewModeScrollsTheWholePicturePast) {
  Viewing viewing("LONG.ANS", numbered_lines(60), settings());
  const e2e::Screen s = viewing.Shown("wait 1000\n");
  ASSERT_TRUE(s.valid());
  EXPECT_EQ(line_on_row(s, 1), 37);  // T = 61 - 25 + 1
  EXPECT_EQ(line_on_row(s, 24), 60);
  EXPECT_EQ(line_on_row(s, 25), 0);
}

TEST(AnsiView, ReadModeStopsAfterTheFirstScreen) {
  ConfigData config = settings();
  config.ReadMode = 1;
  Viewing viewing("LONG.ANS", numbered_lines(60), config);
  const e2e::Screen s = viewing.Shown("wait 1000\n");
  ASSERT_TRUE(s.valid());
  EXPECT_EQ(line_on_row(s, 1), 1);
  EXPECT_EQ(line_on_row(s, 25), 25);
}

// The scroll-in waits delay x 5 ms after each line: with delay 9 about 23
// lines are in after a second (45 ms a line); with delay 0 the whole
// picture is in at once.
TEST(AnsiView, ScrollInPacedByTheDelay) {
  ConfigData slow = DefaultConfig();
  slow.Delay = 9;
  Viewing viewing("LONG.ANS", numbered_lines(60), slow);
  const e2e::Screen s = viewing.Shown("wait 1000\n");
  ASSERT_TRUE(s.valid());
  EXPECT_NEAR(line_on_row(s, 25), 1040 / 45, 2);

  Viewing fast("LONG.ANS", numbered_lines(60), settings());
  const e2e::Screen f = fast.Shown("wait 10\n");
  ASSERT_TRUE(f.valid());
  EXPECT_EQ(line_on_row(f, 1), 37);
}

// Delay 5: 25 ms a line. A key during the scroll-in waits in Read mode
// until line 25 is in and is then handled; in View mode it stops the
// scroll-in once more than 25 lines are in.
TEST(AnsiView, AKeyDuringTheScrollInReadVersusView) {
  ConfigData read = DefaultConfig();
  read.ReadMode = 1;
  Viewing reading("LONG.ANS", numbered_lines(60), read);
  const e2e::Screen r = reading.Shown("wait 200\nkey Down\nwait 1500\n");
  ASSERT_TRUE(r.valid());
  EXPECT_EQ(line_on_row(r, 1), 2);  // 1..25 in, then one step down
  EXPECT_EQ(line_on_row(r, 25), 26);

  Viewing viewing("LONG.ANS", numbered_lines(60), DefaultConfig());
  const e2e::Screen v = viewing.Shown("wait 800\nkey Home\nwait 1500\n");
  ASSERT_TRUE(v.valid());
  EXPECT_EQ(line_on_row(v, 1), 1);  // stopped early, then Home
  const e2e::Screen stopped = viewing.Shown("wait 800\nkey Up\nwait 1500\n");
  const int top = line_on_row(stopped, 1);
  EXPECT_GT(top, 1);
  EXPECT_LT(top, 36);  // short of the end (37), one step up
}

TEST(AnsiView, ScrollingKeys) {
  Viewing viewing("TALL.ANS", numbered_lines(100), settings());
  const e2e::RunResult run = viewing.View(
      "wait 1000\ntext end\nkey Home\ntext home\nkey PgDn\ntext pgdn\nkey PgDn\ntext pgdn2\n"
      "key End\ntext end2\nkey PgUp\ntext pgup\nkey Up\ntext up\nkey Down\nkey Down\ntext down\n"
      "key PgDn\nkey PgDn\ntext bottom\n");
  const struct {
    const char* name;
    int top;
  } expected[] = {{"end", 77},  {"home", 1}, {"pgdn", 26}, {"pgdn2", 51}, {"end2", 77},
                  {"pgup", 52}, {"up", 51},  {"down", 53}, {"bottom", 77}};
  for (const auto& e : expected) {
    const e2e::Screen s = run.ReadScreen(e.name);
    ASSERT_TRUE(s.valid()) << e.name;
    EXPECT_EQ(line_on_row(s, 1), e.top) << e.name;
    const int bottom = e.top + 24;
    EXPECT_EQ(line_on_row(s, 25), bottom == 101 ? 0 : bottom) << e.name;
  }
}

TEST(AnsiView, EnterAndEscLeaveTheViewer) {
  for (const char* key : {"Esc", "Enter"}) {
    Viewing viewing("TEN.ANS", numbered_lines(10), settings());
    const e2e::RunResult run =
        viewing.View(std::string("wait 500\nkey ") + key + "\nuntil Scrollback\ntext browser\n");
    EXPECT_TRUE(run.ReadScreen("browser").Contains("Scrollback: ON")) << key;
  }
}

TEST(AnsiView, EightyByFiftyShowsFiftyRowsAndPagesByFifty) {
  ConfigData config = settings();
  config.DisplayMode = 50;
  Viewing viewing("TALL.ANS", numbered_lines(120), config);
  const e2e::RunResult run =
      viewing.View("wait 1000\ntext end\nkey Home\ntext home\nkey PgDn\ntext pgdn\nkey Esc\n"
                   "until Scrollback\ntext browser\n");
  const e2e::Screen end = run.ReadScreen("end");
  ASSERT_TRUE(end.valid());
  EXPECT_EQ(end.rows, 50);
  EXPECT_EQ(line_on_row(end, 1), 72);  // T = 121 - 50 + 1
  EXPECT_EQ(line_on_row(end, 49), 120);
  EXPECT_EQ(line_on_row(run.ReadScreen("home"), 1), 1);
  EXPECT_EQ(line_on_row(run.ReadScreen("home"), 50), 50);
  EXPECT_EQ(line_on_row(run.ReadScreen("pgdn"), 1), 51);
  EXPECT_EQ(run.ReadScreen("browser").rows, 25);  // back in 80x25
}

TEST(AnsiView, EightyByFiftyReadModeFillsTheBottomHalf) {
  ConfigData config = settings();
  config.DisplayMode = 50;
  config.ReadMode = 1;
  Viewing viewing("TALL.ANS", numbered_lines(120), config);
  const e2e::Screen s = viewing.Shown("wait 1000\n");
  ASSERT_TRUE(s.valid());
  EXPECT_EQ(line_on_row(s, 25), 0);
  EXPECT_EQ(line_on_row(s, 26), 1);
  EXPECT_EQ(line_on_row(s, 50), 25);
}

TEST(AnsiView, LfSeparatedTextStepsDownDiagonally) {
  Viewing viewing("LF.ANS", "ab\ncd\nef", settings());
  const e2e::Screen s = viewing.Shown("wait 500\n");
  ASSERT_TRUE(s.valid());
  EXPECT_EQ(s.Line(22), "ab");
  EXPECT_EQ(s.Line(23), "  cd");
  EXPECT_EQ(s.Line(24), "    ef");
}

TEST(AnsiView, SauceRecordIsNeverShown) {
  Viewing viewing("REC.ANS", "shown\r\n" + shell_e2e::SauceTail("Title", "Author", 1, 1), settings());
  const e2e::Screen s = viewing.Shown("wait 500\n");
  ASSERT_TRUE(s.valid());
  EXPECT_FALSE(s.Contains("SAUCE"));
  EXPECT_EQ(s.Line(24), "shown");
}

// A SAUCE record with line width `width` in TInfo1.
std::string sauce_with_width(uint16_t width) {
  std::string record = shell_e2e::SauceTail("Wide", "ormu", 1, 1);
  record[1 + 96] = static_cast<char>(width & 0xFF);
  record[1 + 97] = static_cast<char>(width >> 8);
  return record;
}

TEST(AnsiView, SauceWidth160KeepsTheLeftEightyColumns) {
  const std::string left(80, 'L');
  const std::string right(80, 'R');
  Viewing viewing("WIDE.ANS", left + right + "\r\n" + left + right + "\r\n" + sauce_with_width(160),
                  settings());
  const e2e::Screen s = viewing.Shown("wait 500\n");
  ASSERT_TRUE(s.valid());
  EXPECT_EQ(s.Line(23), left);  // no wrap: the right half is dropped
  EXPECT_EQ(s.Line(24), left);
  EXPECT_EQ(s.Line(25), "");
  EXPECT_FALSE(s.Contains("R"));
}

// TInfo1 of 0 or 256 gives a width byte of 0; such a record counts as 80
// wide, like a file without one, instead of putting every character on a
// row of its own.
TEST(AnsiView, SauceWidthZeroCountsAsEighty) {
  for (uint16_t width : {0, 256}) {
    Viewing viewing("ZERO.ANS", "ABC\r\n" + sauce_with_width(width), settings());
    const e2e::Screen s = viewing.Shown("wait 500\n");
    ASSERT_TRUE(s.valid());
    EXPECT_EQ(s.Line(24), "ABC") << width;
  }
}

TEST(AnsiView, AsciiColourModeLoadsWithoutColour) {
  ConfigData config = settings();
  config.ColourMode = 2;
  Viewing viewing("RED.ANS", "\x1b[1;31;44mred\r\n", config);
  const e2e::Screen s = viewing.Shown("wait 500\n");
  ASSERT_TRUE(s.valid());
  EXPECT_EQ(s.Line(24), "red");
  EXPECT_EQ(s.AttrAt(1, 24), 7);
}

// A bright background (attribute bit 7) in a screenshot: colour 9 with
// iCE colours, colour 1 (blinking) without; palette theme 0 makes them
// 0,21,63 and 0,0,42 in the DAC.
TEST(AnsiView, IceColoursOnAndOffInScreenshots) {
  const std::string file = "\x1b[5;44m" + std::string(40, ' ') + "\x1b[0m\r\n";
  for (uint8_t colour_mode : {1, 0}) {
    ConfigData config = settings();
    config.ColourMode = colour_mode;
    Viewing viewing("ICE.ANS", file, config);
    const e2e::RunResult run = viewing.View("wait 500\nshot shown\n");
    const PngPixels png = DecodePng(run.ReadCapture("shown.png"));
    ASSERT_GT(png.width, 0) << "colour mode " << int(colour_mode);
    const uint32_t background = png.At(20, 23 * 16 + 8);  // row 24, column 3
    const uint32_t black = png.At(20 + 9 * 50, 23 * 16 + 8);  // column 51
    EXPECT_EQ(black, 0u);
    if (colour_mode == 1) {
      EXPECT_EQ(background, 0x0055FFu) << std::hex << background;
    } else {
      EXPECT_EQ(background, 0x0000AAu) << std::hex << background;
    }
  }
}

// A key pressed while the file loads stops it after the line in hand; the
// part loaded so far is shown and the key loop then handles the key (Esc
// leaves at once). The key goes down together with the Enter that starts
// the viewer, so it is waiting from the first line on.
TEST(AnsiView, AKeyDuringLoadingStopsIt) {
  Viewing viewing("HUGE.ANS", numbered_lines(1000), settings());
  const e2e::Screen s = viewing.ViewWithKeyDown("End", "wait 500\ntext shown\n").ReadScreen("shown");
  ASSERT_TRUE(s.valid());
  EXPECT_EQ(s.Line(23), "");
  EXPECT_EQ(s.Line(24), line_name(1));  // one line loaded, then its line end
  EXPECT_EQ(s.Line(25), "");

  Viewing leaving("HUGE.ANS", numbered_lines(1000), settings());
  const e2e::Screen b =
      leaving.ViewWithKeyDown("Esc", "until Scrollback\ntext browser\n").ReadScreen("browser");
  EXPECT_TRUE(b.Contains("Scrollback: ON"));
}

// Loading takes no machine time: the viewer works all the while (file reads,
// the spinner), so its key polls between lines are no program waiting for a
// key. A script's wait after opening a 20 MB picture thus ends with the
// picture shown, not in the middle of the loading.
TEST(AnsiView, LoadingTwentyMegabytesTakesNoMachineTime) {
  std::string file = numbered_lines(60);
  const std::string filler = "\x1b[1;34m" + std::string(70, '\xB1') + "\r\n";
  file.reserve((20u << 20) + filler.size());
  while (file.size() < (20u << 20)) file += filler;
  ConfigData config = settings();
  config.ReadMode = 1;
  Viewing viewing("BIG.ANS", file, config);
  file.clear();
  file.shrink_to_fit();
  const e2e::Screen s = viewing.Shown("wait 300\n");
  ASSERT_TRUE(s.valid());
  EXPECT_FALSE(s.Contains("Loading"));
  EXPECT_EQ(line_on_row(s, 1), 1);
  EXPECT_EQ(line_on_row(s, 25), 25);
}

// A file of 100 MB without a single line end: a key pressed while it loads
// stops it inside its one line, and the viewer is left at once.
TEST(AnsiView, HundredMegabytesWithoutLineEndsStopAtAKey) {
  std::string block;
  for (int i = 0; i < 4096; ++i) block += i % 97 == 0 ? std::string("\x1b[1;3") + char('1' + i % 7) + "m" : "z";
  std::string file;
  file.reserve(100u << 20);
  while (file.size() < (100u << 20)) file += block;
  Viewing viewing("HUGE.ANS", file, settings());
  file.clear();
  file.shrink_to_fit();
  const e2e::RunResult run = viewing.ViewWithKeyDown("Esc", "until Scrollback\ntext browser\n");
  EXPECT_TRUE(run.ReadScreen("browser").Contains("Scrollback: ON")) << run.exit_code;
}

// An ANSiMation: one line a frame, each line bumping a counter drawn at the
// top-left corner. Delay 9 is 18 ms a piece and then the wait for the
// vertical retrace (70 frames a second): two frames a line. Delay 0 is the
// retrace wait alone: one frame a line.
std::string counting_animation(int lines) {
  std::string file;
  for (int i = 1; i <= lines; ++i) {
    char line[32];
    std::snprintf(line, sizeof(line), "\x1b[2;1HFRAME %03d\x1b[1;1H\r\n", i);
    file += line;
  }
  return file + shell_e2e::SauceTail("Counter", "ormu", 1, 2);
}

int frame_on_screen(const e2e::Screen& s) {
  const auto at = s.Find("FRAME ");
  if (!at) return 0;
  return std::stoi(s.Line(at->second).substr(static_cast<size_t>(at->first - 1) + 6, 3));
}

TEST(AnsiView, AnimationPacedByTheDelayOnTheVirtualClock) {
  struct Case {
    uint8_t delay;
    double ms_per_line;
  };
  for (const Case c : {Case{9, 2000.0 / 70}, Case{0, 1000.0 / 70}}) {
    ConfigData config = settings();
    config.Delay = c.delay;
    Viewing viewing("ANIM.ANS", counting_animation(200), config);
    const e2e::RunResult run = viewing.View("wait 1000\ntext after\n");
    const int frame = frame_on_screen(run.ReadScreen("after"));
    const double expected = 1000.0 / c.ms_per_line;
    EXPECT_NEAR(frame, expected, expected * 0.1 + 3) << "delay " << int(c.delay);
  }
}

TEST(AnsiView, AnimationEndsWithTheScrollbackOffLineAndWaitsForAKey) {
  Viewing viewing("ANIM.ANS", counting_animation(5), settings());
  const e2e::RunResult run =
      viewing.View("until Scrollback is OFF\ntext end\nkey Space\nuntil Scrollback:\ntext browser\n");
  const e2e::Screen end = run.ReadScreen("end");
  ASSERT_TRUE(end.valid());
  EXPECT_EQ(end.Line(25), " Scrollback is OFF - Any key to exit.");
  EXPECT_EQ(end.AttrAt(1, 25), 0x1F);
  EXPECT_EQ(end.AttrAt(80, 25), 0x1F);
  EXPECT_EQ(frame_on_screen(end), 5);
  EXPECT_EQ(end.Line(1), "FRAME 005");  // the picture moved up one row
  EXPECT_TRUE(run.ReadScreen("browser").Contains("Scrollback: ON"));
}

TEST(AnsiView, AnimationInAVgaModeCannotBeShown) {
  ConfigData config = settings();
  config.DisplayMode = 350;
  Viewing viewing("ANIM.ANS", counting_animation(5), config);
  const e2e::Screen s = viewing.View("until in VGA Mode.\ntext box\n").ReadScreen("box");
  ASSERT_TRUE(s.valid());
  EXPECT_TRUE(s.Contains("Cannot display animations"));
}

TEST(AnsiView, VgaModeWithScrollbackReturnsToTheBrowser) {
  ConfigData config = settings();
  config.DisplayMode = 480;
  Viewing viewing("TEN.ANS", numbered_lines(10), config);
  const e2e::Screen s = viewing.View("wait 300\nkey Esc\nwait 300\ntext after\n").ReadScreen("after");
  ASSERT_TRUE(s.valid());
  EXPECT_TRUE(s.Contains("640x480 VGA"));
}

TEST(AnsiView, BadInputLoadsAndLeaves) {
  std::string random_bytes;
  uint32_t x = 12345;
  for (int i = 0; i < 300000; ++i) {
    x = x * 1103515245 + 12345;
    random_bytes += static_cast<char>(x >> 24);
  }
  const struct {
    const char* name;
    std::string content;
  } files[] = {
      {"RANDOM.ANS", random_bytes},
      {"PARAMS.ANS", "\x1b[" + std::string(100000, '9') + "mX\r\n"},
      {"MOVES.ANS", "\x1b[99999999999B\x1b[65535A\x1b[32767C\x1b[32767;32767HX\x1b[-1D\r\n"},
      {"NOEND.ANS", std::string(500000, 'z')},
      {"EOFMARK.ANS", "\x1a" + numbered_lines(3)},
      {"EMPTY.ANS", ""},
  };
  for (const auto& f : files) {
    Viewing viewing(f.name, f.content, settings());
    const e2e::RunResult run = viewing.View("wait 1500\ntext shown\nkey Esc\nuntil Scrollback\ntext browser\n");
    EXPECT_TRUE(run.ReadScreen("browser").Contains("Scrollback: ON")) << f.name << " " << run.exit_code;
  }
}

}  // namespace
