// The IDF decoder: single cells and runs, the stop at cell 15919, the
// column-major canvas, the font and palette behind the cells, cut files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ansi/idf_picture.h"

namespace {


std::string word(uint16_t w) { return std::string{static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)}; }
std::string cell(uint8_t character, uint8_t attribute) { return word(static_cast<uint16_t>(attribute << 8 | character)); }
std::string run(uint16_t count, uint8_t character, uint8_t attribute) {
  return word(1) + word(count) + cell(character, attribute);
}
std::string header(char version = '4') {
  return std::string("\x04" "1.") + version + word(0) + word(0) + word(79) + word(199);
}
// A font whose glyph c is 16 bytes of c, and a palette of entries i, i, i.
std::string font() {
  std::string f;
  for (int c = 0; c < 256; ++c) f += std::string(16, static_cast<char>(c));
  return f;
}
std::string palette() {
  std::string p;
  for (int i = 0; i < 16; ++i) p += std::string(3, static_cast<char>(i * 4));
  return p;
}

struct Decoded {
  std::unique_ptr<IdfCanvas> canvas = std::make_unique<IdfCanvas>();
  uint8_t font[IdfFontBytes];
  IdfDecodeResult result;
  // Cell number n (row-major, 80 a row).
  uint8_t Character(int n) const { return canvas->cells[n % 80][n / 80][0]; }
  uint8_t Attribute(int n) const { return canvas->cells[n % 80][n / 80][1]; }
};

Decoded decode(const std::string& bytes) {
  Decoded d;
  std::memset(d.font, 0xEE, sizeof d.font);
  MemoryBytes source(bytes.data(), bytes.size());
  d.result = DecodeIdf(source, static_cast<uint32_t>(bytes.size()), *d.canvas, d.font);
  return d;
}

// 15919 cells: runs of 100 of character 'A' + k % 26, attribute k % 128.
std::string full_cells() {
  std::string cells;
  int n = 0;
  for (int k = 0; n < IdfCellLimit; ++k) {
    const int count = std::min(100, IdfCellLimit - n);
    cells += run(static_cast<uint16_t>(count), static_cast<uint8_t>('A' + k % 26), static_cast<uint8_t>(k % 128));
    n += count;
  }
  return cells;
}

TEST(IdfDecoder, HeaderCellsRunsAndCanvasOrder) {
  const Decoded d = decode(header() + cell('x', 0x1F) + run(3, 'r', 0x42) + cell('y', 0x07) + full_cells() +
                           font() + palette());
  EXPECT_EQ(d.canvas->X2, 79);
  EXPECT_EQ(d.canvas->Y2, 199);
  EXPECT_EQ(d.canvas->ID[3], '4');
  EXPECT_EQ(d.Character(0), 'x');
  EXPECT_EQ(d.Attribute(0), 0x1F);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(d.Character(n), 'r') << n;
  EXPECT_EQ(d.Attribute(3), 0x42);
  EXPECT_EQ(d.Character(4), 'y');
  EXPECT_EQ(d.Character(5), 'A');
  // Column by column: cell 81 is column 1 of row 1.
  EXPECT_EQ(&d.canvas->cells[1][1][0], &d.canvas->cells[0][0][0] + 2 * (203 + 1));
  EXPECT_EQ(d.result.cells, IdfCellLimit);
  // The last cell of row 198 and all of row 199 stay blank.
  EXPECT_NE(d.Character(IdfCellLimit - 1), 0);
  EXPECT_EQ(d.canvas->cells[79][198][0], 0);
  for (int x = 0; x < 80; ++x) EXPECT_EQ(d.canvas->cells[x][199][1], 0) << x;
  // The font and the palette follow the last word of the cells.
  EXPECT_EQ(d.font[16 * 200], 200);
  EXPECT_TRUE(d.result.palette_from_file);
  EXPECT_EQ(d.canvas->palette[3 * 15], 60);
}

