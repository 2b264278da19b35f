// MessageBox, ReadLine and ReadNumber on the real machine in the test's
// process: the cells the box leaves, and the answers and echoes of the
// editors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/keyboard.h"
#include "pc/video_bios.h"
#include "tests/support/machine_fixture.h"
#include "textui/message_box.h"

namespace {

constexpr uint16_t Enter = 0x1C0D;
constexpr uint16_t Esc = 0x011B;
constexpr uint16_t Backspace = 0x0E08;
constexpr uint16_t Up = 0x4800;  // an extended key: 0, then scan code 48h ("H")

std::vector<uint16_t> typed(const std::string& text) {
  std::vector<uint16_t> keys;
  for (char c : text) keys.push_back(static_cast<uint8_t>(c));
  return keys;
}

void queue(const std::vector<uint16_t>& keys) { vpc_test::StoreKeys(keys); }

bool no_key_waits() {
  uint16_t key = 0;
  return !pc::PeekKeyStroke(key);
}

std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ReadLine, Keys) {
  struct Case {
    const char* what;
    uint8_t max_length;
    std::vector<uint16_t> keys;
    const char* answer;
    const char* echoed;  // what stays on the screen from the start column
  };
  const std::vector<Case> cases = {
      {"upper case", 12, typed("abc") + std::vector<uint16_t>{Enter}, "ABC", "ABC"},
      {"the 13th character is dropped", 12, typed("abcdefghijklmn") + std::vector<uint16_t>{Enter},
       "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
      {"backspace erases", 12,
       typed("ab") + std::vector<uint16_t>{Backspace} + typed("c") + std::vector<uint16_t>{Enter}, "AC",
       "AC"},
      {"backspace on an empty answer does nothing", 12,
       std::vector<uint16_t>{Backspace, Backspace} + typed("x") + std::vector<uint16_t>{Enter}, "X", "X"},
      {"Esc empties the answer", 12, typed("abc") + std::vector<uint16_t>{Esc}, "", "ABC"},
      {"an extended key types its scan code", 12, std::vector<uint16_t>{Up, Enter}, "H", "H"},
      {"control codes are dropped", 12,
       std::vector<uint16_t>{0x0F09, 0x2106} + typed("q") + std::vector<uint16_t>{Enter}, "Q", "Q"},
  };
  for (const Case& c : cases) {
    vpc_test::PowerOn();
    queue(c.keys);
    pc::SetCursorPosition(4, 10);  // row 5, column 11
    EXPECT_EQ(ReadLine(c.max_length), c.answer) << c.what;
    EXPECT_EQ(vpc_test::RowText(5).substr(10, std::string(c.echoed).size() + 1), std::string(c.echoed) + " ")
        << c.what;
  }
}

TEST(ReadNumber, Keys) {
  struct Case {
    std::vector<uint16_t> keys;
    int16_t value;
  };
  const std::vector<Case> cases = {
      {typed("12345") + std::vector<uint16_t>{Enter}, 1234},
      {typed("80") + std::vector<uint16_t>{Enter}, 80},
      {typed("4x2") + std::vector<uint16_t>{Enter}, 42},  // only digits are taken
      {typed("77") + std::vector<uint16_t>{Esc}, 0},
      {std::vector<uint16_t>{Enter}, 0},
      {typed("9") + std::vector<uint16_t>{Backspace} + typed("5") + std::vector<uint16_t>{Enter}, 5},
  };
  for (const Case& c : cases) {
    vpc_test::PowerOn();
    queue(c.keys);
    int16_t target = -7;
    ReadNumber(target);
    EXPECT_EQ(target, c.value);
  }
}

TEST(MessageBox, DrawsTheFrameTitleAndText) {
  vpc_test::PowerOn();
  MessageBox("Reading Directory", "Please Wait...", 0, false);
  // 17-character title: columns 30..50, rows 12..15.
  EXPECT_EQ(vpc_test::CharAt(30, 12), 201);
  EXPECT_EQ(vpc_test::CharAt(31, 12), 205);
  EXPECT_EQ(vpc_test::CharAt(32, 12), '[');
  EXPECT_EQ(vpc_test::CharAt(33, 12), 254);
  EXPECT_EQ(vpc_test::AttrAt(33, 12), 0x4E);  // yellow mark on red
  EXPECT_EQ(vpc_test::CharAt(34, 12), ']');
  EXPECT_EQ(vpc_test::CharAt(50, 12), 187);
  EXPECT_EQ(vpc_test::CharAt(51, 12), ' ');
  EXPECT_EQ(vpc_test::RowText(13).substr(29, 21), "\xBA Reading Directory \xBA");
  EXPECT_EQ(vpc_test::AttrAt(32, 13), 0x4F);  // white title on red
  EXPECT_EQ(vpc_test::AttrAt(30, 13), 0x4C);  // light-red frame
  EXPECT_EQ(vpc_test::RowText(14).substr(29, 21), "\xBA Please Wait...    \xBA");
  EXPECT_EQ(vpc_test::CharAt(30, 15), 200);
  EXPECT_EQ(vpc_test::CharAt(50, 15), 188);
  EXPECT_EQ(vpc_test::CharAt(49, 15), 205);
  EXPECT_EQ(vpc_test::CharAt(30, 16), ' ');
  // Cursor behind the text, 1-based column 40 - 7 + 14 - 1 = 46 of row 14.
  EXPECT_EQ(vpc_test::CursorColumn(), 46);
  EXPECT_EQ(vpc_test::CursorRow(), 14);
  EXPECT_TRUE(no_key_waits());
}

TEST(MessageBox, WithoutTextAndWaiting) {
  vpc_test::PowerOn();
  queue({0x1E61});
  MessageBox("External Viewer Configured to: [NONE]", "", 0, true);
  // 37 characters: columns 20..60, rows 12..14; the key was read.
  EXPECT_EQ(vpc_test::CharAt(20, 12), 201);
  EXPECT_EQ(vpc_test::CharAt(60, 12), 187);
  EXPECT_EQ(vpc_test::CharAt(20, 14), 200);
  EXPECT_EQ(vpc_test::CharAt(60, 14), 188);
  EXPECT_EQ(vpc_test::CharAt(20, 15), ' ');
  EXPECT_TRUE(no_key_waits());
  EXPECT_EQ(vpc_test::CursorColumn(), 40 - 18 + 37);
  EXPECT_EQ(vpc_test::CursorRow(), 13);
}

// Long viewer paths: the box stays on the screen with its frame whole.
TEST(MessageBox, LongTitleAndTextAreClippedToTheScreen) {
  struct Case {
    std::string title, text;
    int left, right, bottom;  // frame columns and bottom row
  } cases[] = {
      {"Couldn't open " + std::string(255, 'P') + std::string(10, ' '), "be sure the file exists.",
       1, 80, 15},
      {"External Viewer Configured to:                   ",
       std::string(255, 'P') + "  - hit a key -", 14, 66, 15},
      {std::string(200, 'T'), "", 1, 80, 14},
  };
  for (const Case& c : cases) {
    vpc_test::PowerOn();
    MessageBox(c.title, c.text, 0, false);
    SCOPED_TRACE(c.title.substr(0, 20));
    EXPECT_EQ(vpc_test::CharAt(c.left, 12), 201);
    EXPECT_EQ(vpc_test::CharAt(c.right, 12), 187);
    EXPECT_EQ(vpc_test::CharAt(c.left, 13), 186);
    EXPECT_EQ(vpc_test::CharAt(c.right, 13), 186);
    EXPECT_EQ(vpc_test::CharAt(c.left, c.bottom), 200);
    EXPECT_EQ(vpc_test::CharAt(c.right, c.bottom), 188);
    if (!c.text.empty()) {
      EXPECT_EQ(vpc_test::CharAt(c.left, 14), 186);
      EXPECT_EQ(vpc_test::CharAt(80, 14), 186);  // the text line ends at the screen's edge
      EXPECT_EQ(vpc_test::CharAt(79, 14), ' ');
    }
    // Nothing ran over into the rows below or wrapped to column 1.
    for (int row = c.bottom + 1; row <= 25; ++row) EXPECT_EQ(vpc_test::RowText(row), std::string(80, ' ')) << row;
    EXPECT_LE(vpc_test::CursorColumn(), 80);
  }
}

}  // namespace
