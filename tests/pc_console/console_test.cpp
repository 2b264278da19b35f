// Console semantics: windows, cursor, wrap and scroll, line operations, keys
// and line input, attributes, and how cells reach the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/console.h"
#include "pc/clock.h"
#include "pc/runtime/interrupt_controller.h"
#include "pc/runtime/machine_internal.h"
#include "pc/vga/vga.h"
#include "pc/vga_ports.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"
#include "tests/support/machine_fixture.h"

namespace {

std::string window_row(int row, int left, int right) {
  return vpc_test::RowText(row).substr(static_cast<size_t>(left - 1),
                                   static_cast<size_t>(right - left + 1));
}

// Fills the whole screen with a pattern so that writes outside the window
// would show.
void pattern_screen() {
  for (int row = 1; row <= 25; ++row) vpc_test::Fill(1, row, std::string(80, '.'));
}

TEST(ConsoleCursor, GotoXYIsRelativeToTheWindowAndIgnoresPositionsOutsideIt) {
  struct Case {
    int column, row;
    int screen_column, screen_row;  // 1-based result; where the cursor was if ignored
  };
  // Window columns 11..30, rows 5..14; the cursor starts at its top left.
  const Case cases[] = {
      {1, 1, 11, 5},   {20, 10, 30, 14}, {5, 3, 15, 7},  {21, 1, 11, 5},
      {1, 11, 11, 5},  {0, 1, 11, 5},    {1, 0, 11, 5},  {-3, 2, 11, 5},
  };
  for (const Case& c : cases) {
    vpc_test::PowerOn();
    pc::SetWindow(11, 5, 30, 14);
    pc::GotoXY(c.column, c.row);
    EXPECT_EQ(vpc_test::CursorColumn(), c.screen_column) << c.column << "," << c.row;
    EXPECT_EQ(vpc_test::CursorRow(), c.screen_row) << c.column << "," << c.row;
    EXPECT_EQ(pc::WhereX(), c.screen_column - 10);
    EXPECT_EQ(pc::WhereY(), c.screen_row - 4);
  }
}

TEST(ConsoleCursor, InvalidWindowsAreIgnored) {
  struct Case {
    int left, top, right, bottom;
  };
  const Case cases[] = {{0, 1, 10, 10}, {5, 5, 4, 10}, {1, 6, 10, 5}, {1, 1, 81, 25}, {1, 1, 80, 26}};
  for (const Case& c : cases) {
    vpc_test::PowerOn();
    pc::SetWindow(c.left, c.top, c.right, c.bottom);
    pc::GotoXY(80, 25);  // only reachable in the full-screen window
    EXPECT_EQ(pc::WhereX(), 80) << c.left << "," << c.top << "," << c.right << "," << c.bottom;
    EXPECT_EQ(pc::WhereY(), 25);
  }
}

// Writing inside window 11..20 x 3..6, through the BIOS, with direct video,
// and with direct video on a CGA that checks for snow before every write:
// the same cells must result, and nothing outside the window may change.
enum class ScreenPath { Bios, Direct, DirectCheckingSnow };

class ConsoleWriting : public testing::TestWithParam<ScreenPath> {
 protected:
  void PowerOnForPath() {
    vpc_test::PowerOn({.cga = GetParam() == ScreenPath::DirectCheckingSnow});
    pc::SetDirectVideo(GetParam() != ScreenPath::Bios);
    ASSERT_EQ(pc::GetCheckSnow(), GetParam() == ScreenPath::DirectCheckingSnow);
  }
};

TEST_P(ConsoleWriting, WrapsAtTheRightEdgeAndScrollsTheWindow) {
  struct Case {
    const char* text;
    std::vector<std::string> rows;  // rows 3..6, columns 11..20
    int where_x, where_y;
  };
  const Case cases[] = {
      {"Hello", {"Hello.....", "..........", "..........", ".........."}, 6, 1},
      {"0123456789AB", {"0123456789", "AB........", "..........", ".........."}, 3, 2},
      {"0123456789", {"0123456789", "..........", "..........", ".........."}, 1, 2},
      {"a\r\nb\r\nc\r\nd\r\ne", {"b.........", "c.........", "d.........", "e         "}, 2, 4},
      {"ab\ncd", {"ab........", "..cd......", "..........", ".........."}, 5, 2},
      {"abc\rX", {"Xbc.......", "..........", "..........", ".........."}, 2, 1},
      {"abc\b\bX", {"aXc.......", "..........", "..........", ".........."}, 3, 1},
      {"\b\bX", {"X.........", "..........", "..........", ".........."}, 2, 1},
      {"\r\n\r\n\r\n\r\n\r\nZ", {"..........", "..........", "          ", "Z         "}, 2, 4},
  };
  for (const Case& c : cases) {
    PowerOnForPath();
    pattern_screen();
    pc::SetWindow(11, 3, 20, 6);
    pc::ConsoleWrite(c.text);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(window_row(3 + i, 11, 20), c.rows[i]) << "text " << c.text << ", row " << i + 1;
    }
    EXPECT_EQ(pc::WhereX(), c.where_x) << c.text;
    EXPECT_EQ(pc::WhereY(), c.where_y) << c.text;
    for (int row : {1, 2, 7, 25}) EXPECT_EQ(vpc_test::RowText(row), std::string(80, '.')) << c.text;
    for (int row = 3; row <= 6; ++row) {
      EXPECT_EQ(window_row(row, 1, 10), std::string(10, '.')) << c.text;
      EXPECT_EQ(window_row(row, 21, 80), std::string(60, '.')) << c.text;
    }
  }
}

