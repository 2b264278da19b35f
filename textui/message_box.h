// Message boxes and prompts: every question and notice of the program.
//
// MessageBox draws a red box with a light-red double frame, centred on its
// title, over whatever is on the screen (nothing is saved; the caller
// redraws). It leaves the cursor behind the text, where ReadLine and
// ReadNumber then read the answer, echoing through the console in the
// colours the box leaves (colour 12 on background 0) unless the caller sets
// others.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Row 0 means row 12. With `wait`, one key is read and discarded. A title
// or text that would run past column 80 is cut there, so the box stays on
// the screen with its frame whole.
void MessageBox(std::string_view title, std::string_view text, uint8_t row, bool wait);
// "Reading Directory" / "Please Wait...", without waiting: shown whenever the
// browser's list is about to be rebuilt, and after the viewers that end so.
void ShowReadingDirectory();

// One key from the keyboard, letters a-z upper-cased.
char ReadUpperKey();

// A line of at most `max_length` characters, upper-cased. Backspace erases,
// Esc empties the answer; Enter or Esc ends the input.
std::string ReadLine(uint8_t max_length);
// Up to four digits; Esc or an empty answer stores 0.
void ReadNumber(int16_t& target);

// Decimal, with a minus sign when negative.
std::string IntToText(int32_t value);

// A two-scan-line underline cursor, or none.
void SetCursorVisible(bool visible);

// Where MessageBox draws: 1-based columns and rows.
struct MessageBoxLayout {
  int left = 0;           // column of the top-left corner
  int width = 0;          // frame width in columns (title shown + 4)
  int top = 0;            // row of the top frame line
  int bottom = 0;         // row of the bottom frame line
  int cursor_column = 0;  // where the cursor is left
  int cursor_row = 0;
  size_t title_length = 0;  // characters of the title and the text shown
  size_t text_length = 0;
};
MessageBoxLayout ComputeMessageBoxLayout(size_t title_length, size_t text_length, uint8_t row);
