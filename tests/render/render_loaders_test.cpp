// The renderer's loaders: XBin (plain, packed, fonts, palettes), ADF,
// TundraDraw's colour reduction, PCBoard and Avatar codes, BIN rows, and
// how a file is typed and its SAUCE trailer found.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "render/art_file.h"
#include "render/art_loaders.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A literal passed here becomes a std::string first and so ends at its first zero byte; data with
// zeros has to be given as a byte list.
Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Eleven bytes, sizes low byte first: width 321 becomes 41h 01h. The values go in unchecked, so
// the tests can also make headers a loader must refuse.
Bytes xbin_header(int width, int height, int font_height, uint8_t flags) {
  return {'X', 'B', 'I', 'N', 0x1A, static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
          static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(font_height), flags};
}

// Takes the first byte of each cell, the character; the second is the attribute. The result has
// one byte per column, and cells holding zero stay in it as zero bytes.
std::string cells_text(const ArtPicture& p, int row) {
  std::string text;
  for (int c = 0; c < p.Columns; ++c) text += static_cast<char>(p.Cell(row, c)[0]);
  return text;
}

// Works for loaders called with just data, size, picture and error; LoadBin and LoadAnsi also need
// a width and are called directly. The check isn't fatal, so the picture is returned even after a
// wrong result.
template <typename Loader>
ArtPicture load(Loader loader, const Bytes& data, bool expect_ok = true) {
  ArtPicture picture;
  std::string error;
  EXPECT_EQ(loader(data.data(), data.size(), picture, error), expect_ok) << error;
  return picture;
}

TEST(XBinLoader, PackedRunsOfEveryKindGiveThePlainCells) {
  // 8 x 2 cells: "ABCDEFGH" in attribute 1Fh, then "XXXX" in 4 attributes
  // and "1234" all in attribute 4Eh.
  Bytes plain = xbin_header(8, 2, 16, 0);
  const char* first = "ABCDEFGH";
  for (int i = 0; i < 8; ++i) plain.insert(plain.end(), {static_cast<uint8_t>(first[i]), 0x1F});
  for (uint8_t a : {0x01, 0x02, 0x03, 0x04}) plain.insert(plain.end(), {'X', a});
  for (char c : std::string("1234")) plain.insert(plain.end(), {static_cast<uint8_t>(c), 0x4E});

  Bytes packed = xbin_header(8, 2, 16, 4);
  packed.insert(packed.end(), {0x40 | 1, 'A', 0x1F, 0x1F});  // character run: A A? no: one char, 2 attributes
  packed.resize(packed.size() - 4);
  // The top two bits of a run's first byte give its kind and the low six its length less one: 0x80
  // | 5 is one attribute followed by six characters. Runs of 2 + 6 fill the first row and 4 + 4
  // the second, so none crosses a row end.
  packed.insert(packed.end(), {0x00 | 1, 'A', 0x1F, 'B', 0x1F});          // 2 plain cells
  packed.insert(packed.end(), {0x80 | 5, 0x1F, 'C', 'D', 'E', 'F', 'G', 'H'});  // attribute run of 6
  packed.insert(packed.end(), {0x40 | 3, 'X', 0x01, 0x02, 0x03, 0x04});    // character run of 4
  packed.insert(packed.end(), {0x80 | 3, 0x4E, '1', '2', '3', '4'});       // attribute run of 4

  const ArtPicture a = load(LoadXBin, plain);
  const ArtPicture b = load(LoadXBin, packed);
  ASSERT_EQ(a.Rows, 2);
  EXPECT_EQ(cells_text(a, 0), "ABCDEFGH");
  // Compares characters and attributes at once. The check of the plain text before it rules out
  // two pictures that are equal but both wrong.
  EXPECT_EQ(a.Cells, b.Cells);

  Bytes both = xbin_header(8, 1, 16, 4);
  // Three bytes stand for the whole row: the character and the attribute are each given once.
  both.insert(both.end(), {0xC0 | 7, 0xDB, 0x2A});  // both repeat: 8 cells
  const ArtPicture c = load(LoadXBin, both);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(c.Cell(0, i)[0], 0xDB);
    EXPECT_EQ(c.Cell(0, i)[1], 0x2A);
  }
}