TEST_P(ConsoleWriting, ScrollingFillsTheNewRowWithTheCurrentAttribute) {
  PowerOnForPath();
  pc::SetWindow(1, 1, 80, 2);
  pc::SetTextAttr(0x1F);
  pc::ConsoleWrite("x\r\n\r\n");
  EXPECT_EQ(vpc_test::AttrAt(1, 1), 0x07);  // the row scrolled up from row 2
  EXPECT_EQ(vpc_test::AttrAt(80, 2), 0x1F);
  EXPECT_EQ(vpc_test::CharAt(1, 3), ' ');
  EXPECT_EQ(vpc_test::BiosScrolls() > 0, GetParam() == ScreenPath::Bios);
}

TEST_P(ConsoleWriting, LineOperationsStayInsideTheWindow) {
  enum class Op { ClearScreen, ClearToEndOfLine, InsertLine, DeleteLine };
  struct Case {
    const char* name;
    Op op;
    std::vector<std::string> rows;  // rows 3..6, columns 11..20
    int where_x, where_y;
  };
  // Before each operation the window holds rows "aaaa", "bbbb", "cccc",
  // "dddd" (10 wide) and the cursor is at column 4, row 2.
  const Case cases[] = {
      {"ClearScreen", Op::ClearScreen, {"          ", "          ", "          ", "          "}, 1, 1},
      {"ClearToEndOfLine", Op::ClearToEndOfLine, {"aaaaaaaaaa", "bbb       ", "cccccccccc", "dddddddddd"}, 4, 2},
      {"InsertLine", Op::InsertLine, {"aaaaaaaaaa", "          ", "bbbbbbbbbb", "cccccccccc"}, 4, 2},
      {"DeleteLine", Op::DeleteLine, {"aaaaaaaaaa", "cccccccccc", "dddddddddd", "          "}, 4, 2},
  };
  for (const Case& c : cases) {
    PowerOnForPath();
    pattern_screen();
    pc::SetWindow(11, 3, 20, 6);
    for (int i = 0; i < 4; ++i) vpc_test::Fill(11, 3 + i, std::string(10, static_cast<char>('a' + i)));
    pc::SetTextAttr(0x4E);
    pc::GotoXY(4, 2);
    switch (c.op) {
      case Op::ClearScreen: pc::ClearScreen(); break;
      case Op::ClearToEndOfLine: pc::ClearToEndOfLine(); break;
      case Op::InsertLine: pc::InsertLine(); break;
      case Op::DeleteLine: pc::DeleteLine(); break;
    }
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(window_row(3 + i, 11, 20), c.rows[i]) << c.name << ", row " << i + 1;
      for (int column = 11; column <= 20; ++column) {
        if (vpc_test::CharAt(column, 3 + i) == ' ') {
          EXPECT_EQ(vpc_test::AttrAt(column, 3 + i), 0x4E) << c.name;
        }
      }
    }
    EXPECT_EQ(pc::WhereX(), c.where_x) << c.name;
    EXPECT_EQ(pc::WhereY(), c.where_y) << c.name;
    for (int row : {2, 7}) EXPECT_EQ(vpc_test::RowText(row), std::string(80, '.')) << c.name;
    for (int row = 3; row <= 6; ++row) {
      EXPECT_EQ(window_row(row, 1, 10), std::string(10, '.')) << c.name;
      EXPECT_EQ(window_row(row, 21, 80), std::string(60, '.')) << c.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DirectVideoAndBios, ConsoleWriting,
                         testing::Values(ScreenPath::Bios, ScreenPath::Direct, ScreenPath::DirectCheckingSnow),
                         [](const testing::TestParamInfo<ScreenPath>& param) {
                           switch (param.param) {
                             case ScreenPath::Bios: return "Bios";
                             case ScreenPath::Direct: return "Direct";
                             case ScreenPath::DirectCheckingSnow: return "DirectCheckingSnow";
                           }
                           return "";
                         });

TEST(ConsoleWriting, DirectVideoWritesTheRightOffsetForTheColumnCount) {
  vpc_test::PowerOn({.mode = 0x01});
  pc::GotoXY(3, 2);
  pc::ConsoleWrite("Q");
  EXPECT_EQ(pc::PeekText((1 * 40 + 2) * 2), 'Q');
  EXPECT_EQ(vpc_test::BiosCharacterWrites(), 0u);
}

TEST(ConsoleWriting, WritesKeepTheBiosCursorInStep) {
  vpc_test::PowerOn();
  pc::GotoXY(10, 5);
  pc::ConsoleWrite("abc");
  EXPECT_EQ(vpc_test::CursorColumn() - 1, 12);
  EXPECT_EQ(vpc_test::CursorRow() - 1, 4);
  // A cursor moved through the BIOS is where the next write goes.
  pc::SetCursorPosition(9, 0);
  pc::ConsoleWrite("Z");
  EXPECT_EQ(vpc_test::CharAt(1, 10), 'Z');
}

TEST(ConsoleWriting, BellBeepsAndWritesNoCell) {
  vpc_test::PowerOn();
  const uint64_t before_us = pc::detail::NowUs();
  pc::ConsoleWrite("a\ab");
  EXPECT_EQ(window_row(1, 1, 3), "ab ");
  EXPECT_EQ(pc::detail::NowUs() - before_us, 100000u);  // the tone lasts 100 ms
}

TEST(ConsoleWriting, EchoesToTheTerminalOnlyBeforeTheFirstModeSet) {
  vpc_test::PowerOn({.mode_set = false});
  testing::internal::CaptureStdout();
  pc::ConsoleWriteLine("usage: demo");
  pc::SetConsoleTextMode(3);
  pc::ConsoleWrite("on screen only");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "usage: demo\n");
  EXPECT_EQ(vpc_test::RowText(1).substr(0, 14), "on screen only");
}

