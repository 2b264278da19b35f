// BufferAnsiDevice: sequences in, cells, cursor and attribute out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "ansi/buffer_ansi_device.h"
#include "tests/ansi/case_name.h"

namespace {

struct Cell {
  int column;
  int row;
  uint8_t character;
  uint8_t attribute;
};

struct BufferCase {
  const char* name;
  std::string input;
  int column;  // cursor afterwards
  int row;
  uint8_t attribute;
  std::vector<Cell> cells;  // cells that must hold exactly this
  uint8_t width = 80;
  bool ascii = false;
};

std::string repeat(char c, size_t count) { return std::string(count, c); }

void PrintTo(const BufferCase& c, std::ostream* os) { *os << c.name; }

// A fresh picture as the viewer prepares it: Prepare, then ESC [ 2 J.
struct Picture {
  std::unique_ptr<ScrollbackBuffer> buffer = std::make_unique<ScrollbackBuffer>();
  BufferAnsiDevice device;

  explicit Picture(uint8_t width = 80, bool ascii = false) {
    std::memset(buffer->bytes, 0xEE, sizeof(buffer->bytes));
    device.Prepare(buffer.get(), width, ascii);
    device.Write("\x1b[2J");
  }
  Cell cell(int column, int row) const {
    const uint8_t* p = buffer->Row(row) + (column - 1) * 2;
    return {column, row, p[0], p[1]};
  }
};

const BufferCase BufferCases[] = {
    {"plain text", "AB", 3, 1, 7, {{1, 1, 'A', 7}, {2, 1, 'B', 7}, {3, 1, 0, 0}}},
    {"erase 2J resets attribute, cursor, saved position",
     "\x1b[5;9H\x1b[1;31m\x1b[s\x1b[2J\x1b[uQ", 2, 1, 7, {{1, 1, 'Q', 7}, {9, 5, 0, 0}}},
    {"erase J only resets the attribute", "\x1b[1;31mX\x1b[J", 2, 1, 7, {{1, 1, 'X', 0x0C}}},
    {"erase 1J only resets the attribute", "\x1b[1;31mX\x1b[1JY", 3, 1, 7,
     {{1, 1, 'X', 0x0C}, {2, 1, 'Y', 7}}},
    {"form feed clears like 2J", "XY\x1b[1;33m\fZ", 2, 1, 7, {{1, 1, 'Z', 7}, {2, 1, 0, 0}}},
    {"empty m resets to 7", "\x1b[1;44m\x1b[m", 1, 1, 7, {}},
    {"0m sets 7", "\x1b[1;44m\x1b[0m", 1, 1, 7, {}},
    {"255D with W 80 does not move", "\x1b[1;10H\x1b[255D", 10, 1, 7, {}},
    {"80D with W 80 does not move", "\x1b[1;10H\x1b[80D", 10, 1, 7, {}},
    {"3D moves left", "\x1b[1;10H\x1b[3D", 7, 1, 7, {}},
    {"D stops at column 1", "\x1b[1;3H\x1b[9D", 1, 1, 7, {}},
    {"81C moves one column", "\x1b[81C", 2, 1, 7, {}},
    {"79C from column 5 leaves the picture; CR returns",
     "\x1b[1;5H\x1b[79Cxy\rz", 2, 1, 7, {{1, 1, 'z', 7}, {80, 1, 0, 0}}},
    {"characters beyond column 80 keep the cursor", "\x1b[1;5H\x1b[79Cxy", 84, 1, 7, {}},
    {"C count above W counts 1", "\x1b[45C", 2, 1, 7, {}, 40},
    {"A count not less than row goes to row 1", "\x1b[5;1H\x1b[5A", 1, 5 - 4, 7, {}},
    {"A moves up", "\x1b[5;1H\x1b[3A", 1, 2, 7, {}},
    {"B has no limit", "\x1b[500BZ", 1, 501, 7, {}},
    {"30;1H goes to row 30", "\x1b[30;1HR", 2, 30, 7, {{1, 30, 'R', 7}}},
    {"H without parameters goes home", "\x1b[9;9H\x1b[H", 1, 1, 7, {}},
    {"F is H", "\x1b[3;4f\x1b[3;4F", 4, 3, 7, {}},
    {"invalid parameters count 1", "\x1b[9;9H\x1b[;5H", 5, 1, 7, {}},
    {"question mark makes a parameter invalid", "\x1b[9;9H\x1b[?7;3H", 3, 1, 7, {}},
    {"?7h is swallowed", "\x1b[?7hA", 2, 1, 7, {{1, 1, 'A', 7}}},
    {"?25l is swallowed, l ends it", "\x1b[?25lA", 2, 1, 7, {{1, 1, 'A', 7}}},
    {"no ANSI music: M ends the sequence, notes print", "\x1b[MT120", 5, 1, 7,
     {{1, 1, 'T', 7}, {2, 1, '1', 7}, {4, 1, '0', 7}}},
    {"ESC x shows a left arrow then x", "\x1bx", 3, 1, 7, {{1, 1, 27, 7}, {2, 1, 'x', 7}}},
    {"ESC ESC [31m shows one ESC, then red", "\x1b\x1b[31mA", 3, 1, 4,
     {{1, 1, 27, 7}, {2, 1, 'A', 4}}},
    {"ESC before a control byte is lost", "XY\x1b\rA", 2, 1, 7, {{1, 1, 'A', 7}, {2, 1, 'Y', 7}}},
    {"a line end breaks a sequence: CR swallowed, LF moves, m prints", "AB\x1b[1\r\nm", 4, 2, 7,
     {{3, 2, 'm', 7}, {1, 2, 0, 0}}},
    {"an unexpected byte inside a sequence is dropped", "\x1b[1;3xA", 2, 1, 7, {{1, 1, 'A', 7}}},
    {"BEL and TAB are stored as characters", "\a\t", 3, 1, 7, {{1, 1, 7, 7}, {2, 1, 9, 7}}},
    {"BS at column 1 of row 1 goes to row 0, then wraps from W", "\bX", 1, 2, 7,
     {{80, 1, 'X', 7}}},
    {"BS moves left", "AB\bC", 3, 1, 7, {{2, 1, 'C', 7}}},
    {"LF moves down in the same column", "ab\ncd", 5, 2, 7,
     {{1, 1, 'a', 7}, {2, 1, 'b', 7}, {3, 2, 'c', 7}, {4, 2, 'd', 7}}},
    {"a line of W characters and CR LF leaves an empty row", repeat('#', 80) + "\r\nX", 2, 3, 7,
     {{80, 1, '#', 7}, {1, 2, 0, 0}, {1, 3, 'X', 7}}},
    {"W 160 drops everything after column 80", repeat('=', 100), 81, 1, 7,
     {{80, 1, '=', 7}, {1, 2, 0, 0}}, 160},
    {"W 40 wraps at 40", repeat('o', 41), 2, 2, 7, {{40, 1, 'o', 7}, {41, 1, 0, 0}, {1, 2, 'o', 7}},
     40},
    {"W 0 puts every character on a new row", "AB", 1, 3, 7, {{1, 1, 'A', 7}, {1, 2, 'B', 7}}, 0},
    {"characters below row 408 are dropped", "\x1b[409;1HZ", 1, 409, 7, {{1, 409, 0, 0}}},
    {"row 408 is the last one stored", "\x1b[408;80HZ", 1, 409, 7, {{80, 408, 'Z', 7}}},
    {"K blanks to W in attribute 7", "\x1b[1;31mABCDE\x1b[1;3H\x1b[K", 3, 1, 0x0C,
     {{2, 1, 'B', 0x0C}, {3, 1, ' ', 7}, {80, 1, ' ', 7}, {1, 2, 0, 0}}},
    {"K stops at W", "\x1b[1;39H\x1b[K", 39, 1, 7, {{39, 1, ' ', 7}, {40, 1, ' ', 7}, {41, 1, 0, 0}},
     40},
    {"K right of W does nothing", "\x1b[1;50H\x1b[K", 50, 1, 7, {{50, 1, 0, 0}}, 40},
    {"K reaches row 409", "\x1b[409;1H\x1b[K", 1, 409, 7, {{1, 409, ' ', 7}, {80, 409, ' ', 7}}},
    {"K beyond row 409 does nothing", "\x1b[410;1H\x1b[K", 1, 410, 7, {}},
    {"s and u", "\x1b[3;7H\x1b[s\x1b[10;10H\x1b[u", 7, 3, 7, {}},
    {"u without s goes to the prepared 1, 1", "\x1b[3;7H\x1b[u", 1, 1, 7, {}},
    {"h has no effect", "\x1b[3h", 1, 1, 7, {}},
    {"bright, blink, colours", "\x1b[1;5;34;42m", 1, 1, 0xA9, {}},
    {"7 swaps foreground and background, keeps bright and blink", "\x1b[1;5;34;42;7m", 1, 1, 0x9A,
     {}},
    {"8 makes both the background colour", "\x1b[1;5;34;42;8m", 1, 1, 0x22, {}},
    {"2 clears bright", "\x1b[1;2m", 1, 1, 7, {}},
    {"30-37 keep bright", "\x1b[1;32m", 1, 1, 0x0A, {}},
    {"40-47 keep blink", "\x1b[5;46m", 1, 1, 0xB7, {}},
    {"6 blinks too", "\x1b[6m", 1, 1, 0x87, {}},
    {"unknown values do nothing", "\x1b[1;3;4;38;48;99m", 1, 1, 0x0F, {}},
    {";5m sets bright and blink", "\x1b[;5m", 1, 1, 0x8F, {}},
    {"trailing ; adds nothing", "\x1b[1;m", 1, 1, 0x0F, {}},
    {"negative value counts 0", "\x1b[1;65535m", 1, 1, 7, {}},
    {"low 8 bits of the value", "\x1b[257m", 1, 1, 0x0F, {}},
    {"low 16 bits of the value", "\x1b[65537m", 1, 1, 0x0F, {}},
    {"a value beyond 32 bits is invalid (1)", "\x1b[99999999999m", 1, 1, 0x0F, {}},
    {"huge counts: beyond 32 bits is invalid (1)", "\x1b[99999999999B", 1, 2, 7, {}},
    {"huge counts: low 16 bits negative count 1", "\x1b[65535B", 1, 2, 7, {}},
    {"huge counts saturate the row", "\x1b[32767B\x1b[32767B\x1b[32767B", 1, 32767, 7, {}},
    {"huge counts: C above W counts 1", "\x1b[32767C", 2, 1, 7, {}, 255},
    {"255 parameter characters are taken", "\x1b[" + repeat('0', 254) + "1m", 1, 1, 0x0F, {}},
    {"the 256th parameter character ends the sequence", "\x1b[" + repeat('0', 255) + "1mX", 3, 1,
     7, {{1, 1, 'm', 7}, {2, 1, 'X', 7}}},
    {"255 semicolons and a last value", "\x1b[" + repeat(';', 254) + "5m", 1, 1, 0x8F, {}},
    {"Ascii: m leaves attribute 7", "\x1b[1;31;44mA\x1b[5m", 2, 1, 7, {{1, 1, 'A', 7}}, 80, true},
    {"Ascii: m with an empty text is 7 too", "\x1b[m", 1, 1, 7, {}, 80, true},
};

class BufferDeviceCases : public testing::TestWithParam<BufferCase> {};

TEST_P(BufferDeviceCases, CellsCursorAndAttribute) {
  const BufferCase& c = GetParam();
  Picture picture(c.width, c.ascii);
  picture.device.Write(c.input);
  EXPECT_EQ(picture.device.column, c.column);
  EXPECT_EQ(picture.device.row, c.row);
  EXPECT_EQ(picture.device.attribute, c.attribute);
  for (const Cell& want : c.cells) {
    const Cell got = picture.cell(want.column, want.row);
    EXPECT_EQ(got.character, want.character) << "character at " << want.column << "," << want.row;
    EXPECT_EQ(got.attribute, want.attribute) << "attribute at " << want.column << "," << want.row;
  }
}

// The same bytes in pieces of any size give the same picture: the parser
// state carries over between writes.
TEST_P(BufferDeviceCases, ByteAtATimeGivesTheSamePicture) {
  const BufferCase& c = GetParam();
  Picture whole(c.width, c.ascii);
  whole.device.Write(c.input);
  Picture bytes(c.width, c.ascii);
  for (char ch : c.input) bytes.device.Write(std::string_view(&ch, 1));
  EXPECT_EQ(bytes.device.column, whole.device.column);
  EXPECT_EQ(bytes.device.row, whole.device.row);
  EXPECT_EQ(bytes.device.attribute, whole.device.attribute);
  EXPECT_EQ(0, std::memcmp(bytes.buffer->bytes, whole.buffer->bytes, sizeof(whole.buffer->bytes)));
}

INSTANTIATE_TEST_SUITE_P(Buffer, BufferDeviceCases, testing::ValuesIn(BufferCases), case_name<BufferCase>);

TEST(BufferDevice, EraseZeroesEveryByteOfAllRows) {
  Picture picture;
  std::memset(picture.buffer->bytes, 0xEE, sizeof(picture.buffer->bytes));
  picture.device.Write("\x1b[2J");
  for (uint8_t byte : picture.buffer->bytes) ASSERT_EQ(byte, 0);
}

TEST(BufferDevice, PreparingKeepsTheParserStateButResetsTheCursor) {
  Picture picture;
  picture.device.Write("\x1b[5;5H\x1b[1");  // left inside a sequence
  picture.device.Prepare(picture.buffer.get(), 80, false);
  EXPECT_EQ(picture.device.column, 1);
  EXPECT_TRUE(picture.device.InSequence());
  picture.device.Write(";31mA");
  EXPECT_EQ(picture.cell(1, 1).attribute, 0x0C);
}

TEST(BufferDevice, ColumnSaturatesInsteadOfWrapping) {
  Picture picture(255);
  for (int i = 0; i < 200; ++i) picture.device.Write("\x1b[255C");
  EXPECT_EQ(picture.device.column, 32767);
  picture.device.Write("X");
  EXPECT_EQ(picture.device.column, 32767);
  EXPECT_EQ(picture.cell(1, 1).character, 0);
}

TEST(BufferDevice, LinesBeyondTheBufferAreDroppedAndTheRowCountsOn) {
  Picture picture;
  for (int line = 1; line <= 500; ++line) picture.device.Write("line\r\n");
  EXPECT_EQ(picture.device.row, 501);
  EXPECT_EQ(picture.cell(1, 408).character, 'l');
  EXPECT_EQ(picture.cell(1, 409).character, 0);
}

// Random bytes (weighted towards the interpreter's own alphabet) never write
// outside the buffer: the picture sits between two guard areas.
TEST(BufferDevice, RandomInputStaysInsideTheBuffer) {
  struct Guarded {
    uint8_t before[4096];
    ScrollbackBuffer buffer;
    uint8_t after[4096];
  };
  auto guarded = std::make_unique<Guarded>();
  std::memset(guarded->before, 0x5A, sizeof(guarded->before));
  std::memset(guarded->after, 0x5A, sizeof(guarded->after));
  const char alphabet[] = "\x1b[;?0123456789ABCDFHJKhmsu\r\n\b\f\a x";
  std::mt19937 random(1234);
  for (int width : {0, 1, 40, 80, 81, 160, 255}) {
    BufferAnsiDevice device;
    device.Prepare(&guarded->buffer, static_cast<uint8_t>(width), false);
    std::string input;
    for (int i = 0; i < 200000; ++i) {
      input += random() % 4 == 0 ? static_cast<char>(random() % 256)
                                 : alphabet[random() % (sizeof(alphabet) - 1)];
    }
    device.Write(input);
  }
  for (uint8_t byte : guarded->before) ASSERT_EQ(byte, 0x5A);
  for (uint8_t byte : guarded->after) ASSERT_EQ(byte, 0x5A);
}

}  // namespace

