// DecodeMegaNum and the command table's parameter positions.
#include <gtest/gtest.h>

#include <string>

#include "rip/meganum.h"
#include "rip/rip_command.h"

namespace {

// A bad character takes part as the digit -1 instead of making the whole number fail, so "a0" is
// -1 * 36 + 0 = -36, "aa" is -36 - 1 = -37 and " 1" is -36 + 1 = -35. Empty text decodes to 0.
TEST(MegaNum, DecodesBase36WithBadDigitsAsMinusOne) {
  struct Case {
    const char* text;
    // Needs 32 bits: four digits already reach 1679615.
    int32_t value;
  } cases[] = {
      {"", 0},
      {"0", 0},
      {"7", 7},           // one digit: "07"
      {"Z", 35},
      {"00", 0},
      {"10", 36},
      {"HH", 17 * 36 + 17},
      {"9P", 9 * 36 + 25},
      {"ZZ", 1295},
      {"0a", -1},         // lower case counts as -1
      {"a0", -36},
      {"aa", -37},
      {"a", -1},
      {"0!", -1},         // so does any other character
      {" 1", -35},
      {"ZZZZ", 36 * 36 * 36 * 36 - 1},
      {"1000", 36 * 36 * 36},
      {"ZZZZZ", 60466175},
      {"00ZZ", 1295},
  };
  // The quotes in the message keep the empty text and a leading space visible.
  for (const Case& c : cases) EXPECT_EQ(DecodeMegaNum(c.text), c.value) << '"' << c.text << '"';
}

// A value wider than 16 bits wraps to its low word, read as signed; it is not clamped.
TEST(MegaNum, LowWordIsASignedCoordinate) {
  EXPECT_EQ(LowWord(DecodeMegaNum("0a")), -1);
  // 1679615 is 0x19A0FF; its low word 0xA0FF is 41215, which reads as -24321 in 16 signed bits.
  EXPECT_EQ(LowWord(DecodeMegaNum("ZZZZ")), static_cast<int16_t>((36 * 36 * 36 * 36 - 1) & 0xFFFF));
  EXPECT_EQ(LowWord(65535), -1);
  EXPECT_EQ(LowWord(1295), 1295);
}

// Joins the first ValueCount values with single spaces, so one text comparison checks their
// number, order and contents at once. A command without parameters gives empty text.
std::string values(const RipCall& call) {
  std::string text;
  for (int i = 0; i < call.ValueCount; ++i) text += (i ? " " : "") + std::to_string(call.Value[i]);
  return text;
}

TEST(RipCommandTable, EveryCommandDecodesItsParametersInOrder) {
  struct Case {
    const char* command;
    // Letters and operations do not pair one to one: O and V share EllipticalArc, while "c5" is
    // ColourAgain and a bare "c" is Colour with value 0.
    RipOperation operation;
    // Digits the table skips must not show up here, such as the ZZ before the icon's file name or
    // before the last parameter of 1G.
    const char* values;
    // What follows the fixed parameters where the command takes more: for polygons the vertex
    // digits, still undecoded, after the count. Surplus digits elsewhere are not reported, as with
    // the final 0A of "s".
    const char* tail;
  } cases[] = {
      {"L0000HH9P", RipOperation::Line, "0 0 629 349", ""},
      {"R01020304", RipOperation::Rectangle, "1 2 3 4", ""},
      {"B0A0AH8H8", RipOperation::Bar, "10 10 620 620", ""},
      {"C4N4N1E", RipOperation::Circle, "167 167 50", ""},
      {"A0102030405", RipOperation::Arc, "1 2 3 4 5", ""},
      {"I0102030405", RipOperation::PieSlice, "1 2 3 4 5", ""},
      {"O010203040506", RipOperation::EllipticalArc, "1 2 3 4 5 6", ""},
      {"V010203040506", RipOperation::EllipticalArc, "1 2 3 4 5 6", ""},
      {"o01020304", RipOperation::FilledEllipse, "1 2 3 4", ""},
      {"i010203040506", RipOperation::EllipticalPie, "1 2 3 4 5 6", ""},
      {"Z010203040506070809", RipOperation::Bezier, "1 2 3 4 5 6 7 8 9", ""},
      {"P0301020304", RipOperation::Polygon, "3", "01020304"},
      {"p03", RipOperation::FilledPolygon, "3", ""},
      {"l02AABB", RipOperation::Polyline, "2", "AABB"},
      {"F01020F", RipOperation::FloodFill, "1 2 15", ""},
      {"X0102", RipOperation::Pixel, "1 2", ""},
      {"c0F", RipOperation::Colour, "15", ""},
      {"c5", RipOperation::ColourAgain, "", ""},
      {"c", RipOperation::Colour, "0", ""},
      {"=01ZZZZ03", RipOperation::LineStyle, "1 1679615 3", ""},
      {"S0B0E", RipOperation::FillStyle, "11 14", ""},
      {"s0102030405060708090A", RipOperation::FillPattern, "1 2 3 4 5 6 7 8 9", ""},
      {"W01", RipOperation::WriteMode, "1", ""},
      {"a0F1R", RipOperation::PaletteEntry, "15 63", ""},
      {"Q000102030405060708090A0B0C0D0E0F", RipOperation::Palette,
       "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", ""},
      {"Y010204", RipOperation::TextStyle, "1 2 4", ""},
      {"@0102Hello, world", RipOperation::Text, "1 2", "Hello, world"},
      {"@0102", RipOperation::Text, "1 2", ""},
      {"v01020304", RipOperation::Viewport, "1 2 3 4", ""},
      {"E", RipOperation::ClearViewport, "", ""},
      {"*", RipOperation::Reset, "", ""},
      {"1C01020304", RipOperation::CopyToClipboard, "1 2 3 4", ""},
      {"1P010203", RipOperation::PasteClipboard, "1 2 3", ""},
      {"1I0102031ZZBUTTON.ICN", RipOperation::Icon, "1 2 3 1", "BUTTON.ICN"},
      {"1I0102031ZZ", RipOperation::Icon, "1 2 3 1", ""},
      {"1G0D0A0D0BZZ05", RipOperation::CopyRegion, "13 10 13 11 5", ""},
      // Other letters, other level-1 letters and other levels are ignored.
      {"K0102", RipOperation::Ignored, "", ""},
      {"1K0102", RipOperation::Ignored, "", ""},
      {"1", RipOperation::Ignored, "", ""},
      {"2C01020304", RipOperation::Ignored, "", ""},
      {"#", RipOperation::Ignored, "", ""},
  };
  for (const Case& c : cases) {
    const RipCall call = DecodeRipCommand(c.command);
    EXPECT_EQ(call.Operation, c.operation) << c.command;
    EXPECT_EQ(values(call), c.values) << c.command;
    EXPECT_EQ(call.Tail, c.tail) << c.command;
  }
}

// Short input does not lower ValueCount: a bare "L" still yields four zeros. A parameter cut short
// is decoded from the digits present, without padding on the right, so the lone 1 ending "L01021"
// is 1 and not 36.
TEST(RipCommandTable, ShortCommandsDecodeWhatIsThereAndZeroForTheRest) {
  struct Case {
    const char* command;
    const char* values;
  } cases[] = {
      {"L", "0 0 0 0"},
      {"L0102", "1 2 0 0"},
      {"L01021", "1 2 1 0"},   // a parameter cut short: its one digit
      {"L0102Z", "1 2 35 0"},
      {"=0112", "1 38 0"},     // two of four pattern digits
      {"C0a0a0a", "-1 -1 -1"},
  };
  for (const Case& c : cases) EXPECT_EQ(values(DecodeRipCommand(c.command)), c.values) << c.command;
  // The start position counts from 1 at the command character, so position 4 is the second 1. Four
  // digits are asked for but three remain, and "123" decodes as 1296 + 72 + 3 = 1371.
  EXPECT_EQ(RipParameter("=01123", 4, 4), 1 * 36 * 36 + 2 * 36 + 3);
}

}  // namespace
