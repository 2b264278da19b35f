// The packed-screen decoder byte by byte, the packer as its exact inverse
// on kwazapp's three pictures, and the palette fades.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "appgen/application_record.h"
#include "appgen/packed_screen.h"
#include "tests/appgen/fake_vga.h"
#include "tools/screenpack/screen_pack.h"
#include "tools/screenpack/screen_source.h"

namespace {

// 80 x 25 cells of two bytes, the character first and its attribute after it.
constexpr size_t ScreenBytes = 4000;

struct Cell {
  int index;  // cell number from the top-left corner (row * 80 + column)
  uint8_t character;
  uint8_t attribute;
};

// One decoder input and the cells it must change, listed in the order they are written.
struct DecodeCase {
  const char* what;
  std::vector<uint8_t> source;
  std::vector<Cell> written;  // every other cell keeps the fill
};

std::vector<Cell> run(int first, int count, uint8_t character, uint8_t attribute) {
  std::vector<Cell> cells;
  for (int i = 0; i < count; ++i) cells.push_back({first + i, character, attribute});
  return cells;
}

// The colour codes combine into one attribute: 14h puts 4 in the background, 0Eh puts 14 in the
// foreground, giving 4Eh. 1Bh flips the blink bit, so 0Fh, 13h and blink make BFh. The count byte
// of a run is one less than its length.
std::vector<DecodeCase> decode_cases() {
  return {
      {"characters before any colour are black on black", {'A', 'B'}, {{0, 'A', 0x00}, {1, 'B', 0x00}}},
      {"foreground keeps the background", {0x14, 0x0E, 'x'}, {{0, 'x', 0x4E}}},
      {"background keeps foreground and blink", {0x1B, 0x0F, 0x13, 'x'}, {{0, 'x', 0xBF}}},
      {"blink toggled twice is back", {0x0A, 0x1B, 0x1B, 'x'}, {{0, 'x', 0x0A}}},
      {"new line from mid-row goes to the next row start",
       {'a', 'b', 0x18, 'c'},
       {{0, 'a', 0}, {1, 'b', 0}, {80, 'c', 0}}},
      {"new line at column 1 still moves a row", {0x18, 0x18, 'c'}, {{160, 'c', 0}}},
      {"new line goes from the row start, not from where a run ended",
       {0x19, 99, 0x18, 'z'},
       [] {
         // Count 99 gives 100 blanks, cells 0 to 99, which run on into the second row. The new
         // line still counts from row 0, so it leads to cell 80 and not 160.
         auto cells = run(0, 100, ' ', 0);
         cells.push_back({80, 'z', 0});  // overwrites blank 80
         return cells;
       }()},
      {"19h 00h writes exactly one blank", {0x07, 0x19, 0x00, 'x'}, {{0, ' ', 0x07}, {1, 'x', 0x07}}},
      {"1Ah 4Fh C4h writes a full row", {0x08, 0x1A, 0x4F, 0xC4, 'x'},
       [] {
         auto cells = run(0, 80, 0xC4, 0x08);
         cells.push_back({80, 'x', 0x08});
         return cells;
       }()},
      {"a run writes control-range characters", {0x1A, 0x01, 0x03}, run(0, 2, 0x03, 0x00)},
      {"1Ch..1Fh are ignored", {0x1C, 0x1D, 'a', 0x1E, 0x1F, 'b'}, {{0, 'a', 0}, {1, 'b', 0}}},
      {"a run cut off by the length writes nothing", {'a', 0x1A, 0x05}, {{0, 'a', 0}}},
      {"a blank run cut off by the length writes nothing", {'a', 0x19}, {{0, 'a', 0}}},
      {"an empty picture writes nothing", {}, {}},
  };
}

// Runs each case through both decoders, into a buffer and into the fake's text memory, against the
// same expected cells.
TEST(Decode, ByteTable) {
  for (const DecodeCase& c : decode_cases()) {
    std::vector<uint8_t> expected(ScreenBytes);
    for (size_t i = 0; i < ScreenBytes; i += 2) {
      expected[i] = '#';  // what the screen held: nothing is cleared
      expected[i + 1] = 0x5A;
    }
    std::vector<uint8_t> cells = expected;
    // Applied in order, so a later entry replaces an earlier one for the same cell, as the "z"
    // does on blank 80.
    for (const Cell& w : c.written) {
      expected[2 * w.index] = w.character;
      expected[2 * w.index + 1] = w.attribute;
    }
    appgen::DecodeToCells(c.source.data(), c.source.size(), cells.data(), cells.size());
    EXPECT_EQ(cells, expected) << c.what;

    // The screen version writes the same cells into text memory.
    fakevga::Reset();
    // Reset clears text memory to zero, so the fill has to come after it.
    for (size_t i = 0; i < ScreenBytes; i += 2) {
      fakevga::text[i] = '#';
      fakevga::text[i + 1] = 0x5A;
    }
    appgen::Decode(c.source.data(), 0, c.source.size());
    EXPECT_EQ(std::vector<uint8_t>(fakevga::text, fakevga::text + ScreenBytes), expected) << c.what;
  }
}

TEST(Decode, LengthCountsEveryByte) {
  // Three source bytes: the run pair counts, so the 'b' is not reached.
  const uint8_t source[] = {0x19, 0x01, 'a', 'b'};
  std::vector<uint8_t> cells(ScreenBytes, 0);
  appgen::DecodeToCells(source, 3, cells.data(), cells.size());
  // The two blanks take cells 0 and 1, so the "a" is cell 2, at byte 4. A "b" would have landed at
  // byte 6.
  EXPECT_EQ(cells[4], 'a');
  EXPECT_EQ(cells[6], 0);
}

TEST(Decode, BufferVersionDropsCellsPastTheEnd) {
  const uint8_t source[] = {0x1A, 0xFF, 'x'};  // 256 cells
  // 20 bytes hold ten cells, far fewer than the run. Byte 18 is the character of cell 9, the last
  // that fits.
  std::vector<uint8_t> cells(20, 0);
  appgen::DecodeToCells(source, sizeof source, cells.data(), cells.size());
  EXPECT_EQ(cells[18], 'x');
}

// A file that cannot be opened comes back as an empty string, with no error raised here.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PackedPictures, PackerIsTheDecodersInverse) {
  for (const char* name : {"title", "form", "closing"}) {
    const std::string path = std::string(ORMU_SOURCE_DIR) + "/data/kwazapp/" + name + ".screen";
    screenpack::ScreenCellsBytes picture;
    std::string error;
    ASSERT_TRUE(screenpack::ParseScreenSource(read_file(path), picture, error)) << name << ": " << error;
    const std::vector<uint8_t> packed = screenpack::PackScreen(picture.data(), screenpack::ScreenCells);
    EXPECT_LT(packed.size(), 2000u) << name;  // far below the 4000 bytes of the screen
    // Whatever the screen held before, every cell comes out as drawn.
    for (uint8_t fill : {0x00, 0xFF}) {
      std::vector<uint8_t> cells(ScreenBytes, fill);
      appgen::DecodeToCells(packed.data(), packed.size(), cells.data(), cells.size());
      EXPECT_EQ(cells, picture) << name;
    }
  }
}