namespace {

std::string read_file(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::string bytes;
  if (f == nullptr) return bytes;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0) bytes.append(chunk, n);
  std::fclose(f);
  return bytes;
}

// Whole pictures (where the fast paths run: vector runs, remembered
// sequences) give the same cells as the same bytes one at a time and in
// uneven pieces (where only the byte-by-byte machine runs).
TEST(BufferDevice, DemoPicturesLoadTheSameInAnyPieces) {
  for (const char* name : {"SUNSET.ANS", "VALLEY.ANS", "COMET.ANS", "WIDE160.ANS"}) {
    std::string art = read_file(std::string(ORMU_SOURCE_DIR) + "/data/demo/ansi/" + name);
    ASSERT_FALSE(art.empty()) << name;
    art = art.substr(0, art.find('\x1a'));
    Picture whole;
    whole.device.Write(art);
    Picture bytes;
    for (char ch : art) bytes.device.Write(std::string_view(&ch, 1));
    Picture pieces;
    std::mt19937 random(5);
    for (size_t i = 0; i < art.size();) {
      const size_t n = std::min<size_t>(1 + random() % 40, art.size() - i);
      pieces.device.Write(std::string_view(art).substr(i, n));
      i += n;
    }
    EXPECT_EQ(0, std::memcmp(whole.buffer->bytes, bytes.buffer->bytes, sizeof(ScrollbackBuffer))) << name;
    EXPECT_EQ(0, std::memcmp(whole.buffer->bytes, pieces.buffer->bytes, sizeof(ScrollbackBuffer))) << name;
    EXPECT_EQ(whole.device.row, bytes.device.row) << name;
    EXPECT_EQ(whole.device.attribute, bytes.device.attribute) << name;
  }
}

}  // namespace

