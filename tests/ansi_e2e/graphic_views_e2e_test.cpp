// The VGA miniature, the BIN viewer and the IDF viewer in the real ormu,
// headless on the virtual clock: cells of the text views, pixels of the
// graphics views, a stored picture (golden PNG) of each view, and the bad
// files each viewer must survive with the browser back afterwards.
// UPDATE_GOLDEN=1 writes the stored pictures anew (look at them first).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/ansi_e2e/png_pixels.h"
#include "tests/shell_e2e/shell_fixture.h"
#include "tools/ansi_art/demo_scenes.h"

namespace {

using shell_e2e::OrmuFixture;

constexpr const char* Enter = "until Scrollback\nkey End\nkey Enter\n";
// Back in the browser, and its keys reach it again (the BIOS keyboard
// handler is back): F2 turns the scrollback off on the status line.
constexpr const char* BackInBrowser = "until Scrollback 5000\nkey F2\nwait 200\ntext browser\n";

// One file in drive C: (the browser lists A:, B:, C: and it, so End
// highlights it), viewed with `config`.
class Viewing {
 public:
  Viewing(const std::string& name, const std::string& content, const ConfigData& config) : name_(name) {
    ormu_.AddFile(name, content);
    uint8_t bytes[ConfigRecordSize];
    EncodeConfig(config, bytes);
    ormu_.WriteConfigBytes(std::string(reinterpret_cast<const char*>(bytes), ConfigRecordSize));
  }
  ~Viewing() { std::filesystem::remove_all(ormu_.drive_c); }
  e2e::RunResult View(const std::string& script, std::vector<std::pair<std::string, std::string>> env = {}) const {
    return ormu_.Run(Enter + script, {}, std::move(env));
  }
  std::string Path() const { return ormu_.drive_c + "/" + name_; }