TEST(XBinLoader, PaletteFontAndFlags) {
  // The bits ask for a palette, a font, bright backgrounds and 512 glyphs, without packing, so the
  // cells at the end are plain pairs.
  Bytes data = xbin_header(2, 1, 8, 1 | 2 | 8 | 16);
  // Each byte carries its own index below the two set high bits. Entry 15's blue is byte 15 * 3 +
  // 2 = 47, stored as EFh, and must load as 47.
  for (int i = 0; i < 48; ++i) data.push_back(static_cast<uint8_t>(i | 0xC0));  // high bits dropped
  for (int i = 0; i < 512 * 8; ++i) data.push_back(static_cast<uint8_t>(i));
  data.insert(data.end(), {'a', 7, 'b', 8});
  const ArtPicture p = load(LoadXBin, data);
  EXPECT_TRUE(p.HasPalette);
  EXPECT_EQ(p.Palette[15][2], 47);
  EXPECT_EQ(p.FontHeight, 8);
  EXPECT_EQ(p.FontGlyphs, 512);
  EXPECT_EQ(p.Font.size(), 512u * 8);
  EXPECT_TRUE(p.IceKnown && p.Ice);
  // Finding 'b' here shows that the loader stepped over exactly 48 palette bytes and 512 * 8 =
  // 4096 font bytes.
  EXPECT_EQ(p.Cell(0, 1)[0], 'b');
}

TEST(XBinLoader, DamagedFiles) {
  struct Case {
    const char* name;
    Bytes data;
    bool ok;
    int rows;
  };
  // Room for 12 cells is declared, but only one whole cell and half of another follow.
  Bytes short_cells = xbin_header(4, 3, 16, 0);
  short_cells.insert(short_cells.end(), {'A', 7, 'B'});  // cut inside the first row
  Bytes cut_run = xbin_header(4, 1, 16, 4);
  cut_run.insert(cut_run.end(), {0x00 | 3, 'A', 7});  // a plain run of 4 with one cell
  // A damaged header, palette or font makes the load fail, while missing cells don't: the picture
  // keeps its declared height. A width of 321 is one past the limit, and a height over the limit
  // is cut to MaxPictureRows instead of refused.
  const Case cases[] = {
      {"no header", bytes_of("XBI"), false, 0},
      {"wrong id", bytes_of("XBINx\x04\x00\x01\x00\x10\x00"), false, 0},
      {"width 0", xbin_header(0, 1, 16, 0), false, 0},
      {"width 321", xbin_header(321, 1, 16, 0), false, 0},
      {"palette cut", [] { Bytes d = xbin_header(1, 1, 16, 1); d.resize(d.size() + 20); return d; }(), false, 0},
      {"font cut", [] { Bytes d = xbin_header(1, 1, 16, 2); d.resize(d.size() + 100); return d; }(), false, 0},
      {"font height 0", [] { Bytes d = xbin_header(1, 1, 0, 2); d.resize(d.size() + 4096); return d; }(), false, 0},
      {"cells cut short", short_cells, true, 3},
      {"run cut short", cut_run, true, 1},
      {"height 65535", xbin_header(1, 65535, 16, 0), true, MaxPictureRows},
  };
  for (const Case& c : cases) {
    ArtPicture p;
    std::string error;
    EXPECT_EQ(LoadXBin(c.data.data(), c.data.size(), p, error), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(p.Rows, c.rows) << c.name;
      // The cell array has its full size even when the file ends early: the 4 x 3 picture holds 24
      // bytes although only 3 came from the file.
      EXPECT_EQ(p.Cells.size(), static_cast<size_t>(p.Rows) * p.Columns * 2) << c.name;
    } else {
      // A refusal has to come with a message.
      EXPECT_FALSE(error.empty()) << c.name;
    }
  }
  const ArtPicture cut = load(LoadXBin, short_cells);
  EXPECT_EQ(cut.Cell(0, 0)[0], 'A');
  EXPECT_EQ(cut.Cell(0, 1)[0], ' ');  // the half cell is dropped, the rest blank
}