// Returns a value, so it cannot use ASSERT, which needs a void function; after a failed parse the
// test goes on with whatever the picture holds.
screenpack::ScreenCellsBytes load_picture(const char* name) {
  const std::string path = std::string(ORMU_SOURCE_DIR) + "/data/kwazapp/" + name + ".screen";
  screenpack::ScreenCellsBytes picture;
  std::string error;
  EXPECT_TRUE(screenpack::ParseScreenSource(read_file(path), picture, error)) << name << ": " << error;
  return picture;
}

// Rows and columns count from 1 and both ends are included: row 15, column 20 is cell 1139, at
// byte 2278.
std::string row_text(const screenpack::ScreenCellsBytes& picture, int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column) text += static_cast<char>(picture[2 * ((row - 1) * 80 + column - 1)]);
  return text;
}

TEST(PackedPictures, LeaveTheProgramsPlacesFree) {
  // The form: each label at column 20 of rows 15..22, one blank, dots to 61.
  const auto form = load_picture("form");
  for (int i = 0; i < appgen::AnswerCount; ++i) {
    const std::string label = appgen::FormLabels[i];
    const int row = 15 + i;
    // The first dot follows the label and its blank: a label of six characters puts it at column
    // 27 and leaves 35 dots up to column 61.
    const int dots = 20 + static_cast<int>(label.size()) + 1;
    EXPECT_EQ(row_text(form, row, 20, dots - 1), label + " ") << label;
    EXPECT_EQ(row_text(form, row, dots, 61), std::string(62 - dots, '.')) << label;
  }
  // Blank cells where the program writes: the pause animation and the
  // cycling texts.
  const auto title = load_picture("title");
  EXPECT_EQ(row_text(title, 19, 1, 80), std::string(80, ' '));
  const auto closing = load_picture("closing");
  EXPECT_EQ(row_text(closing, 22, 25, 80), std::string(56, ' '));
}

TEST(PackedPictures, PackerRoundTripsEveryCodeAndAttribute) {
  // Every character code with every attribute, runs of every length up to
  // past the 256 limit, blanks among them.
  std::vector<uint8_t> picture(ScreenBytes);
  for (size_t cell = 0; cell < screenpack::ScreenCells; ++cell) {
    // Both stretches are 300 cells, more than the 256 one count byte can express, so neither fits
    // in a single run. Character 05h is also a colour code when it stands alone, so it survives
    // only when written by a run.
    bool in_run = cell >= 1000 && cell < 1300;
    bool blanks = cell >= 1500 && cell < 1800;
    // 7 is odd, so 256 cells in a row pass through all 256 codes, and neighbours always differ.
    picture[2 * cell] = in_run ? 0x05 : blanks ? 0x20 : static_cast<uint8_t>(cell * 7);
    // Adding cell / 256 shifts the pairing from block to block: character 0 has attribute 0 in
    // cell 0 and attribute 1 in cell 256.
    picture[2 * cell + 1] = in_run || blanks ? 0x9C : static_cast<uint8_t>(cell * 13 + cell / 256);
  }
  const std::vector<uint8_t> packed = screenpack::PackScreen(picture.data(), screenpack::ScreenCells);
  std::vector<uint8_t> cells(ScreenBytes, 0x55);
  appgen::DecodeToCells(packed.data(), packed.size(), cells.data(), cells.size());
  EXPECT_EQ(cells, picture);
}