 private:
  OrmuFixture ormu_;
  std::string name_;
};

ConfigData settings(int16_t display_mode, uint8_t read_mode = 0, uint8_t delay = 0) {
  ConfigData config = DefaultConfig();
  config.DisplayMode = display_mode;
  config.ReadMode = read_mode;
  config.Delay = delay;
  return config;
}

std::string golden_path(const std::string& name) {
  return std::string(ORMU_SOURCE_DIR) + "/tests/ansi_e2e/golden/" + name;
}

void expect_golden(const e2e::RunResult& run, const std::string& shot, const std::string& name) {
  const std::string bytes = run.ReadCapture(shot + ".png");
  ASSERT_FALSE(bytes.empty()) << shot;
  const char* update = std::getenv("UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(golden_path(name), std::ios::binary) << bytes;
    return;
  }
  const PngPixels stored = DecodePng(e2e::ReadFile(golden_path(name)));
  ASSERT_GT(stored.width, 0) << "missing " << golden_path(name) << " (UPDATE_GOLDEN=1 makes it)";
  const PngPixels shown = DecodePng(bytes);
  if (shown.width != stored.width || shown.height != stored.height || shown.rgb != stored.rgb) {
    ADD_FAILURE() << name << " differs from the stored picture; this run's: " << run.capture_dir << "/" << shot
                  << ".png";
  }
}

std::string demo_file(const std::string& relative) { return e2e::ReadFile(e2e::SourcePath("data/demo/" + relative)); }

bool browser_is_back(const e2e::RunResult& run) {
  const e2e::Screen s = run.ReadScreen("browser");
  return s.valid() && s.rows == 25 && s.Contains("Scrollback: OFF");
}

// ---- the miniature -----------------------------------------------------

// `lines` lines, line k with one full block at column k % 79 (in white) and
// one in column 80 (dark grey, drawn last so its remnants would show), the
// rest of the line blank: the lit column tells the line.
std::string marker_picture(int lines) {
  std::string text;
  for (int k = 1; k <= lines; ++k) {
    // Column 80 first: the store there wraps the cursor to column 1 of the
    // next row, and one row up is the line's start again.
    text += "\x1b[79C\x1b[1;30m\xdb\x1b[A\x1b[0m";
    text += std::string(k % 79, ' ') + "\xdb\r\n";
  }
  return text;
}

// The picture column (of the first 79) lit on text row `row` of the screen
// (-1: none).
int lit_column(const PngPixels& png, int row) {
  int found = -1;
  for (int c = 0; c < 79; ++c) {
    if (png.At(240 + 2 * c, 4 * row + 1) != 0) {
      if (found >= 0) return -2;
      found = c;
    }
  }
  return found;
}

// The line shown on screen row `row`, from its marker (lines 1..78 apart).
int line_on_row(const PngPixels& png, int row) { return lit_column(png, row); }

TEST(Miniature, ShortPictureStaysAndDownIsRefused) {
  Viewing viewing("SHORT.ANS", marker_picture(60), settings(480));
  const e2e::RunResult run = viewing.View("wait 500\nshot first\nkey Down\nkey PgDn\nwait 300\nshot keys\n"
                                          "key Esc\n" + std::string(BackInBrowser));
  for (const char* shot : {"first", "keys"}) {
    const PngPixels png = DecodePng(run.ReadCapture(std::string(shot) + ".png"));
    ASSERT_EQ(png.height, 480) << shot;
    EXPECT_EQ(line_on_row(png, 0), 1) << shot;
    EXPECT_EQ(line_on_row(png, 59), 60) << shot;
    EXPECT_EQ(lit_column(png, 61), -1) << shot;  // beyond L: nothing drawn
  }
  EXPECT_TRUE(browser_is_back(run));
}

TEST(Miniature, TallPictureAutoScrollsToItsEndThenDownGoesOneFurther) {
  // 408 lines and the one the last line end opens: L = 409.
  Viewing viewing("TALL.ANS", marker_picture(408), settings(480));
  const e2e::RunResult run =
      viewing.View("wait 6000\nshot end\nkey Down\nwait 100\nshot down\nkey Down\nwait 100\nshot refused\n"
                   "key Home\nwait 200\nshot home\nkey Enter\n" + std::string(BackInBrowser));
  const PngPixels end = DecodePng(run.ReadCapture("end.png"));
  ASSERT_EQ(end.height, 480);
  // C = 409: the top row shows line 409 - 120 + 1 = 290.
  EXPECT_EQ(line_on_row(end, 0), 290 % 79);
  EXPECT_EQ(line_on_row(end, 118), 408 % 79);
  EXPECT_EQ(lit_column(end, 119), -1);  // line 409 is empty
  // Nothing beside the picture, though video memory has wrapped: the
  // remnants of lines drawn one wrap earlier are cleared.
  for (int y = 0; y < 480; ++y) {
    for (int x : {200, 239, 400, 480, 526, 527, 528, 600}) ASSERT_EQ(end.At(x, y), 0u) << x << "," << y;
  }
  const PngPixels down = DecodePng(run.ReadCapture("down.png"));
  EXPECT_EQ(line_on_row(down, 0), 291 % 79);
  const PngPixels refused = DecodePng(run.ReadCapture("refused.png"));
  EXPECT_EQ(line_on_row(refused, 0), 291 % 79);
  const PngPixels home = DecodePng(run.ReadCapture("home.png"));
  EXPECT_EQ(line_on_row(home, 0), 1);
  EXPECT_EQ(line_on_row(home, 119), 120 % 79);
  EXPECT_TRUE(browser_is_back(run));
}

TEST(Miniature, AHeldKeyStopsTheAutoScrollAndIsNotLost) {
  Viewing viewing("TALL.ANS", marker_picture(408), settings(480));
  // Space held from 1 s on stops the scroll; Down held later scrolls on.
  const e2e::RunResult run =
      viewing.View("wait 1000\npress Space\nwait 500\nshot stopped\nrelease Space\nwait 500\nshot still\n"
                   "press PgUp\nwait 1500\nrelease PgUp\nshot top\nkey Esc\n" + std::string(BackInBrowser));
  const PngPixels stopped = DecodePng(run.ReadCapture("stopped.png"));
  const PngPixels still = DecodePng(run.ReadCapture("still.png"));
  const int top = line_on_row(stopped, 0);
  EXPECT_GT(top, 40);  // about 60 frames of scrolling went by
  EXPECT_LT(top, 79);
  EXPECT_EQ(line_on_row(still, 0), top);
  EXPECT_EQ(line_on_row(DecodePng(run.ReadCapture("top.png")), 0), 1);
  EXPECT_TRUE(browser_is_back(run));
}

TEST(Miniature, ScrollingUpRedrawsWhatTheWrapReused) {
  // Down to the end (past the 64 KB wrap of video memory), then all the way
  // up: every row shows its own line again.
  Viewing viewing("TALL.ANS", marker_picture(408), settings(350, 1));
  const e2e::RunResult run = viewing.View("press PgDn\nwait 6000\nrelease PgDn\nshot bottom\npress Up\nwait 6000\n"
                                          "release Up\nshot top\nkey Esc\n" + std::string(BackInBrowser));
  const PngPixels bottom = DecodePng(run.ReadCapture("bottom.png"));
  ASSERT_EQ(bottom.height, 350);
  EXPECT_EQ(line_on_row(bottom, 0), (410 - 88 + 1) % 79);  // C = L + 1 = 410
  const PngPixels top = DecodePng(run.ReadCapture("top.png"));
  for (int row = 0; row < 87; ++row) EXPECT_EQ(line_on_row(top, row), (row + 1) % 79) << row;
  EXPECT_TRUE(browser_is_back(run));
}

// The demo pack's tall pictures as the miniature shows them.
TEST(Miniature, GoldenPicturesOfBothModes) {
  Viewing dive("DIVE.ANS", demo_file("ansi/DIVE.ANS"), settings(480, 1));
  const e2e::RunResult run480 =
      // A PgDn burst of 25 steps (25 frames) runs on after the release: a
      // tap of Esc during it would not be seen.
      dive.View("wait 500\nshot top\npress PgDn\nwait 3000\nrelease PgDn\nwait 500\nshot deep\nkey Esc\n" +
                std::string(BackInBrowser));
  expect_golden(run480, "top", "miniature_480_top.png");
  expect_golden(run480, "deep", "miniature_480_deep.png");
  EXPECT_TRUE(browser_is_back(run480));
  Viewing light("LIGHT50.ANS", demo_file("ansi/LIGHT50.ANS"), settings(350, 1));
  const e2e::RunResult run350 = light.View("wait 500\nshot view\nkey Enter\n" + std::string(BackInBrowser));
  expect_golden(run350, "view", "miniature_350.png");
  EXPECT_TRUE(browser_is_back(run350));
}

// A SAUCE width of 160 changes nothing here: a line of 120 blocks wraps at
// column 80 (the text viewer would drop what lies beyond it instead).
TEST(Miniature, AWideSauceWidthWrapsAtEighty) {
  std::string art = std::string(120, '\xdb') + "\r\n" + std::string(10, '\xdb') + "\r\n";
  std::string record = shell_e2e::SauceTail("Wide", "ormu", 1, 1);
  record[1 + 96] = static_cast<char>(160);  // TInfo1 = 160
  Viewing viewing("WIDE.ANS", art + record, settings(480, 1));
  const e2e::RunResult run = viewing.View("wait 300\nshot view\nkey Esc\n" + std::string(BackInBrowser));
  const PngPixels png = DecodePng(run.ReadCapture("view.png"));
  ASSERT_EQ(png.height, 480);
  auto lit_cells = [&](int row) {
    int n = 0;
    for (int c = 0; c < 80; ++c) n += png.At(240 + 2 * c, 4 * row + 1) != 0;
    return n;
  };
  EXPECT_EQ(lit_cells(0), 80);
  EXPECT_EQ(lit_cells(1), 40);
  EXPECT_EQ(lit_cells(2), 10);
  EXPECT_TRUE(browser_is_back(run));
}

TEST(Miniature, WithoutAVgaAnswerItAsks) {
  Viewing viewing("SHORT.ANS", marker_picture(30), settings(480));
  const e2e::RunResult no =
      viewing.View("wait 200\ntext question\nkey n\n" + std::string(BackInBrowser), {{"VPC_ADAPTER", "cga"}});
  // Written at the cursor, behind the status line, so it runs on into the
  // next row.
  const e2e::Screen question = no.ReadScreen("question");
  EXPECT_NE((question.Line(24) + question.Line(25)).find("Couldn't detect VGA Card, continue anyways? [y/n]"),
            std::string::npos);
  EXPECT_TRUE(browser_is_back(no));
  // (A capital Y would leave its Shift release to the view's own handler,
  // which takes over at once on the virtual clock: the browser would then
  // think Shift still held.)
  const e2e::RunResult yes = viewing.View("wait 200\nkey x\nkey y\nwait 500\nshot view\nkey Esc\n" +
                                              std::string(BackInBrowser),
                                          {{"VPC_ADAPTER", "cga"}});
  EXPECT_EQ(line_on_row(DecodePng(yes.ReadCapture("view.png")), 0), 1);
  EXPECT_TRUE(browser_is_back(yes));
}

// ---- BIN ---------------------------------------------------------------

// A SAUCE record of DataType 5 with the FileType (one byte: half the
// width, so at most 510 columns from a record) `half_width`.
std::string bin_sauce(uint8_t half_width) { return shell_e2e::SauceTail("Bin", "ormu", 5, half_width); }

// Cell (r, c): character '0' + c / 10 % 10 at every tenth column, else
// 'a' + c % 26; the row in the attribute, 21h + r % 90 (never 0 or 1Ah).
std::string bin_rows(int rows, int width) {
  std::string bytes;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < width; ++c) {
      bytes += static_cast<char>(c % 10 == 0 ? '0' + (c / 10) % 10 : 'a' + c % 26);
      bytes += static_cast<char>(0x21 + r % 90);
    }
  }
  return bytes;
}

