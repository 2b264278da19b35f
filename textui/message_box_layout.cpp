// The message box's geometry and the decimal text of numbers.
#include <algorithm>
#include <string>

#include "textui/message_box.h"

namespace {

constexpr int ScreenColumns = 80;
constexpr int FrameColumns = 4;  // "║ " before and " ║" after a line

}  // namespace

MessageBoxLayout ComputeMessageBoxLayout(size_t title_length, size_t text_length, uint8_t row) {
  MessageBoxLayout layout;
  // A title or text that would run past the screen (a long viewer path) is
  // cut where its line reaches the last column, so the frame stays whole
  // and nothing wraps onto the rows below.
  layout.title_length = std::min<size_t>(title_length, ScreenColumns - FrameColumns);
  const int l = static_cast<int>(layout.title_length);
  layout.top = row == 0 ? 12 : row;
  layout.left = std::max(1, 40 - l / 2 - 2);
  layout.width = l + FrameColumns;
  layout.text_length =
      std::min<size_t>(text_length, static_cast<size_t>(ScreenColumns - layout.left + 1 - FrameColumns));
  const int t = static_cast<int>(layout.text_length);
  layout.bottom = layout.top + (text_length > 0 ? 3 : 2);
  if (text_length > 0) {
    layout.cursor_column = std::clamp(40 - t / 2 + t - 1, 1, ScreenColumns);
    layout.cursor_row = layout.top + 2;
  } else {
    layout.cursor_column = std::min(40 - l / 2 + l, ScreenColumns);
    layout.cursor_row = layout.top + 1;
  }
  return layout;
}

std::string IntToText(int32_t value) { return std::to_string(value); }
