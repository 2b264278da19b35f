// The colours of the terminal display in a real terminal emulator: 24-bit
// colours are the pixels of the headless run's frame, and a terminal of
// 256 or 16 colours gets the nearest of its palette's colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/ansi_e2e/png_pixels.h"
#include "tests/pc_terminal_display/terminal_run.h"

namespace terminal_e2e {
namespace {

int distance(uint32_t a, uint32_t b) {
  int sum = 0;
  for (int shift : {16, 8, 0}) {
    const int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
    sum += d * d;
  }
  return sum;
}

// xterm's 256-colour palette from index 16 on: the 6x6x6 cube and 24 greys
// (0..15 are left out: terminals show those as they like).
uint32_t xterm_colour(int index) {
  if (index >= 232) {
    const uint32_t grey = static_cast<uint32_t>(8 + 10 * (index - 232));
    return grey << 16 | grey << 8 | grey;
  }
  static constexpr uint32_t Levels[6] = {0, 95, 135, 175, 215, 255};
  const int cube = index - 16;
  return Levels[cube / 36] << 16 | Levels[cube / 6 % 6] << 8 | Levels[cube % 6];
}

// The 16 ANSI colours, taken to be the PC's own.
uint32_t ansi_colour(int index) {
  static constexpr uint32_t Colours[16] = {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA,
                                           0x00AAAA, 0xAAAAAA, 0x555555, 0xFF5555, 0x55FF55, 0xFFFF55,
                                           0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};
  return Colours[index];
}

struct Palette {
  const char* colours;  // the terminal's variables
  int first, last;      // the indexes the program may use
  uint32_t (*colour)(int);
};

// Whether `shown` is one of the palette's nearest colours to `rgb`.
bool is_nearest(const PaneColour& shown, uint32_t rgb, const Palette& palette) {
  if (shown.kind != PaneColour::Index) return false;
  const int index = static_cast<int>(shown.value);
  if (index < palette.first || index > palette.last) return false;
  int best = INT_MAX;
  for (int i = palette.first; i <= palette.last; ++i) best = std::min(best, distance(rgb, palette.colour(i)));
  return distance(rgb, palette.colour(index)) == best;
}

// Notes a mismatch: counted, the first few described.
void note_mismatch(int& count, std::string& first, const std::string& what) {
  if (++count <= 5) first += what + "\n";
}

// Every foreground on every background (iCE: SGR 5 brightens it), two
// characters each, under a palette theme whose colours are no terminal's.
std::string colour_chart() {
  std::string text;
  for (int bg = 0; bg < 16; ++bg) {
    for (int fg = 0; fg < 16; ++fg) {
      char cell[40];
      std::snprintf(cell, sizeof cell, "\x1b[0;%s%s3%d;4%dmA\xdc", fg >= 8 ? "1;" : "", bg >= 8 ? "5;" : "", fg % 8,
                    bg % 8);
      text += cell;
    }
    text += "\x1b[0m\r\n";
  }
  return text + "\x1b[0mchart end\r\n";
}

TEST_F(TerminalRun, ColoursAreTheFramesAndFallBackToTheNearestOf256And16) {
  ormu.AddFile("CHART.ANS", colour_chart());
  UseNoDelay(2);
  const e2e::RunResult headless =
      ormu.Run("until Scrollback\nkey End\nkey Enter\nwait 1500\ntext view\nshot view\n");
  const e2e::Screen screen = headless.ReadScreen("view");
  const PngPixels frame = DecodePng(headless.ReadCapture("view.png"));
  ASSERT_TRUE(screen.valid());
  ASSERT_GT(frame.width, 0);
  const int cell_width = frame.width / screen.columns, cell_height = frame.height / screen.rows;

  auto show_chart = [&](const char* colours) {
    if (!StartOrmu(colours)) return false;
    Type("End");
    Type("Enter", 0);
    if (!tmux->WaitFor("chart end")) {
      ADD_FAILURE() << tmux->Capture();
      return false;
    }
    ExpectSameScreen(*tmux, screen);
    return true;
  };

  // 24 bits: each cell's pixels in the frame are its two colours.
  if (!show_chart(TrueColours)) return;
  const auto true_cells = ParsePane(tmux->Capture(true));
  ASSERT_GE(true_cells.size(), static_cast<size_t>(screen.rows));
  int inked = 0, mismatches = 0;
  std::string first;
  for (int row = 0; row < screen.rows; ++row) {
    ASSERT_GE(true_cells[row].size(), static_cast<size_t>(screen.columns));
    for (int column = 0; column < screen.columns; ++column) {
      const PaneCell& cell = true_cells[row][column];
      ASSERT_EQ(cell.fg.kind, PaneColour::Rgb);
      ASSERT_EQ(cell.bg.kind, PaneColour::Rgb);
      // The cell's pixels: its background, and its foreground where it
      // has ink (an A's ink is the lesser part).
      int fg_pixels = 0;
      bool others = false;
      for (int y = 0; y < cell_height; ++y) {
        for (int x = 0; x < cell_width; ++x) {
          const uint32_t pixel = frame.At(column * cell_width + x, row * cell_height + y);
          fg_pixels += pixel == cell.fg.value;
          others = others || (pixel != cell.bg.value && (cell.glyph == U' ' || pixel != cell.fg.value));
        }
      }
      others = others || (cell.glyph == U'A' && cell.fg.value != cell.bg.value && 2 * fg_pixels > cell_width * cell_height);
      if (others) note_mismatch(mismatches, first, "cell " + std::to_string(column + 1) + "," + std::to_string(row + 1));
      inked += fg_pixels > 0 && cell.glyph != U' ' && cell.fg.value != cell.bg.value;
    }
  }
  EXPECT_EQ(mismatches, 0) << "pixels of other colours, the first:\n" << first;
  EXPECT_GT(inked, 16 * 16);

  // 256 and 16 colours: the nearest of the palette to each 24-bit colour.
  for (const Palette& palette : {Palette{Colours256, 16, 255, xterm_colour}, Palette{Colours16, 0, 15, ansi_colour}}) {
    if (!show_chart(palette.colours)) return;
    const auto cells = ParsePane(tmux->Capture(true));
    ASSERT_GE(cells.size(), static_cast<size_t>(screen.rows));
    int wrong = 0;
    std::string first_wrong;
    for (int row = 0; row < screen.rows; ++row) {
      ASSERT_GE(cells[row].size(), static_cast<size_t>(screen.columns));
      for (int column = 0; column < screen.columns; ++column) {
        const PaneCell& truth = true_cells[row][column];
        const PaneCell& cell = cells[row][column];
        char where[96];
        std::snprintf(where, sizeof where, "cell %d,%d: #%06X on #%06X shown as %u on %u", column + 1, row + 1,
                      truth.fg.value, truth.bg.value, cell.fg.value, cell.bg.value);
        if (!is_nearest(cell.bg, truth.bg.value, palette) ||
            (truth.glyph != U' ' && !is_nearest(cell.fg, truth.fg.value, palette))) {
          note_mismatch(wrong, first_wrong, where);
        }
      }
    }
    EXPECT_EQ(wrong, 0) << palette.colours << ", the first:\n" << first_wrong;
  }
}

}  // namespace
}  // namespace terminal_e2e