int row_of_cell(const e2e::Screen& s, int column, int row) { return s.AttrAt(column, row) - 0x21; }

// A FileType below 80 is not a width: the browser asks.
constexpr const char* AnswerWidth80 = "until BIN Width\ntype 80\nkey Enter\n";

TEST(BinView, OneHundredSixtyColumnsFortyRows) {
  Viewing viewing("WIDE.BIN", bin_rows(40, 160) + bin_sauce(80), settings(25));
  const e2e::RunResult run =
      viewing.View("wait 300\ntext first\npress Right\nwait 300\nrelease Right\nwait 400\ntext right\n"
                   "key End\nwait 100\ntext end\npress Down\nwait 1000\nrelease Down\nwait 100\ntext down\n"
                   "key Esc\n" + std::string(BackInBrowser));
  const e2e::Screen first = run.ReadScreen("first");
  ASSERT_TRUE(first.valid());
  EXPECT_EQ(first.CharAt(1, 1), '0');
  EXPECT_EQ(row_of_cell(first, 1, 25), 24);
  // Held for 300 ms: about one cell a frame, then up to 8 more in the glide.
  const e2e::Screen right = run.ReadScreen("right");
  const int moved = right.CharAt(1, 1) - 'a';
  EXPECT_GT(moved, 5);
  EXPECT_LT(moved, 26 + 1);
  // End: columns 81 to 160.
  const e2e::Screen end = run.ReadScreen("end");
  EXPECT_EQ(end.CharAt(1, 1), '8');
  EXPECT_EQ(end.CharAt(80, 1), 'a' + 159 % 26);
  // Down until row 39 is on the bottom line.
  const e2e::Screen down = run.ReadScreen("down");
  EXPECT_EQ(row_of_cell(down, 1, 1), 15);
  EXPECT_EQ(row_of_cell(down, 1, 25), 39);
  EXPECT_TRUE(browser_is_back(run));
}

