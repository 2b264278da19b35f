// The message box's geometry and the decimal text of numbers.
#include <algorithm>
#include <string>

#include "textui/message_box.h"

MessageBoxLayout ComputeMessageBoxLayout(size_t title_length, size_t text_length, uint8_t row) {
  const int l = static_cast<int>(title_length);
  const int t = static_cast<int>(text_length);
  MessageBoxLayout layout;
  layout.top = row == 0 ? 12 : row;
  // A title wider than the screen would put the box left of column 1;
  // it is then drawn from column 1.
  layout.left = std::max(1, 40 - l / 2 - 2);
  layout.width = l + 4;
  layout.bottom = layout.top + (text_length > 0 ? 3 : 2);
  if (text_length > 0) {
    layout.cursor_column = std::max(1, 40 - t / 2 + t - 1);
    layout.cursor_row = layout.top + 2;
  } else {
    layout.cursor_column = 40 - l / 2 + l;
    layout.cursor_row = layout.top + 1;
  }
  return layout;
}

std::string IntToText(int32_t value) { return std::to_string(value); }
