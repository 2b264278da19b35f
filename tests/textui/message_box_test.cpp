// Message box geometry and the decimal text of numbers.
#include "textui/message_box.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(MessageBoxLayout, Geometry) {
  struct Case {
    size_t title, text;
    uint8_t row;
    int left, width, top, bottom, cursor_column, cursor_row;
  };
  const Case cases[] = {
      // A 33-character title with a text: columns 22-58, rows 12-15.
      {33, 10, 0, 22, 37, 12, 15, 40 - 5 + 10 - 1, 14},
      // Without a text the box has one line of content; the cursor follows the title.
      {33, 0, 0, 22, 37, 12, 14, 40 - 16 + 33, 13},
      // "Reading Directory" / "Please Wait..."
      {17, 14, 0, 30, 21, 12, 15, 40 - 7 + 14 - 1, 14},
      // "Do you really want to" / "Exit to DOS? [y/N]:  "
      {21, 21, 0, 28, 25, 12, 15, 40 - 10 + 21 - 1, 14},
      {4, 2, 5, 36, 8, 5, 8, 40, 7},
      // A title wider than the screen is cut to 76 characters: columns 1-80.
      {120, 3, 0, 1, 80, 12, 15, 40 - 1 + 3 - 1, 14},
      {120, 0, 0, 1, 80, 12, 14, 40 - 38 + 76, 13},
      // A text running past the screen is cut where its line reaches column 80
      // ("External Viewer Configured to:" with a 255-character path).
      {49, 300, 0, 14, 53, 12, 15, 40 - 31 + 63 - 1, 14},
  };
  for (const Case& c : cases) {
    const MessageBoxLayout b = ComputeMessageBoxLayout(c.title, c.text, c.row);
    SCOPED_TRACE(testing::Message() << "title " << c.title << " text " << c.text);
    EXPECT_EQ(b.left, c.left);
    EXPECT_EQ(b.left + b.width - 1, c.left + c.width - 1);
    EXPECT_EQ(b.width, c.width);
    EXPECT_EQ(b.top, c.top);
    EXPECT_EQ(b.bottom, c.bottom);
    EXPECT_EQ(b.cursor_column, c.cursor_column);
    EXPECT_EQ(b.cursor_row, c.cursor_row);
    EXPECT_EQ(b.title_length, std::min<size_t>(c.title, 76));
    EXPECT_LE(b.left + 3 + static_cast<int>(b.text_length), 80);
  }
}

TEST(IntToText, Decimal) {
  struct Case {
    int32_t value;
    const char* text;
  };
  const Case cases[] = {{8, "8"}, {-1, "-1"}, {0, "0"}, {69000, "69000"}, {-2147483647 - 1, "-2147483648"}};
  for (const Case& c : cases) EXPECT_EQ(IntToText(c.value), c.text);
}

}  // namespace