// In 80x50 the view uses the top 25 rows; its row moves stay there, so the
// lower half stays blank whichever way it scrolls.
TEST(BinView, EightyByFiftyKeepsTheLowerHalfBlank) {
  Viewing viewing("WIDE.BIN", bin_rows(40, 160) + bin_sauce(80), settings(50));
  const e2e::RunResult run =
      viewing.View("wait 300\npress Down\nwait 300\nrelease Down\nwait 100\nkey Up\nkey Up\nwait 100\n"
                   "text view\nkey Esc\n" + std::string(BackInBrowser));
  const e2e::Screen view = run.ReadScreen("view");
  ASSERT_EQ(view.rows, 50);
  const int top = row_of_cell(view, 1, 1);
  EXPECT_GT(top, 5);
  EXPECT_EQ(row_of_cell(view, 1, 25), top + 24);
  for (int row = 26; row <= 50; ++row) EXPECT_EQ(view.Line(row), "") << row;
  EXPECT_TRUE(browser_is_back(run));
}

TEST(BinView, AnEndOfFileMarkEndsThePicture) {
  std::string bytes = bin_rows(30, 80);
  bytes[2 * (80 * 27 + 5) + 1] = 0x1A;  // an attribute in row 27
  Viewing viewing("MARK.BIN", bytes + bin_sauce(40), settings(25));
  const e2e::RunResult run =
      viewing.View(std::string(AnswerWidth80) + "wait 300\npress Down\nwait 500\nrelease Down\ntext down\nkey Esc\n" +
                   BackInBrowser);
  const e2e::Screen down = run.ReadScreen("down");
  // 27 complete rows: v stops at 2; row 27 shows its first five cells.
  EXPECT_EQ(row_of_cell(down, 1, 1), 2);
  EXPECT_EQ(row_of_cell(down, 1, 25), 26);
  EXPECT_TRUE(browser_is_back(run));
}