namespace {

// A NUL right after "[" ends the sequence and is dropped, also when the
// bytes come in one long write (where short sequences are looked up).
TEST(BufferDevice, NulAfterTheOpeningEndsTheSequence) {
  const std::string input = std::string("\x1b[", 2) + std::string(1, '\0') + "m" + std::string(20, 'x');
  Picture whole;
  whole.device.Write(input);
  EXPECT_EQ(whole.cell(1, 1).character, 'm');
  Picture bytes;
  for (char ch : input) bytes.device.Write(std::string_view(&ch, 1));
  EXPECT_EQ(0, std::memcmp(whole.buffer->bytes, bytes.buffer->bytes, sizeof(ScrollbackBuffer)));
}

}  // namespace

namespace {

// A write may end anywhere: inside a sequence, right after its ESC or
// "[", inside its number, or in a run. Cut at every byte, two writes give
// what one gives; the short ones end in the parser's look-ahead over the
// last bytes of a write.
TEST(BufferDevice, TwoWritesCutAtAnyByteAgreeWithOne) {
  std::string input;
  for (int i = 0; i < 6; ++i) {
    input += "\x1b[0;1;3" + std::to_string(i) + ";44mAB\x1b[5C\x1b[32mC\r\n\x1b[12Cxyz\x1b[mD\x1b[";
    input += "40m" + std::string(static_cast<size_t>(3 * i), '=');
  }
  Picture whole;
  whole.device.Write(input);
  for (size_t cut = 0; cut <= input.size(); ++cut) {
    Picture two;
    two.device.Write(std::string_view(input).substr(0, cut));
    two.device.Write(std::string_view(input).substr(cut));
    ASSERT_EQ(0, std::memcmp(whole.buffer->bytes, two.buffer->bytes, sizeof(ScrollbackBuffer))) << "cut " << cut;
    ASSERT_EQ(whole.device.column, two.device.column) << "cut " << cut;
    ASSERT_EQ(whole.device.row, two.device.row) << "cut " << cut;
    ASSERT_EQ(whole.device.attribute, two.device.attribute) << "cut " << cut;
  }
}

// A line end may fall anywhere among the blocks of 64 bytes the parser
// looks ahead in, and near the end of a write, where it looks no further:
// a CR at the last byte of a block with its LF the first byte after it.
TEST(BufferDevice, LineEndsAtEveryPlaceNearAWritesEndAgreeWithOneByteWrites) {
  for (int before = 250; before < 330; ++before) {
    for (int after = 0; after < 100; after += 3) {
      std::string input = "\x1b[31mA";
      for (int i = 0; i < before; i += 9) input += "\x1b[31m" + std::string(std::min(9, before - i), 'x');
      input += "\r\n\x1b[31m" + std::string(static_cast<size_t>(after), 'y');
      Picture whole;
      Picture bytes;
      whole.device.Write(input);
      for (char ch : input) bytes.device.Write(std::string_view(&ch, 1));
      ASSERT_EQ(0, std::memcmp(whole.buffer->bytes, bytes.buffer->bytes, sizeof(ScrollbackBuffer)))
          << before << " " << after;
      ASSERT_EQ(whole.device.column, bytes.device.column) << before << " " << after;
      ASSERT_EQ(whole.device.row, bytes.device.row) << before << " " << after;
    }
  }
}

// The viewers hand the device their buffer directly. In a buffer it has
// not erased, a run stores its own cells and leaves the rest as it was.
TEST(BufferDevice, RunsIntoABufferHandedOverUnerasedStoreOnlyTheirCells) {
  Picture picture;
  picture.device.Write("\x1b[31mAB\r\n");
  auto other = std::make_unique<ScrollbackBuffer>();
  std::memset(other->bytes, 0xEE, sizeof(other->bytes));
  picture.device.buffer = other.get();
  std::string input = "\x1b[32mCD\x1b[3CE\x1b[0m" + std::string(20, '.');
  for (int i = 0; i < 30; ++i) input += "\x1b[0m";  // long enough for the chain
  picture.device.Write(input);
  const uint8_t* row = other->Row(2);
  EXPECT_EQ(row[0], 'C');
  EXPECT_EQ(row[3], 0x02);
  EXPECT_EQ(row[4], 0xEE);  // columns 3 to 5, skipped by the move
  EXPECT_EQ(row[8], 0xEE);
  EXPECT_EQ(row[10], 'E');
  EXPECT_EQ(row[12], '.');
  EXPECT_EQ(row[2 * 26], 0xEE);  // past the last run
  EXPECT_EQ(picture.buffer->Row(1)[0], 'A');
}

// Short sequences seen before are looked up by their bytes in long writes.
// A sequence with "?" inside ("1?5m": invalid, then 5) must not be found
// again by its first bytes, and a 15-character one must give what the
// byte-by-byte parse gives.
TEST(BufferDevice, RepeatedSequencesInOneWriteParseAsEachByteAlone) {
  const std::string filler(20, '.');
  const std::string input = "\x1b[1?5mA" + filler + "\x1b[1?3HB" + filler + "\x1b[0;1;33;44;5;7mC" +
                            filler + "\x1b[0;1;33;44;5;7mD" + filler + "\x1b[1;2;3;4;5;6;7HE" + filler;
  Picture whole;
  whole.device.Write(input);
  Picture bytes;
  for (char ch : input) bytes.device.Write(std::string_view(&ch, 1));
  EXPECT_EQ(0, std::memcmp(whole.buffer->bytes, bytes.buffer->bytes, sizeof(ScrollbackBuffer)));
  EXPECT_EQ(whole.device.column, bytes.device.column);
  EXPECT_EQ(whole.device.row, bytes.device.row);
  EXPECT_EQ(whole.device.attribute, bytes.device.attribute);
}

// A remembered sequence with more than eight bytes of text must not be
// found again by its first eight followed by a zero byte: a NUL, or the
// end of a write, which the sequence stays open across. Thousands of
// pairs, so that some of them share a place among the remembered ones.
TEST(BufferDevice, LongSequenceCutAfterEightBytesIsNotTakenForIt) {
  std::mt19937 random(5);
  std::string input;
  char sequence[40];
  for (int i = 0; i < 6000; ++i) {
    const unsigned digits = 10000000 + static_cast<unsigned>(random() % 90000000);
    // One number too large for a value (taken as 1, bright), then its
    // first eight digits alone.
    std::snprintf(sequence, sizeof sequence, "\x1b[%u%um\x1b[0mA\x1b[%u", digits,
                  static_cast<unsigned>(random() % 1000), digits);
    input += sequence;
    input += i % 2 == 0 ? std::string("\0B", 2) : std::string(";44mC");
    if (i % 8 == 7) input += "\r\n";
  }
  Picture whole;
  Picture pieces;
  whole.device.Write(input);
  // Pieces cut right after the eight digits now and then.
  for (size_t at = 0; at < input.size();) {
    const size_t cut = input.find('\x1b', at + 12 + random() % 200);
    const size_t end = cut == std::string::npos ? input.size() : std::min(cut + 10, input.size());
    pieces.device.Write(std::string_view(input).substr(at, end - at));
    at = end;
  }
  Picture bytes;
  for (char ch : input) bytes.device.Write(std::string_view(&ch, 1));
  for (const Picture* other : {&whole, &pieces}) {
    EXPECT_EQ(0, std::memcmp(other->buffer->bytes, bytes.buffer->bytes, sizeof(ScrollbackBuffer)));
    EXPECT_EQ(other->device.column, bytes.device.column);
    EXPECT_EQ(other->device.row, bytes.device.row);
    EXPECT_EQ(other->device.attribute, bytes.device.attribute);
  }
}

}  // namespace

