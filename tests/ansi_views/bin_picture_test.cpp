// The BIN loader: rows of the given width, the 1Ah stop, row 101 taking
// every row after it, incomplete last rows, widths above 320.
#include <gtest/gtest.h>

#include <memory>
#include <algorithm>
#include <cstring>
#include <string>

#include "ansi/bin_picture.h"

namespace {


// `rows` rows of `width` cells: cell (r, c) is character 'A' + r % 26 with
// attribute 1 + c % 15 (no byte 1Ah in either).
std::string bin_rows(int rows, int width) {
  std::string bytes;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < width; ++c) {
      bytes += static_cast<char>('A' + r % 26);
      bytes += static_cast<char>(1 + c % 15);
    }
  }
  return bytes;
}

std::unique_ptr<BinPicture> load(const std::string& bytes, uint16_t width, size_t piece = 4096) {
  auto picture = std::make_unique<BinPicture>();
  // Something in every byte, to see that loading clears it.
  std::memset(picture->bytes, 0x55, sizeof picture->bytes);
  MemoryBytes source(bytes.data(), bytes.size(), piece);
  LoadBinPicture(source, width, *picture);
  return picture;
}

TEST(BinLoader, RowsAndTheirCount) {
  struct Case {
    const char* name;
    std::string bytes;
    uint16_t width;
    int rows;
  };
  const Case cases[] = {
      {"empty file", "", 80, 0},
      {"one byte", "A", 80, 0},
      {"shorter than a row", bin_rows(1, 80).substr(0, 159), 80, 0},
      {"exactly one row", bin_rows(1, 80), 80, 1},
      {"40 rows of 160", bin_rows(40, 160), 160, 40},
      {"odd number of bytes", bin_rows(3, 80) + "Q", 80, 3},
      {"incomplete last row", bin_rows(5, 80) + bin_rows(1, 80).substr(0, 100), 80, 5},
      {"101 rows", bin_rows(101, 80), 80, 101},
      {"102 rows", bin_rows(102, 80), 80, 101},
      {"200 rows", bin_rows(200, 80), 80, 101},
      {"1Ah ends it after two rows", bin_rows(2, 80) + "X\x1a" + bin_rows(3, 80), 80, 2},
      {"1Ah as the last attribute of row 3", bin_rows(3, 80).substr(0, 479) + "\x1a" + bin_rows(3, 80), 80, 2},
      {"1Ah right after row 3", bin_rows(3, 80) + "\x1a" + bin_rows(3, 80), 80, 3},
      {"510 wide, cut to 320", bin_rows(4, 510), 510, 4},
      {"65535 wide", bin_rows(2, 600), 65535, 0},
  };
  for (const Case& c : cases) {
    for (size_t piece : {size_t(4096), size_t(7), size_t(1)}) {
      auto picture = load(c.bytes, c.width, piece);
      EXPECT_EQ(picture->rows, c.rows) << c.name << ", pieces of " << piece;
      EXPECT_EQ(picture->columns, std::min<int>(c.width, 320)) << c.name;
    }
  }
}

TEST(BinLoader, CellsLandInTheirRows) {
  auto picture = load(bin_rows(40, 160), 160);
  EXPECT_EQ(picture->bytes[0][0], 'A');
  EXPECT_EQ(picture->bytes[39][0], 'A' + 39 % 26);
  EXPECT_EQ(picture->bytes[39][2 * 159 + 1], 1 + 159 % 15);
  // Beyond the width and below the picture: cleared.
  EXPECT_EQ(picture->bytes[39][320], 0);
  EXPECT_EQ(picture->bytes[40][0], 0);
  EXPECT_EQ(picture->bytes[101][639], 0);
}

TEST(BinLoader, RowsAfter101OverwriteRow101) {
  auto picture = load(bin_rows(200, 80), 80);
  EXPECT_EQ(picture->bytes[100][0], 'A' + 100 % 26);
  EXPECT_EQ(picture->bytes[101][0], 'A' + 199 % 26);  // the last row read
  // An incomplete row after it overwrites only its own bytes.
  std::string bytes = bin_rows(103, 80);
  bytes += std::string(10, 'z');
  picture = load(bytes, 80);
  EXPECT_EQ(picture->rows, 101);
  EXPECT_EQ(picture->bytes[101][8], 'z');
  EXPECT_EQ(picture->bytes[101][10], 'A' + 102 % 26);
}

TEST(BinLoader, TheIncompleteRowKeepsItsBytes) {
  // Shown by the text view even though it is not counted.
  auto picture = load(bin_rows(1, 80).substr(0, 100), 80);
  EXPECT_EQ(picture->rows, 0);
  EXPECT_EQ(picture->bytes[0][98], 'A');
  EXPECT_EQ(picture->bytes[0][100], 0);
}

TEST(BinLoader, WideRowsKeepTheirFirst320CellsAndStayInStep) {
  auto picture = load(bin_rows(4, 510), 510, 13);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(picture->bytes[r][0], 'A' + r) << r;
    EXPECT_EQ(picture->bytes[r][639], 1 + 319 % 15) << r;
  }
  EXPECT_EQ(picture->bytes[4][0], 0);
}

TEST(BinLoader, TenMegabytesEndOnRow101) {
  const std::string bytes = bin_rows(32768, 160);  // 10 MB
  auto picture = load(bytes, 160);
  EXPECT_EQ(picture->rows, 101);
  EXPECT_EQ(picture->bytes[101][0], 'A' + 32767 % 26);
}

}  // namespace