TEST(BinView, IceColoursShowBrightBackgrounds) {
  // Every cell: a space on bright red background (attribute C0h).
  std::string bytes;
  for (int i = 0; i < 80 * 25; ++i) bytes += std::string{' ', '\xC0'};
  uint32_t colour[2];
  for (uint8_t mode : {0, 1}) {
    ConfigData config = settings(25);
    config.ColourMode = mode;
    Viewing viewing("ICE.BIN", bytes + bin_sauce(40), config);
    const e2e::RunResult run =
        viewing.View(std::string(AnswerWidth80) + "wait 300\nshot view\nkey Esc\n" + BackInBrowser);
    const PngPixels png = DecodePng(run.ReadCapture("view.png"));
    ASSERT_GT(png.width, 0);
    colour[mode] = png.At(100, 100);
    EXPECT_TRUE(browser_is_back(run));
  }
  EXPECT_EQ(colour[0], 0xAA0000u);  // blinking: the dark red background
  EXPECT_EQ(colour[1] >> 16, 0xFFu);  // iCE: bright red
  EXPECT_NE(colour[1], colour[0]);
}

TEST(BinView, MiniatureInGraphicsModes) {
  // 200 rows: only rows 0 to 100 are drawn; character 0 and attribute 0
  // cells stay black.
  std::string bytes = bin_rows(200, 160);
  bytes[0] = 0;
  bytes[2 * 1 + 1] = 0;
  Viewing viewing("WIDE.BIN", bytes + bin_sauce(80), settings(480));
  const e2e::RunResult run = viewing.View("wait 300\nshot view\nkey Space\n" + std::string(BackInBrowser));
  const PngPixels png = DecodePng(run.ReadCapture("view.png"));
  ASSERT_EQ(png.height, 480);
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(png.At(1, y) | png.At(2, y) | png.At(3, y) | png.At(4, y), 0u) << y;
  }
  EXPECT_EQ(png.At(0, 0), 0u);  // x = 0 is left of the picture
  EXPECT_NE(png.At(5, 0) | png.At(6, 0) | png.At(5, 1) | png.At(6, 1) | png.At(5, 3) | png.At(6, 3), 0u);
  // Row 101 (the last row read) is not drawn: nothing below pixel row 404.
  for (int x = 0; x < 640; ++x) EXPECT_EQ(png.At(x, 405), 0u) << x;
  EXPECT_TRUE(browser_is_back(run));
  expect_golden(run, "view", "bin_480.png");
}

