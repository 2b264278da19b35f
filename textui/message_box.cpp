// MessageBox, ReadUpperKey, ReadLine, ReadNumber, IntToText and SetCursorVisible.
#include "textui/message_box.h"

#include <string>

#include "pc/console.h"
#include "pc/key_codes.h"
#include "pc/video_bios.h"

namespace {

constexpr uint8_t FrameColour = 12;
constexpr uint8_t MarkColour = 14;
constexpr uint8_t TextColour = 15;
constexpr uint8_t BoxBackground = 4;

// Box-drawing characters of the PC character set.
constexpr char TopLeft = '\xC9';
constexpr char Horizontal = '\xCD';
constexpr char TopRight = '\xBB';
constexpr char Vertical = '\xBA';
constexpr char BottomLeft = '\xC8';
constexpr char BottomRight = '\xBC';
constexpr char Mark = '\xFE';

// Counts below 1 must give an empty string: callers pass l - 2 and title length minus text length,
// which can be negative and would become huge as size_t.
std::string repeated(char c, int count) {
  return count > 0 ? std::string(static_cast<size_t>(count), c) : std::string();
}

// The shared editor of ReadLine and ReadNumber.
std::string read_answer(size_t max_length, bool digits_only) {
  std::string answer;
  for (;;) {
    const char key = ReadUpperKey();
    const auto code = static_cast<unsigned char>(key);
    if (key == pc::KeyEnter) return answer;
    // Esc drops what was typed but leaves its echo on the screen. The numeric form returns "0",
    // which ReadNumber converts like any other answer.
    if (key == pc::KeyEscape) return digits_only ? std::string("0") : std::string();
    if (key == pc::KeyBackspace) {
      if (!answer.empty()) {
        answer.pop_back();
        // Steps back, overwrites the character with a space and steps back again. Skipped for an
        // empty answer, so the cursor can't move back into the prompt.
        pc::ConsoleWrite("\b \b");
      }
      continue;
    }
    // Compared unsigned, so characters from 128 up aren't dropped as negative values. An extended
    // key arrives as 0, dropped here, and then its scan code, which is taken as a character.
    if (code < pc::KeySpace) continue;
    if (digits_only && (key < '0' || key > '9')) continue;
    // At the limit further characters are neither stored nor echoed, while Enter, Esc and
    // Backspace still work.
    if (answer.size() < max_length) {
      pc::ConsoleWriteChar(key);
      answer += key;
    }
  }
}

}  // namespace

char ReadUpperKey() {
  const char key = pc::ReadKey();
  return (key >= 'a' && key <= 'z') ? static_cast<char>(key - 'a' + 'A') : key;
}

void MessageBox(std::string_view title, std::string_view text, uint8_t row, bool wait) {
  const MessageBoxLayout box = ComputeMessageBoxLayout(title.size(), text.size(), row);
  title = title.substr(0, box.title_length);
  text = text.substr(0, box.text_length);
  const int l = static_cast<int>(title.size());
  pc::SetTextColour(FrameColour);
  pc::SetTextBackground(BoxBackground);

  pc::GotoXY(box.left, box.top);
  pc::ConsoleWrite(std::string{TopLeft, Horizontal, '['});
  pc::SetTextColour(MarkColour);
  pc::ConsoleWriteChar(Mark);
  pc::SetTextColour(FrameColour);
  // Five cells are already drawn, so l - 2 lines and the corner bring the width to l + 4: for a
  // 17-character title, 5 + 15 + 1 = 21.
  pc::ConsoleWrite("]" + repeated(Horizontal, l - 2) + TopRight);

  pc::GotoXY(box.left, box.top + 1);
  pc::ConsoleWrite(std::string{Vertical, ' '});
  pc::SetTextColour(TextColour);
  pc::ConsoleWrite(title);
  pc::SetTextColour(FrameColour);
  pc::ConsoleWrite(std::string{' ', Vertical});

  int bottom = box.top + 2;
  if (!text.empty()) {
    pc::GotoXY(box.left, box.top + 2);
    pc::ConsoleWrite(std::string{Vertical, ' '});
    pc::SetTextColour(TextColour);
    pc::ConsoleWrite(text);
    // Pads a short text so its right frame lines up with the title's: 14 characters under a
    // 17-character title get 3 spaces. A longer text gets none, and its frame character lands
    // further right.
    pc::ConsoleWrite(repeated(' ', l - static_cast<int>(text.size())));
    pc::SetTextColour(FrameColour);
    pc::ConsoleWrite(std::string{' ', Vertical});
    bottom = box.top + 3;
  }

  pc::GotoXY(box.left, bottom);
  pc::ConsoleWrite(std::string{BottomLeft} + repeated(Horizontal, 4) + repeated(Horizontal, l - 2) +
                   BottomRight);

  pc::GotoXY(box.cursor_column, box.cursor_row);
  // Only the background is reset, so later output keeps FrameColour.
  pc::SetTextBackground(0);
  if (wait) pc::ReadKey();
}

void ShowReadingDirectory() { MessageBox("Reading Directory", "Please Wait...", 0, false); }

std::string ReadLine(uint8_t max_length) { return read_answer(max_length, false); }

void ReadNumber(int16_t& target) {
  // Four digits at most keep the value within 9999, which fits int16_t. An empty answer skips the
  // loop and stores 0.
  const std::string answer = read_answer(4, true);
  int value = 0;
  for (char c : answer) value = value * 10 + (c - '0');
  target = static_cast<int16_t>(value);
}

// The hidden shape starts past its end line, 9 against 0, so no scan line is drawn.
void SetCursorVisible(bool visible) {
  if (visible)
    pc::SetCursorShape(7, 8);
  else
    pc::SetCursorShape(9, 0);
}