namespace {

// Random sequence-heavy input from the bytes sequences are made of. Long
// writes take the interpreter's shortcut of remembered sequences; one-byte
// writes never do, so the two must agree on every cell, the cursor and the
// attribute, in both colour modes.
std::string random_ansi(std::mt19937& random, size_t length) {
  static const char Pieces[] = "0123456789;;;?:mmmHHABCDJKsuxy Z\r\n\b\t\x07";
  std::string s;
  while (s.size() < length) {
    const unsigned pick = random() % 10;
    if (pick < 4) {
      s += "\x1b[";
    } else if (pick == 4) {
      s += static_cast<char>(0x20 + random() % 0xE0);
    } else {
      s += Pieces[random() % (sizeof(Pieces) - 1)];
    }
  }
  return s;
}

// Art-like input: sequences from a vocabulary of a few thousand (more than
// the interpreter remembers, so remembered ones are pushed out and come
// back), runs of 0 to 20 characters that reach and cross the line width and
// now and then runs long enough to cross the 64 bytes the parser looks
// ahead, cursor moves (to rows past the stored ones too), line ends alone
// and in pairs, and the rarer bytes: sequences too long to be remembered,
// sequences with "?", empty ones, numbers past 32 bits, moves to the
// last column there is, other control bytes, an ESC not opening a
// sequence, sequences broken by a shade character before their letter. The device is reused across
// rounds, as the viewer reuses its device across pictures.
std::string random_art(std::mt19937& random, size_t length) {
  auto below = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
  static const char* const Rare[] = {
      "\x1b[m",   "\x1b[C",   "\x1b[s",    "\x1b[u",         "\x1b[?7h",         "\x1b[2K",
      "\x1b[K",   "\r",       "\n",        "\b",             "\x07",             "\t",
      "\x1b\x1b", "\x1b" "x", "\x1b[1?5m", "\x1b[99999999999C", "\x1b[0;1;2;3;4;5;31;42m",
      "\x1b[0;1;33;44;5;7m",  "\x1b[1;2;3;4;5;6;7C", "\x1b[\r",    "\x1b[3",
      "\x1b[1;32760H\x1b[50C\x1b[60C", "\x1b[1\xb1m", "\x1b[0;3\xbb;44m", "\x1b[12345678\xb0m"};
  std::string s;
  char sequence[40];
  while (s.size() < length) {
    switch (below(8)) {
      case 0:
        std::snprintf(sequence, sizeof sequence, "\x1b[%u;%u;%um", below(2), 30 + below(8),
                      40 + below(8));
        break;
      case 1: std::snprintf(sequence, sizeof sequence, "\x1b[%uC", below(90)); break;
      case 2:
        std::snprintf(sequence, sizeof sequence, "\x1b[%u;%uH", below(8) == 0 ? 400 + below(20) : below(30),
                      below(90));
        break;
      case 3: std::snprintf(sequence, sizeof sequence, "\x1b[%um", below(50)); break;
      case 4: std::snprintf(sequence, sizeof sequence, "\r\n"); break;
      case 5: std::snprintf(sequence, sizeof sequence, "%s", Rare[below(sizeof Rare / sizeof *Rare)]); break;
      case 6: std::snprintf(sequence, sizeof sequence, "\x1b[%u%c", below(12), "ABD"[below(3)]); break;
      default: std::snprintf(sequence, sizeof sequence, "\x1b[%u;%u;%u;7;%um", below(2), below(9),
                             30 + below(8), 40 + below(8)); break;
    }
    s += sequence;
    const unsigned run = below(16) == 0 ? 40 + below(120) : below(21);
    for (unsigned i = 0; i < run; ++i) s += static_cast<char>(0x20 + below(0xE0));
  }
  return s;
}

// Writes `input` as one write, as one-byte writes and in pieces of random
// sizes (so the parser's look-ahead meets the end of a write anywhere), and
// expects the three to leave the same cells, cursor and attribute.
void expect_long_writes_agree(std::string (*make_input)(std::mt19937&, size_t), bool reuse_device) {
  std::mt19937 random(1234);
  Picture whole_reused;
  Picture bytes_reused;
  Picture pieces_reused;
  for (int round = 0; round < 400; ++round) {
    const bool ascii = round % 4 == 3;
    // Now and then the degenerate widths too: at 0 a backspace at column 1
    // leaves the cursor in column 0.
    const uint8_t width = round % 20 == 9   ? static_cast<uint8_t>(round / 20 % 3)
                          : round % 5 == 4 ? static_cast<uint8_t>(20 + random() % 100)
                                           : 80;
    const std::string input = make_input(random, 200 + random() % 600);
    Picture whole_fresh(width, ascii);
    Picture bytes_fresh(width, ascii);
    Picture pieces_fresh(width, ascii);
    Picture& whole = reuse_device ? whole_reused : whole_fresh;
    Picture& bytes = reuse_device ? bytes_reused : bytes_fresh;
    Picture& pieces = reuse_device ? pieces_reused : pieces_fresh;
    if (reuse_device) {
      for (Picture* picture : {&whole, &bytes, &pieces}) {
        std::memset(picture->buffer->bytes, 0xEE, sizeof(ScrollbackBuffer));
        picture->device.Prepare(picture->buffer.get(), width, ascii);
      }
    }
    whole.device.Write(input);
    for (char ch : input) bytes.device.Write(std::string_view(&ch, 1));
    for (size_t at = 0; at < input.size();) {
      const size_t piece = std::min<size_t>(1 + random() % 200, input.size() - at);
      pieces.device.Write(std::string_view(input).substr(at, piece));
      at += piece;
    }
    for (const Picture* other : {&whole, &pieces}) {
      ASSERT_EQ(0, std::memcmp(other->buffer->bytes, bytes.buffer->bytes, sizeof(ScrollbackBuffer)))
          << "round " << round << (other == &whole ? " (one write)" : " (pieces)");
      ASSERT_EQ(other->device.column, bytes.device.column) << "round " << round;
      ASSERT_EQ(other->device.row, bytes.device.row) << "round " << round;
      ASSERT_EQ(other->device.attribute, bytes.device.attribute) << "round " << round;
    }
  }
}

TEST(BufferDevice, LongWritesAgreeWithOneByteWritesOnRandomSequences) {
  expect_long_writes_agree(random_ansi, false);
}

TEST(BufferDevice, LongWritesAgreeWithOneByteWritesOnRandomArt) {
  expect_long_writes_agree(random_art, true);
}

}  // namespace