// On a CGA each write waits for a moment when the display is in neither
// blanking interval and makes it with interrupts held; on a VGA the same
// write takes no machine time.
TEST(ConsoleWriting, SnowCheckingWaitsForAQuietDisplayWithInterruptsOff) {
  for (bool cga : {false, true}) {
    vpc_test::PowerOn({.cga = cga});
    pc::SetCheckSnow(cga);
    // Start inside a horizontal blank, where a write would make snow.
    while (!(pc::vga::PeekInputStatus() & pc::DisplayDisabledBit)) pc::detail::WaitUntilUs(pc::detail::NowUs() + 1);
    const uint64_t before_us = pc::detail::NowUs();
    pc::ConsoleWrite("x");
    EXPECT_EQ(vpc_test::CharAt(1, 1), 'x');
    EXPECT_TRUE(pc::detail::GetInterruptFlag());
    if (cga) {
      EXPECT_GT(pc::detail::NowUs(), before_us);
      EXPECT_EQ(pc::vga::PeekInputStatus() & (pc::DisplayDisabledBit | pc::VerticalRetraceBit), 0);
    } else {
      EXPECT_EQ(pc::detail::NowUs(), before_us);
    }
  }
}

TEST(ConsoleWriting, SnowCheckingStartsOnOnlyWithoutAnEgaOrVga) {
  for (bool ega_or_vga : {true, false}) {
    vpc_test::PowerOn({.cga = !ega_or_vga});
    EXPECT_EQ(pc::GetCheckSnow(), !ega_or_vga);
  }
}

TEST(ConsoleKeys, ReadKeyGivesZeroThenTheScanCodeForExtendedKeys) {
  vpc_test::PowerOn();
  vpc_test::StoreKeys({0x4800, 0x1E61, 0x3B00, 0x1C0D, 0x0000});
  std::vector<int> read;
  EXPECT_TRUE(pc::KeyPressed());
  for (int i = 0; i < 6; ++i) {
    read.push_back(static_cast<uint8_t>(pc::ReadKey()));
    if (i == 0) {
      EXPECT_TRUE(pc::KeyPressed());  // the scan code still waits
    }
  }
  EXPECT_EQ(read, (std::vector<int>{0, 0x48, 'a', 0, 0x3B, 13}));
  EXPECT_EQ(static_cast<uint8_t>(pc::ReadKey()), 0);  // a key with no scan code
  EXPECT_EQ(static_cast<uint8_t>(pc::ReadKey()), 0);
  EXPECT_FALSE(pc::KeyPressed());
}

