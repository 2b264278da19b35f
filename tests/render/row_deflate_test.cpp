// The row compressor: every stream it makes inflates (with libdeflate's
// strict decoder) to exactly its input, whatever the rows hold and however
// they are cut into bands; repeated rows cost next to nothing; nothing
// grows much beyond its size.
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "render/row_deflate.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The input back from `stream`, or an empty result and a failure.
Bytes inflate(const Bytes& stream, size_t size) {
  Bytes back(size + 1);
  size_t got = 0;
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  const libdeflate_result r = libdeflate_zlib_decompress(d, stream.data(), stream.size(), back.data(), back.size(), &got);
  libdeflate_free_decompressor(d);
  EXPECT_EQ(r, LIBDEFLATE_SUCCESS);
  back.resize(r == LIBDEFLATE_SUCCESS ? got : 0);
  return back;
}

Bytes compress(const Bytes& rows, size_t row_bytes) {
  Bytes out;
  CompressPictureRows(rows.data(), row_bytes, row_bytes ? rows.size() / row_bytes : 0, out);
  return out;
}

// Scan lines of text cells as a 4-bit picture holds them: each cell 4.5
// bytes of two colours from a glyph row, some rows repeated right away,
// some far back (beyond the 32 KiB a copy may reach), a filter byte first.
Bytes text_rows(size_t row_bytes, size_t rows, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes glyphs(256 * 16);
  for (uint8_t& g : glyphs) g = static_cast<uint8_t>(random() % 3 == 0 ? 0 : random());
  std::vector<Bytes> lines;
  Bytes out;
  for (size_t y = 0; y < rows; ++y) {
    Bytes row(row_bytes, 0);
    const uint32_t pick = random() % 8;
    if (!lines.empty() && pick < 3) {
      row = lines.back();
    } else if (lines.size() > 100 && pick < 5) {
      row = lines[random() % lines.size()];
    } else {
      for (size_t nibble = 2; nibble < row_bytes * 2; ++nibble) {
        const size_t cell = nibble / 9;
        const uint8_t bits = glyphs[(cell * 7 + y / 16 * 13) % 256 * 16 + y % 16];
        const uint8_t colour = (bits >> (nibble % 9 % 8) & 1) ? static_cast<uint8_t>(cell % 16) : 1;
        row[nibble / 2] |= static_cast<uint8_t>(nibble % 2 ? colour : colour << 4);
      }
      row[0] = 0;
    }
    lines.push_back(row);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

Bytes random_bytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes out(size);
  for (uint8_t& b : out) b = static_cast<uint8_t>(random());
  return out;
}

// Bytes whose counts grow as the Fibonacci numbers, in random order: an
// optimal code for them is deeper than deflate's 15 bits allows.
Bytes fibonacci_bytes(uint32_t seed) {
  Bytes out;
  uint32_t a = 1, b = 1;
  for (int symbol = 0; symbol < 26; ++symbol) {
    out.insert(out.end(), a, static_cast<uint8_t>(symbol * 9));
    const uint32_t next = a + b;
    a = b;
    b = next;
  }
  std::shuffle(out.begin(), out.end(), std::mt19937(seed));
  return out;
}

struct Case {
  std::string what;
  Bytes rows;
  size_t row_bytes;
};

TEST(RowCompressor, EveryStreamInflatesToItsInput) {
  Bytes twins(4096 * 12);
  std::mt19937 random(7);
  for (uint8_t& b : twins) b = static_cast<uint8_t>(random() % 4);
  // Row 8 repeats row 0 from exactly 32 KiB back; row 9 repeats row 0
  // from beyond the window, where no copy may reach.
  std::copy(twins.begin(), twins.begin() + 4096, twins.begin() + 8 * 4096);
  std::copy(twins.begin(), twins.begin() + 4096, twins.begin() + 9 * 4096);
  const Case cases[] = {
      {"no rows", {}, 5},
      {"one byte", {0x42}, 1},
      {"three bytes", {1, 2, 3}, 3},
      {"one 9-dot screen of zero rows", Bytes(361 * 400, 0), 361},
      {"rows of three bytes", text_rows(3, 5000, 1), 3},
      {"80 columns of 9 dots", text_rows(361, 2000, 2), 361},
      {"80 columns of 8 dots", text_rows(321, 2000, 3), 321},
      {"160 columns", text_rows(721, 900, 4), 721},
      {"320 columns", text_rows(1441, 300, 5), 1441},
      {"twins at and beyond the window", twins, 4096},
      {"random bytes over several blocks", random_bytes(300000, 6), 1000},
      {"code lengths past the limit", fibonacci_bytes(8), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes stream = compress(c.rows, c.row_bytes);
    EXPECT_EQ(inflate(stream, c.rows.size()), c.rows);
    // Literals alone are never worse than the fixed codes: 9 bits a byte.
    EXPECT_LE(stream.size(), c.rows.size() * 9 / 8 + 64);
  }
}

TEST(RowCompressor, RowsAddedBandByBandGiveTheSameRows) {
  // Bands of one row, of a screen and of uneven sizes, with copies that
  // reach back across band boundaries; whatever the cut, the rows come back.
  // Every band comes in the same buffer, overwritten once it is added, as
  // the renderer draws each screen into the same rows.
  const Bytes rows = text_rows(361, 1300, 11);
  for (const std::vector<size_t>& bands : std::vector<std::vector<size_t>>{{1}, {400}, {7, 93, 250, 1}, {1299}}) {
    RowCompressor compressor(361);
    Bytes buffer(1299 * 361);
    size_t done = 0;
    for (size_t i = 0; done < 1300; ++i) {
      const size_t count = std::min(bands[i % bands.size()], 1300 - done);
      std::copy(rows.begin() + done * 361, rows.begin() + (done + count) * 361, buffer.begin());
      compressor.AddRows(buffer.data(), count);
      std::fill(buffer.begin(), buffer.end(), 0xA5);
      done += count;
    }
    const Bytes stream = compressor.Finish();
    EXPECT_EQ(inflate(stream, rows.size()), rows) << "bands of " << bands[0];
    EXPECT_LT(stream.size(), compress(rows, 361).size() * 11 / 10) << "bands of " << bands[0];
  }
}

TEST(RowCompressor, RepeatedRowsCostAlmostNothing) {
  // A big picture of one scan line over and over, one of two lines in
  // turn (a shaded block's scan lines), and one of a cell row's 16 scan
  // lines over and over: copies of 258 bytes each, at most 16 bits apiece
  // (their distances' extra bits are most of it).
  const Bytes line = text_rows(361, 1, 9);
  const Bytes two = text_rows(361, 2, 12);
  Bytes same, alternating, cell_rows;
  for (int y = 0; y < 23200; ++y) same.insert(same.end(), line.begin(), line.end());
  for (int y = 0; y < 11600; ++y) alternating.insert(alternating.end(), two.begin(), two.end());
  const Bytes sixteen = text_rows(361, 16, 10);
  for (int y = 0; y < 1450; ++y) cell_rows.insert(cell_rows.end(), sixteen.begin(), sixteen.end());
  for (const Bytes* rows : {&same, &alternating, &cell_rows}) {
    const Bytes stream = compress(*rows, 361);
    EXPECT_EQ(inflate(stream, rows->size()), *rows);
    EXPECT_LT(stream.size(), rows->size() * 16 / (258 * 8));
  }
}

}  // namespace