TEST(IdfDecoder, ARunAcrossTheLimitIsCutAndTheFontFollowsIt) {
  // Cells up to 19 before the limit, then a run of 100.
  std::string cells;
  for (int n = 0; n < IdfCellLimit - 19; ++n) cells += cell('.', 0x08);
  const Decoded d = decode(header() + cells + run(100, '#', 0x4E) + font() + palette());
  EXPECT_EQ(d.result.cells, IdfCellLimit);
  EXPECT_EQ(d.Character(IdfCellLimit - 19), '#');
  EXPECT_EQ(d.Character(IdfCellLimit - 1), '#');
  EXPECT_EQ(d.canvas->cells[79][198][0], 0);
  EXPECT_EQ(d.font[0], 0);
  EXPECT_EQ(d.font[16 * 255 + 15], 255);
}

TEST(IdfDecoder, RunCountsOfZeroAndOfAllOnes) {
  // A run of 0 fills nothing; a run of 65535 fills the rest of the canvas.
  const Decoded d = decode(header() + run(0, 'z', 0x70) + cell('a', 0x01) + run(65535, 'b', 0x02) + font() +
                           palette());
  EXPECT_EQ(d.Character(0), 'a');
  EXPECT_EQ(d.Character(1), 'b');
  EXPECT_EQ(d.Character(IdfCellLimit - 1), 'b');
  EXPECT_EQ(d.result.cells, IdfCellLimit);
  EXPECT_EQ(d.font[16 * 7], 7);
}

TEST(IdfDecoder, IdBelowThreeTakesTheStandardPalette) {
  for (char version : {'0', '2', '3', '4'}) {
    const Decoded d = decode(header(version) + full_cells() + font() + palette());
    const bool own = version >= '3';
    EXPECT_EQ(d.result.palette_from_file, own) << version;
    EXPECT_EQ(std::memcmp(d.canvas->palette, own ? reinterpret_cast<const uint8_t*>(palette().data())
                                                 : StandardTextPalette, IdfPaletteBytes), 0) << version;
  }
  EXPECT_EQ(StandardTextPalette[3 * 6 + 1], 21);  // brown
}

TEST(IdfDecoder, AShortPictureKeepsItsFontAndPalette) {
  // 12 rows of cells only: the file's last 4144 bytes are the font and palette.
  std::string cells;
  for (int n = 0; n < 960; ++n) cells += cell(static_cast<uint8_t>(0xB0 + n % 4), 0x1E);
  const Decoded d = decode(header() + cells + font() + palette());
  EXPECT_EQ(d.result.cells, 960);
  EXPECT_EQ(d.Character(959), 0xB3);
  EXPECT_EQ(d.Character(960), 0);
  EXPECT_EQ(d.font[16 * 0x41], 0x41);
  EXPECT_TRUE(d.result.palette_from_file);
}

TEST(IdfDecoder, CutFilesDecodeWhatIsThere) {
  const std::string whole = header() + full_cells() + font() + palette();
  const size_t cells_end = header().size() + full_cells().size();
  struct Case {
    const char* name;
    size_t length;
  };
  for (const Case& c : {Case{"nothing", 0}, Case{"in the header", 7}, Case{"header only", 12},
                        Case{"in a run", 12 + 3}, Case{"in the cells", 12 + 600},
                        Case{"in the font", cells_end + 1000}, Case{"in the palette", cells_end + 4096 + 20},
                        Case{"one byte short", whole.size() - 1}}) {
    const Decoded d = decode(whole.substr(0, c.length));
    EXPECT_LE(d.result.cells, IdfCellLimit) << c.name;
    EXPECT_FALSE(d.result.palette_from_file) << c.name;
    EXPECT_EQ(std::memcmp(d.canvas->palette, StandardTextPalette, IdfPaletteBytes), 0) << c.name;
  }
  // Cut in the palette: the font came whole.
  const Decoded d = decode(whole.substr(0, cells_end + 4096 + 20));
  EXPECT_EQ(d.result.cells, IdfCellLimit);
  EXPECT_EQ(d.font[16 * 255], 255);
  // Nothing at all: the font is as it was given.
  EXPECT_EQ(decode("").font[0], 0xEE);
}

}  // namespace