TEST(ScreenSource, RefusesBrokenSources) {
  const char* cases[] = {
      "no sections at all\n",
      "[text]\nonly one line\n",
      "[text]\n" "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n" "[colours]\n"
      "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n" "[legend]\nab\n",
      "[text]\n\xE2\x82\xAC\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n" "[colours]\n"
      "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n",  // the euro sign is not CP437
  };
  for (const char* text : cases) {
    screenpack::ScreenCellsBytes cells;
    std::string error;
    EXPECT_FALSE(screenpack::ParseScreenSource(text, cells, error)) << text;
    // A refusal must also say why, so a false result with an empty message fails too.
    EXPECT_FALSE(error.empty());
  }
}

TEST(ScreenSource, Cp437MapsBothWays) {
  for (int code = 0; code < 256; ++code) {
    // Coming back to the same code for all 256 also shows that no two codes share a character.
    EXPECT_EQ(screenpack::UnicodeToCp437(screenpack::Cp437ToUnicode(static_cast<uint8_t>(code))), code);
  }
  // A table with two entries swapped would still pass the round trip; these two known characters
  // tie it to the real code page.
  EXPECT_EQ(screenpack::UnicodeToCp437(U'█'), 0xDB);
  EXPECT_EQ(screenpack::UnicodeToCp437(U'─'), 0xC4);
}

// Starts each test with a known palette in the fake and already saved by the unit. The separate
// copy in original lets the tests judge SavedPalette as well as the DAC.
class Fades : public ::testing::Test {
 protected:
  void SetUp() override {
    fakevga::Reset();
    for (int i = 0; i < 256; ++i) {
      // Components stay within the DAC's 0 to 63: entry 70 is (6, 30, 63). Entry 0 is (0, 0, 63)
      // and not black, so a fade that touched it would be noticed.
      fakevga::dac[i][0] = static_cast<uint8_t>(i % 64);
      fakevga::dac[i][1] = static_cast<uint8_t>((i * 5) % 64);
      fakevga::dac[i][2] = 63;
    }
    std::memcpy(original, fakevga::dac, sizeof original);
    appgen::SavePalette();
  }
  uint8_t original[256][3];
};

TEST_F(Fades, SaveReadsTheWholePalette) {
  EXPECT_EQ(std::memcmp(appgen::SavedPalette, original, sizeof original), 0);
}

TEST_F(Fades, FadeOutBlacksAllButEntryZeroIn64Retraces) {
  appgen::FadeOut();
  // The fake counts retrace starts, so a step that did not wait for its own retrace would lower
  // this number.
  EXPECT_EQ(fakevga::retraces, 64);
  EXPECT_EQ(std::memcmp(fakevga::dac[0], original[0], 3), 0);
  for (int i = 1; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(fakevga::dac[i][c], 0) << i;
  }
}

TEST_F(Fades, FadeInRestoresTheSavedPalette) {
  appgen::FadeOut();
  appgen::FadeIn();
  // The count is cleared only by Reset, so it holds the 64 of the fade out and 64 more.
  EXPECT_EQ(fakevga::retraces, 128);
  EXPECT_EQ(std::memcmp(fakevga::dac, original, sizeof original), 0);
}

// Every component is already at its saved value, so this catches a fade that keeps adding after
// reaching the target.
TEST_F(Fades, FadeInWithoutFadeOutChangesNothing) {
  appgen::FadeIn();
  EXPECT_EQ(std::memcmp(fakevga::dac, original, sizeof original), 0);
}

TEST_F(Fades, FadeInBringsUpEvenly) {
  // From black, after the fade every entry is back: each component rose by
  // one a step, so none overshot and none is short.
  for (int i = 0; i < 256; ++i) std::memset(fakevga::dac[i], 0, 3);
  appgen::FadeIn();
  EXPECT_EQ(std::memcmp(fakevga::dac, original, sizeof original), 0);
}

TEST(Retrace, ReturnsAtTheStartOfARetrace) {
  fakevga::Reset();
  appgen::WaitForRetrace();
  // The fake's fourth poll opens the first retrace and the ninth opens the second; the fifth still
  // falls in the first and adds nothing to the count.
  EXPECT_EQ(fakevga::retraces, 1);
  appgen::WaitForRetrace();  // called during the retrace: waits for the next
  EXPECT_EQ(fakevga::retraces, 2);
}

}  // namespace