// The demo pack's wide BIN in the text view (panned and scrolled) and as
// a miniature.
TEST(BinView, GoldenPicturesOfTheDemoFile) {
  Viewing text("WIDE.BIN", demo_file("WIDE.BIN"), settings(25));
  const e2e::RunResult run = text.View("wait 300\nkey End\npress Down\nwait 300\nrelease Down\nwait 100\n"
                                       "shot view\nkey Esc\n" + std::string(BackInBrowser));
  expect_golden(run, "view", "bin_text.png");
  EXPECT_TRUE(browser_is_back(run));
  Viewing mini("WIDE.BIN", demo_file("WIDE.BIN"), settings(480));
  const e2e::RunResult run480 = mini.View("wait 300\nshot view\nkey Esc\n" + std::string(BackInBrowser));
  expect_golden(run480, "view", "bin_480_demo.png");
  EXPECT_TRUE(browser_is_back(run480));
}

// Files the BIN viewer must survive: each is viewed, left, and the browser
// is back in its own text mode.
TEST(BinView, BadFilesLeaveTheBrowserWhole) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* keys;  // after Enter, until the viewer is left
  };
  const std::string odd = bin_rows(3, 80) + "Z";
  const Case cases[] = {
      {"empty", "", "until BIN Width\ntype 80\nkey Enter\nwait 200\nkey Down\nkey Esc\n"},
      {"odd length", odd + bin_sauce(40), "until BIN Width\ntype 80\nkey Enter\nwait 200\nkey Esc\n"},
      {"width 0 asks, answer 80", bin_rows(2, 80) + bin_sauce(0), "until BIN Width\ntype 80\nkey Enter\nwait 200\nkey Esc\n"},
      {"answer 65535", bin_rows(2, 80) + bin_sauce(0), "until BIN Width\ntype 65535\nkey Enter\nwait 200\nkey End\nkey Esc\n"},
      {"width 1 asks, answer 5 is refused", bin_rows(2, 80) + bin_sauce(1), "until BIN Width\ntype 5\nkey Enter\n"},
      {"width 510", bin_rows(3, 510) + bin_sauce(255), "wait 200\nkey End\nkey Esc\n"},
      {"10 MB", bin_rows(32768, 160) + bin_sauce(80), "wait 200\nkey PgDn\nkey End\nkey Esc\n"},
  };
  for (const Case& c : cases) {
    Viewing viewing("BAD.BIN", c.bytes, settings(25));
    const e2e::RunResult run = viewing.View(std::string(c.keys) + BackInBrowser);
    EXPECT_TRUE(browser_is_back(run)) << c.name;
    const e2e::Screen s = run.ReadScreen("browser");
    EXPECT_EQ(s.columns, 80) << c.name;
  }
  // The same in a graphics mode.
  Viewing graphics("BAD.BIN", odd + bin_sauce(255), settings(350));
  EXPECT_TRUE(browser_is_back(graphics.View(std::string("wait 200\nkey Esc\n") + BackInBrowser)));
  Viewing empty("BAD.BIN", "", settings(480));
  EXPECT_TRUE(browser_is_back(empty.View(std::string(AnswerWidth80) + "wait 200\nkey Esc\n" + BackInBrowser)));
}

TEST(BinView, AFolderOrAPipeNamedLikeABinFile) {
  for (bool pipe : {false, true}) {
    Viewing viewing("KEEP.TXT", "x", settings(25));
    const std::string path = std::filesystem::path(viewing.Path()).parent_path() / "ZZ.BIN";
    if (pipe) {
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    } else {
      std::filesystem::create_directory(path);
    }
    const e2e::RunResult run = viewing.View(std::string("wait 300\nkey Esc\n") + BackInBrowser);
    EXPECT_TRUE(browser_is_back(run)) << (pipe ? "pipe" : "folder");
  }
}

