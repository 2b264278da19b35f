// ScreenAnsiDevice on the real machine in the test's process: sequences in,
// screen cells, BIOS cursor and the console's text attribute out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ansi/screen_ansi_device.h"
#include "pc/console.h"
#include "tests/ansi/case_name.h"
#include "pc/runtime/interrupt_controller.h"
#include "pc/runtime/machine_internal.h"
#include "pc/vga/vga.h"
#include "pc/vga_ports.h"
#include "tests/support/machine_fixture.h"

namespace {

// Column and row are 1-based, as CharAt and AttrAt are called with them. The attribute is the PC
// text byte: foreground in bits 0-3, background in bits 4-6, blink in bit 7.
struct Cell {
  int column;
  int row;
  uint8_t character;
  uint8_t attribute;
};

struct ScreenCase {
  const char* name;
  std::string input;
  int column;  // cursor afterwards, 1-based
  int row;
  // The console's attribute once the whole input is written; a cell written earlier can differ, as
  // in the case that turns red after showing ESC.
  uint8_t attribute;
  // Just the cells listed here are compared, so an empty list leaves the cursor and the attribute
  // as the whole check.
  std::vector<Cell> cells;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScreenCase. Without it a failure would dump the struct's raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// The expected values assume a cursor at 1,1 and attribute 7 at the start. Counts and positions
// wrap at 8 bits: 257 & 0xFF is 1, so 257A goes from row 10 to row 9. Colours combine as in
// 1;33;44: bright 8 + yellow 6 + blue background 1 * 16 = 0x1E. Character 80 already wraps to row
// 2, so the CR LF after it leads to row 3.
const ScreenCase ScreenCases[] = {
    {"plain text", "AB", 3, 1, 7, {{1, 1, 'A', 7}, {2, 1, 'B', 7}}},
    {"80 characters and CR LF leave an empty row", std::string(80, '#') + "\r\nX", 2, 3, 7,
     {{80, 1, '#', 7}, {1, 2, ' ', 7}, {1, 3, 'X', 7}}},
    {"256A does not move (low 8 bits are 0)", "\x1b[10;1H\x1b[256A", 1, 10, 7, {}},
    {"257A moves one row", "\x1b[10;1H\x1b[257A", 1, 9, 7, {}},
    {"A stays inside the window", "\x1b[3;1H\x1b[9A", 1, 1, 7, {}},
    {"B stays inside the window", "\x1b[99B", 1, 25, 7, {}},
    {"C stays inside the window", "\x1b[200C", 80, 1, 7, {}},
    {"D stays inside the window", "\x1b[1;5H\x1b[9D", 1, 1, 7, {}},
    {"30;1H on 80x25 is ignored", "\x1b[5;5H\x1b[30;1H", 5, 5, 7, {}},
    {"row 256 is row 0, outside: ignored", "\x1b[5;5H\x1b[256;1H", 5, 5, 7, {}},
    {"row 257 is row 1", "\x1b[5;5H\x1b[257;3H", 3, 1, 7, {}},
    {"invalid parameters count 0, then 1", "\x1b[5;5H\x1b[;3H", 3, 1, 7, {}},
    {";5m resets to 7 and sets blink", "\x1b[1;44m\x1b[;5m", 1, 1, 0x87, {}},
    {"0m sets 7", "\x1b[1;44m\x1b[0m", 1, 1, 7, {}},
    {"colours on the console attribute", "\x1b[1;33;44mA", 2, 1, 0x1E, {{1, 1, 'A', 0x1E}}},
    {"BS at the left edge goes to the end of the row above", "\x1b[2;1H\b", 80, 1, 7, {}},
    {"BS at the top-left corner does nothing", "\b", 1, 1, 7, {}},
    {"LF on the bottom row scrolls, the cursor stays", "\x1b[25;1HX\n", 2, 25, 7,
     {{1, 24, 'X', 7}, {1, 25, ' ', 7}}},
    {"the last cell scrolls the window", "\x1b[25;80HZ", 1, 25, 7, {{80, 24, 'Z', 7}, {80, 25, ' ', 7}}},
    {"FF clears in the current attribute", "AB\x1b[44m\f", 1, 1, 0x17,
     {{1, 1, ' ', 0x17}, {80, 25, ' ', 0x17}}},
    {"2J clears", "AB\x1b[5;5H\x1b[2J", 1, 1, 7, {{1, 1, ' ', 7}}},
    {"J and 1J do nothing", "AB\x1b[J\x1b[1J", 3, 1, 7, {{1, 1, 'A', 7}}},
    {"K clears to the right edge, cursor stays", "ABCD\x1b[41m\x1b[1;2H\x1b[K", 2, 1, 0x47,
     {{1, 1, 'A', 7}, {2, 1, ' ', 0x47}, {80, 1, ' ', 0x47}}},
    {"s and u", "\x1b[3;7H\x1b[s\x1b[10;10H\x1b[u", 7, 3, 7, {}},
    {"ESC x shows a left arrow then x", "\x1bx", 3, 1, 7, {{1, 1, 27, 7}, {2, 1, 'x', 7}}},
    {"ESC ESC [31m shows one ESC, then red", "\x1b\x1b[31mA", 3, 1, 4,
     {{1, 1, 27, 7}, {2, 1, 'A', 4}}},
    {"a line end breaks a sequence", "AB\x1b[1\r\nm", 4, 2, 7, {{3, 2, 'm', 7}}},
    {"TAB shows as character 9", "\t", 2, 1, 7, {{1, 1, 9, 7}}},
    {"BEL stores nothing", "\a", 1, 1, 7, {{1, 1, ' ', 7}}},
    {"?25l is swallowed", "\x1b[?25lA", 2, 1, 7, {{1, 1, 'A', 7}}},
};

// The three tests below run the same table, so each output path must give identical results for a
// case.
class ScreenDeviceCases : public testing::TestWithParam<ScreenCase> {
 protected:
  enum class Path { Bios, Direct, DirectCheckingSnow };
  void run(Path path) {
    const ScreenCase& c = GetParam();
    vpc_test::PowerOn({.cga = path == Path::DirectCheckingSnow});
    pc::SetDirectVideo(path != Path::Bios);
    // Stops the case if the machine did not take the wanted path; otherwise the snow-checking run
    // could pass on plain direct writes.
    ASSERT_EQ(pc::GetCheckSnow(), path == Path::DirectCheckingSnow);
    ScreenAnsiDevice device;
    device.Write(c.input);
    EXPECT_EQ(vpc_test::CursorColumn(), c.column);
    EXPECT_EQ(vpc_test::CursorRow(), c.row);
    EXPECT_EQ(pc::GetTextAttr(), c.attribute);
    for (const Cell& want : c.cells) {
      EXPECT_EQ(vpc_test::CharAt(want.column, want.row), want.character)
          << "character at " << want.column << "," << want.row;
      EXPECT_EQ(vpc_test::AttrAt(want.column, want.row), want.attribute)
          << "attribute at " << want.column << "," << want.row;
    }
  }
};

TEST_P(ScreenDeviceCases, DirectVideo) { run(Path::Direct); }
TEST_P(ScreenDeviceCases, ThroughTheBios) { run(Path::Bios); }
TEST_P(ScreenDeviceCases, DirectVideoCheckingSnow) { run(Path::DirectCheckingSnow); }

// The index that case_name puts in front keeps the test names unique even if two names differ just
// in punctuation; the first case becomes 0_plain_text.
INSTANTIATE_TEST_SUITE_P(Screen, ScreenDeviceCases, testing::ValuesIn(ScreenCases), case_name<ScreenCase>);

TEST(ScreenDevice, BiosPathUsesTheBiosServices) {
  vpc_test::PowerOn();
  pc::SetDirectVideo(false);
  ScreenAnsiDevice device;
  device.Write("\x1b[25;1HAB\n");
  // A and B make one BIOS write each; the LF on row 25 then causes the single scroll.
  EXPECT_EQ(vpc_test::BiosCharacterWrites(), 2u);
  EXPECT_EQ(vpc_test::BiosScrolls(), 1u);
  // The tests below do not choose a path themselves, so direct video is switched back on.
  pc::SetDirectVideo(true);
}

// 0x9E is 0x1E with the blink bit 0x80. An empty m returns to that starting attribute less blink,
// whereas an explicit 0 gives 7.
TEST(ScreenDevice, EmptyAttributeSequenceGivesTheNormalAttributeWithoutBlink) {
  vpc_test::PowerOn({.attribute = 0x9E});  // the attribute under the cursor when the program started
  ScreenAnsiDevice device;
  device.Write("\x1b[0;31m\x1b[m");
  EXPECT_EQ(pc::GetTextAttr(), 0x1E);
}

TEST(ScreenDevice, BellSoundsA440HzToneFor100Ms) {
  vpc_test::PowerOn();
  ScreenAnsiDevice device;
  const uint64_t before_us = pc::detail::NowUs();
  device.Write("\a");
  // Exact equality requires that nothing but the tone moves the machine's clock during Write.
  EXPECT_EQ(pc::detail::NowUs() - before_us, 100000u);
}

TEST(ScreenDevice, SavedPositionSurvivesPictures) {
  vpc_test::PowerOn();
  ScreenAnsiDevice device;
  // 2J homes the cursor, and the restore comes in a separate Write, so the saved position has to
  // outlast both.
  device.Write("\x1b[4;9H\x1b[s\x1b[2J");
  device.Write("\x1b[u");
  EXPECT_EQ(vpc_test::CursorColumn(), 9);
  EXPECT_EQ(vpc_test::CursorRow(), 4);
}

TEST(ScreenDevice, RestoreWithNothingSavedStays) {
  vpc_test::PowerOn();
  ScreenAnsiDevice device;
  device.Write("\x1b[4;9H\x1b[u");
  EXPECT_EQ(vpc_test::CursorColumn(), 9);
  EXPECT_EQ(vpc_test::CursorRow(), 4);
}

TEST(ScreenDevice, FiftyRowScreenTakesRowsBeyond25) {
  vpc_test::PowerOn({.rows = 50});
  ScreenAnsiDevice device;
  // R leaves the cursor on row 30; 99 rows further down is cut to the last row, 50.
  device.Write("\x1b[30;1HR\x1b[99B");
  EXPECT_EQ(vpc_test::CharAt(1, 30), 'R');
  EXPECT_EQ(vpc_test::CursorRow(), 50);
}

// With snow checking on (a CGA), each text-memory write waits for a moment
// when the display is in neither blanking interval and is made with
// interrupts held.
TEST(ScreenDevice, SnowCheckWaitsForAQuietDisplay) {
  vpc_test::PowerOn({.cga = true});
  ASSERT_TRUE(pc::GetCheckSnow());
  while (!(pc::vga::PeekInputStatus() & pc::DisplayDisabledBit)) pc::detail::WaitUntilUs(pc::detail::NowUs() + 1);
  // The loop above has stepped the clock to a moment when the display is disabled, so the write
  // cannot be made at once and time must pass.
  const uint64_t before_us = pc::detail::NowUs();
  ScreenAnsiDevice device;
  device.Write("A");
  EXPECT_GT(pc::detail::NowUs(), before_us);
  EXPECT_EQ(pc::vga::PeekInputStatus() & (pc::DisplayDisabledBit | pc::VerticalRetraceBit), 0);
  // Interrupts held for the write must be enabled again afterwards.
  EXPECT_TRUE(pc::detail::GetInterruptFlag());
  EXPECT_EQ(vpc_test::CharAt(1, 1), 'A');
}

}  // namespace