// Keys of the script reach the program through the whole machine; a read
// beyond them ends the run as a headless run ends (exit code 124), so a
// program or test that reads one key too many cannot pass unnoticed.
TEST(ConsoleKeys, ScriptKeysArriveAndAReadTooManyEndsTheRun) {
  vpc_test::PowerOn({.script = "type hi\nkey Enter\n"});
  EXPECT_EQ(pc::ReadConsoleLine(10), "hi");
  EXPECT_EXIT(pc::ReadKey(), testing::ExitedWithCode(124), "");
}

TEST(ConsoleKeys, ReadConsoleLineEchoesAndEditsTheLine) {
  struct Case {
    const char* name;
    std::vector<uint16_t> keys;
    size_t max_length;
    const char* line;
    const char* shown;
  };
  const Case cases[] = {
      {"plain", {0x1E61, 0x3062, 0x2E63, 0x1C0D}, 10, "abc", "abc   "},
      {"backspace", {0x1E61, 0x3062, 0x0E08, 0x2E63, 0x1C0D}, 10, "ac", "ac    "},
      {"backspace on empty", {0x0E08, 0x0E08, 0x1E61, 0x1C0D}, 10, "a", "a     "},
      {"full line drops", {0x1E61, 0x3062, 0x2E63, 0x2064, 0x1C0D}, 3, "abc", "abc   "},
      {"extended keys dropped", {0x4800, 0x1E61, 0x4D00, 0x1C0D}, 10, "a", "a     "},
      {"controls dropped", {0x011B, 0x0F09, 0x1E61, 0x1C0D}, 10, "a", "a     "},
      {"enter at once", {0x1C0D}, 10, "", "      "},
      {"cp437 accepted", {0x0082, 0x1C0D}, 10, "\x82", "\x82     "},
  };
  for (const Case& c : cases) {
    vpc_test::PowerOn();
    vpc_test::StoreKeys(c.keys);
    pc::GotoXY(5, 3);
    pc::SetTextColour(14);
    EXPECT_EQ(pc::ReadConsoleLine(c.max_length), c.line) << c.name;
    EXPECT_EQ(window_row(3, 5, 10), c.shown) << c.name;
    if (c.line[0]) {
      EXPECT_EQ(vpc_test::AttrAt(5, 3), 14) << c.name;
    }
    // Enter moves to the start of the next line.
    EXPECT_EQ(pc::WhereX(), 1) << c.name;
    EXPECT_EQ(pc::WhereY(), 4) << c.name;
  }
}

TEST(ConsoleAttributes, ColourAndBackgroundSettersKeepTheOtherBits) {
  struct Case {
    uint8_t start;
    int colour;      // -1: leave
    int background;  // -1: leave
    uint8_t result;
  };
  const Case cases[] = {
      {0x07, 14, -1, 0x0E},  {0x17, 14, -1, 0x1E},   {0x17, 128 + 14, -1, 0x9E},
      {0x9E, 3, -1, 0x13},   {0x07, 16 + 4, -1, 0x84}, {0x9E, -1, 4, 0xCE},
      {0x0E, -1, 9, 0x1E},   {0x8F, -1, 0, 0x8F},
  };
  for (const Case& c : cases) {
    vpc_test::PowerOn();
    pc::SetTextAttr(c.start);
    if (c.colour >= 0) pc::SetTextColour(static_cast<uint8_t>(c.colour));
    if (c.background >= 0) pc::SetTextBackground(static_cast<uint8_t>(c.background));
    EXPECT_EQ(pc::GetTextAttr(), c.result) << int(c.start) << " " << c.colour << " " << c.background;
  }
}

TEST(ConsoleAttributes, TheNormalAttributeIsTheOneUnderTheCursorAtFirstUse) {
  vpc_test::PowerOn();
  vpc_test::Fill(1, 1, " ", 0x1E);
  EXPECT_EQ(pc::GetTextAttr(), 0x1E);
  EXPECT_EQ(pc::GetNormalAttr(), 0x1E);
  pc::SetTextAttr(0x4F);
  vpc_test::Fill(1, 1, " ", 0x2A);  // later changes under the cursor do not count
  pc::SetNormalVideo();
  EXPECT_EQ(pc::GetTextAttr(), 0x1E);
}

TEST(ConsoleAttributes, SetConsoleTextModeResetsWindowAndAttributeAndClears) {
  vpc_test::PowerOn({.attribute = 0x30});
  pc::SetWindow(5, 5, 10, 10);
  pc::SetTextAttr(0x4F);
  pc::SetConsoleTextMode(3);
  EXPECT_TRUE(pc::detail::VideoModeWasSet());
  EXPECT_EQ(pc::GetTextAttr(), 0x30);
  EXPECT_EQ(vpc_test::AttrAt(80, 25), 0x30);
  pc::GotoXY(80, 25);
  EXPECT_EQ(vpc_test::CursorColumn() - 1, 79);
  EXPECT_EQ(vpc_test::CursorRow() - 1, 24);
}

}  // namespace