TEST(AdfLoader, TheSixteenColoursComeFromTheEgaPicks) {
  // One version byte, 64 palette entries of 3 bytes and a font of 256 glyphs with 16 rows: the
  // cells start at byte 4289.
  Bytes data(1 + 192 + 4096, 0);
  data[0] = 1;
  // With red set to the entry's own number, the loaded palette shows which of the 64 entries each
  // colour was taken from.
  for (int entry = 0; entry < 64; ++entry) data[1 + entry * 3] = static_cast<uint8_t>(entry);  // red = entry
  data.insert(data.end(), {'H', 0x1E, 'I', 0x9F, 'X'});  // an odd byte at the end is dropped
  const ArtPicture p = load(LoadAdf, data);
  // Colour 6 comes from entry 20 and colours 8 to 15 from entries 56 to 63; the others keep their
  // own number.
  const int expected[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p.Palette[i][0], expected[i]) << i;
  EXPECT_EQ(p.Columns, 80);
  // The format has a fixed width of 80, so two cells make one row, and the rest of it is blank.
  EXPECT_EQ(p.Rows, 1);
  EXPECT_EQ(p.FontHeight, 16);
  EXPECT_TRUE(p.Ice);
  EXPECT_EQ(p.Cell(0, 1)[1], 0x9F);
  EXPECT_EQ(p.Cell(0, 2)[0], ' ');
  load(LoadAdf, Bytes(1 + 192 + 100, 0), false);
}

// Puts the nine signature bytes in front of the commands; an empty body gives a file with a
// signature and no picture data.
Bytes tundra(std::initializer_list<uint8_t> body) {
  Bytes data = {0x18, 'T', 'U', 'N', 'D', 'R', 'A', '2', '4'};
  data.insert(data.end(), body);
  return data;
}

TEST(TundraLoader, ColoursBecomeAPaletteOfTheFirstSixteen) {
  Bytes data = tundra({});
  // 17 foregrounds: 16 different reds (multiples of 16), then a red of 0x41
  // which takes the nearest entry (0x40).
  for (int i = 0; i < 16; ++i) data.insert(data.end(), {2, 'A', 0, static_cast<uint8_t>(i * 16), 0, 0});
  data.insert(data.end(), {2, 'B', 0, 0x41, 0, 0});
  const ArtPicture p = load(LoadTundra, data);
  ASSERT_TRUE(p.HasPalette);
  // The background (black) entered first, with the first character.
  EXPECT_EQ(p.Palette[0][0], 0);
  EXPECT_EQ(p.Cell(0, 0)[1], 0x00);  // red 0 is black: the same entry
  // The 8-bit colours are stored with 6 bits, so red 16 becomes 4.
  EXPECT_EQ(p.Palette[1][0], 16 >> 2);
  // Black and the 15 other reds fill the sixteen entries exactly, so this cell uses the last one
  // and the 'B' after it can't add its own.
  EXPECT_EQ(p.Cell(0, 15)[1] & 0x0F, 15);
  EXPECT_EQ(p.Cell(0, 16)[0], 'B');
  EXPECT_EQ(p.Cell(0, 16)[1] & 0x0F, 4);  // 0x40 is entry 4
}