namespace {

// The same into a picture of the caller's size, where runs are stored the
// long way (no short-run blend), also over rows and columns beyond 80.
TEST(BufferDevice, LongWritesAgreeWithOneByteWritesOnRandomArtInACellPicture) {
  std::mt19937 random(99);
  constexpr int Rows = 30;
  constexpr int Columns = 100;
  for (int round = 0; round < 100; ++round) {
    const uint8_t width = round % 3 == 0 ? 100 : 80;
    const std::string input = random_art(random, 300 + random() % 500);
    std::vector<uint8_t> whole_cells(Rows * Columns * 2, 0xEE);
    std::vector<uint8_t> bytes_cells(Rows * Columns * 2, 0xEE);
    BufferAnsiDevice whole;
    BufferAnsiDevice bytes;
    whole.Prepare(CellPicture{whole_cells.data(), Rows, Columns}, width, false);
    bytes.Prepare(CellPicture{bytes_cells.data(), Rows, Columns}, width, false);
    whole.Write(input);
    for (char ch : input) bytes.Write(std::string_view(&ch, 1));
    ASSERT_EQ(whole_cells, bytes_cells) << "round " << round;
    ASSERT_EQ(whole.column, bytes.column) << "round " << round;
    ASSERT_EQ(whole.row, bytes.row) << "round " << round;
    ASSERT_EQ(whole.attribute, bytes.attribute) << "round " << round;
  }
}

// A picture that comes zeroed is erased only where it was written: the
// same cells as erasing it whole, and nothing but 0 below WrittenRows.
TEST(BufferDevice, ErasingAZeroedCellPictureClearsEveryRowWritten) {
  std::mt19937 random(7);
  constexpr int Rows = 40;
  constexpr int Columns = 80;
  for (int round = 0; round < 100; ++round) {
    std::string input;
    for (int piece = 0; piece < 4; ++piece) {
      input += random_art(random, 100 + random() % 300);
      if (random() % 2 == 0) input += random() % 2 == 0 ? "\x1b[2J" : "\f";
      if (random() % 3 == 0) input += "\x1b[" + std::to_string(random() % 45) + "H\x1b[K";
    }
    std::vector<uint8_t> lazy_cells(Rows * Columns * 2, 0);
    std::vector<uint8_t> whole_cells(Rows * Columns * 2, 0);
    BufferAnsiDevice lazy;
    BufferAnsiDevice whole;
    lazy.Prepare(CellPicture{lazy_cells.data(), Rows, Columns, true}, 80, false);
    whole.Prepare(CellPicture{whole_cells.data(), Rows, Columns}, 80, false);
    lazy.Write(input);
    whole.Write(input);
    ASSERT_EQ(lazy_cells, whole_cells) << "round " << round;
    ASSERT_LE(lazy.WrittenRows(), Rows);
    const auto below = lazy_cells.begin() + lazy.WrittenRows() * Columns * 2;
    ASSERT_TRUE(std::all_of(below, lazy_cells.end(), [](uint8_t b) { return b == 0; })) << "round " << round;
  }
}

}  // namespace