// ---- IDF ---------------------------------------------------------------

std::string word(uint16_t w) { return std::string{static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)}; }

// A full IDF: canvas row y filled (one run a row) with character y and
// attribute 1Eh (colour 14 on 1), except cell 0 of row 0: character 'A' in
// colour 1 on 0. Its font: 'A' solid, every other glyph a frame; its
// palette: colour 1 pure red, colour 14 pure green, colour 0 black.
std::string full_idf(char version = '4') {
  std::string bytes = std::string("\x04" "1.") + version + word(0) + word(0) + word(79) + word(199);
  bytes += word(0x0141);
  bytes += word(1) + word(79) + word(0x1E00);
  int cells = 80;
  for (int y = 1; cells < 15919; ++y) {
    const int count = std::min(80, 15919 - cells);
    bytes += word(1) + word(static_cast<uint16_t>(count)) + word(static_cast<uint16_t>(0x1E00 | y));
    cells += count;
  }
  for (int code = 0; code < 256; ++code) {
    for (int row = 0; row < 16; ++row) {
      const bool edge = row == 0 || row == 15;
      bytes += static_cast<char>(code == 'A' ? 0xFF : edge ? 0xFF : 0x81);
    }
  }
  for (int colour = 0; colour < 16; ++colour) {
    const char grey = colour == 0 ? 0 : 20;
    bytes += colour == 1 ? std::string{63, 0, 0} : colour == 14 ? std::string{0, 63, 0} : std::string(3, grey);
  }
  return bytes;
}

int canvas_row_on(const e2e::Screen& s, int screen_row) { return s.CharAt(2, screen_row); }

TEST(IdfView, ReadModeShowsTheFirstScreenInItsFontAndPalette) {
  Viewing viewing("PIC.IDF", full_idf(), settings(25, 1));
  const e2e::RunResult run =
      viewing.View("wait 1000\ntext first\nshot first\nkey Enter\nkey Down\nwait 100\ntext down\n"
                   "key End\nwait 100\ntext end\nkey Home\nkey PgDn\nwait 300\ntext pgdn\nkey Esc\n" +
                   std::string(BackInBrowser));
  const e2e::Screen first = run.ReadScreen("first");
  ASSERT_TRUE(first.valid());
  EXPECT_EQ(first.CharAt(1, 1), 'A');
  EXPECT_EQ(first.AttrAt(1, 1), 0x01);
  EXPECT_EQ(canvas_row_on(first, 25), 24);
  const PngPixels png = DecodePng(run.ReadCapture("first.png"));
  ASSERT_EQ(png.width, 640);  // 8-dot cells
  EXPECT_EQ(png.At(3, 8), 0xFF0000u);  // the solid 'A' in the file's colour 1
  EXPECT_EQ(png.At(8 + 3, 8), 0xFF0000u);  // inside a frame glyph: background colour 1
  EXPECT_EQ(png.At(8, 0), 0x00FF00u);  // its frame in colour 14
  // Enter does not leave; Down, End, Home and PgDn move.
  EXPECT_EQ(canvas_row_on(run.ReadScreen("down"), 1), 1);
  EXPECT_EQ(canvas_row_on(run.ReadScreen("end"), 1), 175);
  EXPECT_EQ(run.ReadScreen("end").CharAt(80, 24), 0);   // last cell of row 198
  EXPECT_EQ(run.ReadScreen("end").AttrAt(1, 25), 0);    // row 199 blank
  EXPECT_EQ(canvas_row_on(run.ReadScreen("pgdn"), 1), 25);
  EXPECT_TRUE(browser_is_back(run));
  expect_golden(run, "first", "idf_read.png");
}