TEST(TundraLoader, PositionsAndCutCommands) {
  // Command 1 moves to row 2, column 5, each given as four bytes, high byte first. The bare 'Z' is
  // drawn there in the current colours, and command 6 then draws 'Q' with both colours. Counting
  // from 0, row 2 makes the picture three rows high.
  const ArtPicture p = load(LoadTundra, tundra({1, 0, 0, 0, 2, 0, 0, 0, 5, 'Z', 6, 'Q', 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
  ASSERT_EQ(p.Rows, 3);
  EXPECT_EQ(p.Cell(2, 5)[0], 'Z');
  EXPECT_EQ(p.Cell(2, 6)[0], 'Q');
  load(LoadTundra, tundra({2, 'A', 0, 0}));  // cut inside a colour: stops, no error
  // Without the leading 18h the name alone isn't a signature, so the file is refused.
  load(LoadTundra, bytes_of("TUNDRA24"), false);
}

TEST(PcBoardLoader, ColourCodesClearAndPosition) {
  // The clear code removes "junk", so the picture starts at "Hi". The second colour code is in
  // lower case and has to work too.
  const ArtPicture p = load(LoadPcBoard, bytes_of("junk@CLS@@X1FHi@x4eyo@XZZ!@POS:10@P\r\nnext"));
  ASSERT_EQ(p.Rows, 2);
  EXPECT_EQ(p.Cell(0, 0)[0], 'H');
  EXPECT_EQ(p.Cell(0, 0)[1], 0x1F);
  EXPECT_EQ(p.Cell(0, 2)[1], 0x4E);
  // Z is not a hex digit, so the characters stay in the picture and take up columns.
  EXPECT_EQ(cells_text(p, 0).substr(2, 6), "yo@XZZ");  // not a colour code: text
  // @POS counts columns from 1, so 10 is index 9.
  EXPECT_EQ(p.Cell(0, 9)[0], 'P');
  EXPECT_EQ(cells_text(p, 1).substr(0, 4), "next");
}

TEST(AvatarLoader, RepeatsAttributesAndCursorCodes) {
  // The pieces are joined with + because a hex escape takes every hex digit after it: "\x9f" and
  // "C" in one literal would be read as a single number. The 'x' in front has to vanish with the
  // ^L.
  const ArtPicture p = load(LoadAvatar, bytes_of(std::string("x\x0c") + "ab\x19-\x05" + "\x16\x01\x9f" + "C" +
                                               "\x16\x02" + "D" + "\x16\x08\x03\x02" + "E" + "\x16\x05\x16\x05" + "F" +
                                               "\x16\x03" + "G" + "\x16\x07"));
  // The repeat code takes a character and a count, here five dashes, which puts 'C' at column 7.
  EXPECT_EQ(cells_text(p, 0).substr(0, 8), "ab-----C");
  EXPECT_EQ(p.Cell(0, 0)[1], 3);         // ^L: attribute 3
  EXPECT_EQ(p.Cell(0, 7)[1], 0x1F);      // blink bit dropped
  EXPECT_EQ(p.Cell(0, 8)[1], 0x9F);      // ^V^B
  EXPECT_EQ(p.Cell(2, 1)[0], 'E');       // row 3, column 2
  // After 'E' the cursor stands at column 2, and two steps left bring it to column 0.
  EXPECT_EQ(p.Cell(2, 0)[0], 'F');       // two left
  // Drawing 'F' moved the cursor on to column 1, so one row up is row 1, column 1.
  EXPECT_EQ(p.Cell(1, 1)[0], 'G');       // up one
  EXPECT_EQ(p.Cell(1, 2)[1], 0x9F);      // ^V^G: blanks in the attribute
  load(LoadAvatar, bytes_of("\x19"));    // cut short: no crash
  load(LoadAvatar, bytes_of("\x16\x08\x01"));
}

TEST(BinLoader, RowsAndAnIncompleteLastRow) {
  Bytes data;
  // Five cells at width 2 make rows of 2, 2 and 1; the last row is filled up with a blank.
  for (int i = 0; i < 5; ++i) data.insert(data.end(), {static_cast<uint8_t>('a' + i), static_cast<uint8_t>(i)});
  data.push_back('!');  // half a cell
  ArtPicture p;
  std::string error;
  ASSERT_TRUE(LoadBin(data.data(), data.size(), 2, p, error));
  EXPECT_EQ(p.Rows, 3);
  EXPECT_EQ(p.Cell(2, 0)[0], 'e');
  EXPECT_EQ(p.Cell(2, 1)[0], ' ');
  // Widths run from 1 to 320, so one value just past each end is tried.
  EXPECT_FALSE(LoadBin(data.data(), data.size(), 321, p, error));
  EXPECT_FALSE(LoadBin(data.data(), data.size(), 0, p, error));
}

TEST(AnsiLoader, TallerThanTheScrollbackAndEndingAtTheLastRowWritten) {
  std::string text;
  for (int i = 0; i < 600; ++i) text += "line " + std::to_string(i) + "\r\n";
  // The 1Ah ends the text, so nothing after it may reach the picture.
  text += "\x1a" "SAUCE junk that is never drawn";
  ArtPicture p;
  std::string error;
  ASSERT_TRUE(LoadAnsi(reinterpret_cast<const uint8_t*>(text.data()), text.size(), 80, false, p, error));
  // The last CR LF leaves the cursor on a 601st row, but nothing is written there, so it isn't
  // counted.
  EXPECT_EQ(p.Rows, 600);
  EXPECT_EQ(cells_text(p, 599).substr(0, 8), "line 599");
}

// Pictures loaded one after another, wide and narrow, tall and short, with
// erases between: each holds only its own cells, whatever came before.
TEST(AnsiLoader, EachPictureStartsBlankAfterAnother) {
  struct Step {
    std::string text;
    int width;
    int rows;           // expected
    std::string first;  // the first row's text, expected
  };
  // The order matters, since each step could pick up what the one before left behind. Moving down
  // 300 from the first row makes 301 rows, and 200 letters fill a 200 column row exactly. In the
  // fifth step the erase has to undo the height as well: "gone" stood on row 21, yet one row is
  // expected.
  const Step steps[] = {
      {"\x1b[300Btall\x1b[1;1Htop", 80, 301, "top"},
      {"short", 80, 1, "short"},
      {std::string(200, 'w') + "\x1b[40;1Hdeep", 200, 40, std::string(200, 'w')},
      {"\x1b[2Jafter an erase", 80, 1, "after an erase"},
      {"\x1b[20Bgone\x1b[2Jkept", 120, 1, "kept"},
      {"narrow", 80, 1, "narrow"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.first);
    ArtPicture p;
    std::string error;
    ASSERT_TRUE(LoadAnsi(reinterpret_cast<const uint8_t*>(step.text.data()), step.text.size(), step.width, false, p,
                         error));
    EXPECT_EQ(p.Rows, step.rows);
    std::string first = cells_text(p, 0);
    // Cells never written hold zero, not a space, so trailing zeros are trimmed before comparing.
    // For a row of nothing but zeros the search gives npos, and npos + 1 is 0, which erases the
    // whole string.
    first.erase(first.find_last_not_of(std::string(1, '\0')) + 1);
    EXPECT_EQ(first, step.first);
    // Checks only the rows between the first and the last, as the last may hold text of its own:
    // for the 301 row picture these are rows 1 to 299.
    for (int row = 1; row + 1 < p.Rows; ++row) {
      const std::string text = cells_text(p, row);
      EXPECT_EQ(text, std::string(text.size(), '\0')) << "row " << row;
    }
  }
}

// The trailer has to be found first, because typing the file lets the SAUCE record decide before
// the signature and the name.
ArtFile typed(const std::string& name, Bytes bytes) {
  ArtFile file;
  file.Bytes = std::move(bytes);
  FindSauceTrailer(file);
  TypeArtFile(file, name);
  return file;
}

// Builds content, end mark, optional comment block and record in file order. With 4 bytes of
// content and 2 comments that is 4 + 1 + 133 + 128 = 266 bytes.
Bytes with_sauce(Bytes content, uint8_t data_type, uint8_t file_type, uint8_t comments = 0) {
  content.push_back(0x1A);
  if (comments) {
    const std::string block = "COMNT" + std::string(64 * comments, 'c');
    content.insert(content.end(), block.begin(), block.end());
  }
  uint8_t record[SauceRecordSize] = {};
  std::memcpy(record, "SAUCE00", 7);
  record[94] = data_type;
  record[95] = file_type;
  record[104] = comments;
  content.insert(content.end(), record, record + SauceRecordSize);
  return content;
}

TEST(ArtFileTyping, RecordFirstThenSignatureThenExtension) {
  struct Case {
    const char* name;
    Bytes bytes;
    ArtFormat format;
  };
  // Most names and contents disagree on purpose: a record beats the extension, and so does a
  // signature, as in pic.ans. With neither, the extension decides in any mix of cases; a name
  // without one counts as ANSI, while .gif and .mod are unknown.
  const Case cases[] = {
      {"a.ans", with_sauce(bytes_of("x"), 1, 3), ArtFormat::Rip},   // the record wins
      {"a.rip", with_sauce(bytes_of("x"), 5, 40), ArtFormat::Bin},
      {"a.bin", with_sauce(bytes_of("x"), 6, 0), ArtFormat::XBin},
      {"a.pcb", with_sauce(bytes_of("x"), 1, 5), ArtFormat::Avatar},
      {"pic", xbin_header(1, 1, 16, 0), ArtFormat::XBin},
      {"pic.ans", tundra({}), ArtFormat::Tundra},
      {"x/art.adf", bytes_of("1"), ArtFormat::Adf},
      {"ART.PCB", bytes_of("1"), ArtFormat::PcBoard},
      {"art.Avt", bytes_of("1"), ArtFormat::Avatar},
      {"art.tnd", bytes_of("1"), ArtFormat::Tundra},
      {"art.xb", bytes_of("1"), ArtFormat::XBin},
      {"art.idf", bytes_of("1"), ArtFormat::Idf},
      {"README", bytes_of("1"), ArtFormat::Ansi},
      {"pic.gif", bytes_of("1"), ArtFormat::Unknown},
      {"tune.mod", bytes_of("1"), ArtFormat::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(typed(c.name, c.bytes).Format, c.format) << c.name;
  // For data type 5 the record's file type is half the width, so 40 gives 80 columns.
  EXPECT_EQ(typed("a.rip", with_sauce(bytes_of("x"), 5, 40)).Columns, 80);
}

TEST(ArtFileTyping, ContentEndsBeforeTheEndMarkCommentsAndRecord) {
  EXPECT_EQ(typed("a.bin", with_sauce(bytes_of("abcd"), 5, 2, 2)).ContentSize, 4u);
  EXPECT_EQ(typed("a.bin", with_sauce(bytes_of("abcd"), 5, 2, 0)).ContentSize, 4u);
  // Comments = 255 without a comment block: only the record and the 1Ah go.
  Bytes no_block = with_sauce(bytes_of("abcd"), 5, 2);
  // Overwrites the count at offset 104 of the record. 255 comments would take 5 + 255 * 64 = 16325
  // bytes, far more than the 5 in front of the record, so the count can't be taken at its word.
  no_block[no_block.size() - SauceRecordSize + 104] = 255;
  EXPECT_EQ(typed("a.bin", no_block).ContentSize, 4u);
  // Without a record nothing is cut off, and the content is the whole file.
  EXPECT_EQ(typed("a.bin", bytes_of("abcd")).ContentSize, 4u);
}

}  // namespace