TEST(IdfView, ViewModeScrollsToRow175AndAKeyStopsIt) {
  Viewing viewing("PIC.IDF", full_idf(), settings(25, 0, 0));
  const e2e::RunResult run = viewing.View("wait 4000\ntext end\nkey Esc\n" + std::string(BackInBrowser));
  EXPECT_EQ(canvas_row_on(run.ReadScreen("end"), 1), 175);
  EXPECT_TRUE(browser_is_back(run));
  // Delay 9: 40 ms and a frame a row. A key after 1.5 s stops it; Esc
  // pressed during the scroll leaves at once.
  Viewing slow("PIC.IDF", full_idf(), settings(25, 0, 9));
  const e2e::RunResult stopped =
      slow.View("wait 1500\nkey Space\nwait 200\ntext a\nwait 1000\ntext b\nkey Esc\n" + std::string(BackInBrowser));
  const int top = canvas_row_on(stopped.ReadScreen("a"), 1);
  EXPECT_GT(top, 5);
  EXPECT_LT(top, 40);
  EXPECT_EQ(canvas_row_on(stopped.ReadScreen("b"), 1), top);
  EXPECT_TRUE(browser_is_back(stopped));
  const e2e::RunResult left = slow.View("wait 1500\nkey Esc\n" + std::string(BackInBrowser));
  EXPECT_TRUE(browser_is_back(left));
}

TEST(IdfView, GoldenPicturesOfTheDemoFile) {
  Viewing viewing("TILES.IDF", demo_file("TILES.IDF"), settings(25, 1));
  const e2e::RunResult run =
      viewing.View("wait 1000\nshot top\nkey End\nwait 200\nshot end\nkey Esc\n" + std::string(BackInBrowser));
  expect_golden(run, "top", "idf_demo_top.png");
  expect_golden(run, "end", "idf_demo_end.png");
  EXPECT_TRUE(browser_is_back(run));
}

TEST(IdfView, VersionTwoTakesTheStandardPalette) {
  Viewing viewing("OLD.IDF", full_idf('2'), settings(25, 1));
  const e2e::RunResult run = viewing.View("wait 1000\nshot first\nkey Esc\n" + std::string(BackInBrowser));
  const PngPixels png = DecodePng(run.ReadCapture("first.png"));
  ASSERT_GT(png.width, 0);
  EXPECT_EQ(png.At(3, 8), 0x0000AAu);  // colour 1 is blue again
  EXPECT_TRUE(browser_is_back(run));
}

TEST(IdfView, BadFilesLeaveTheBrowserWhole) {
  const std::string whole = full_idf();
  const size_t cells_end = whole.size() - 4144;
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"cut in the header", whole.substr(0, 7)},
      {"cut in a run", whole.substr(0, 12 + 9)},
      {"cut in the font", whole.substr(0, cells_end + 2000)},
      {"cut in the palette", whole.substr(0, cells_end + 4096 + 10)},
      {"run counts 0 and 65535", whole.substr(0, 12) + word(1) + word(0) + word(0x0741) + word(1) + word(65535) +
                                     word(0x0742) + whole.substr(cells_end)},
      {"zero runs to the end", whole.substr(0, 12) + [] {
         std::string zeros;
         for (int i = 0; i < 20000; ++i) zeros += word(1) + word(0) + word(0x0741);
         return zeros;
       }()},
  };
  for (const Case& c : cases) {
    Viewing viewing("BAD.IDF", c.bytes, settings(25, 1));
    const e2e::RunResult run = viewing.View("wait 1000\nkey Esc\n" + std::string(BackInBrowser));
    EXPECT_TRUE(browser_is_back(run)) << c.name;
  }
  for (bool pipe : {false, true}) {
    Viewing viewing("KEEP.TXT", "x", settings(25, 1));
    const std::string path = std::filesystem::path(viewing.Path()).parent_path() / "ZZ.IDF";
    if (pipe) {
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    } else {
      std::filesystem::create_directory(path);
    }
    const e2e::RunResult run = viewing.View(std::string("wait 1000\nkey Esc\n") + BackInBrowser);
    EXPECT_TRUE(browser_is_back(run)) << (pipe ? "pipe" : "folder");
  }
}

}  // namespace
