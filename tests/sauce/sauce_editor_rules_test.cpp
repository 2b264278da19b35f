// The SAUCE form's rules: what a typed text stores in each field, the
// whole-number syntax, the new-record defaults and the help panel rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sauce/sauce_editor.h"

namespace {

// Clears the whole record, so its text fields start as NUL characters rather than spaces. The
// empty Author check below relies on this when it expects 20 NULs.
SauceRecord blank_record() {
  SauceRecord r;
  std::memset(&r, 0, sizeof r);
  return r;
}

struct NumberCase {
  const char* text;
  bool whole;
  int32_t value;
};

// Leading blanks, one sign and either decimal digits or "$" with hex digits are accepted, but the
// text must end with the last digit, so "12 " is refused. Hex may fill all 32 bits, which makes
// "$FFFFFFFF" read as -1, while decimal 2147483648 is already out of range.
TEST(WholeNumber, SyntaxAndRange) {
  const NumberCase cases[] = {
      {"80", true, 80},         {"  +12", true, 12},          {"-1", true, -1},
      {"$50", true, 80},        {"$ff", true, 255},           {"-$10", true, -16},
      {"$FFFFFFFF", true, -1},  {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0}, {"$100000000", false, 0},     {"1x", false, 0},
      {"x1", false, 0},         {"", false, 0},               {"-", false, 0},
      {"$", false, 0},          {"12 ", false, 0},            {"1.5", false, 0},
  };
  for (const NumberCase& c : cases) {
    int32_t value = 0;
    EXPECT_EQ(ParseWholeNumber(c.text, value), c.whole) << c.text;
    // The value is compared only for accepted texts; what a refused text leaves in it is not fixed
    // by this test.
    if (c.whole) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

struct StoreCase {
  SauceField field;
  const char* text;
  int expected;  // the field's value after the input
};

// Widens any numeric field to int so one table can check them all. The default branch answers for
// TInfo4, so a text field passed here would silently read TInfo4.
int field_number(const SauceRecord& r, SauceField f) {
  switch (f) {
    case SauceField::DataType: return r.DataType;
    case SauceField::FileType: return r.FileType;
    case SauceField::TInfo1: return r.TInfo1;
    case SauceField::TInfo2: return r.TInfo2;
    case SauceField::TInfo3: return r.TInfo3;
    default: return r.TInfo4;
  }
}

// Numbers keep only the bits their field holds: 300 - 256 = 44 in a byte, 65615 - 65536 = 79 in a
// word. Bad text depends on the field: DataType and FileType keep their old value when the text
// does not begin with a digit, so "-1" leaves 7, while TInfo2 takes "-1" as 65535 and TInfo3 turns
// "abc" into 0.
TEST(StoreFieldInput, NumbersWrapAndBadTextGivesZero) {
  const StoreCase cases[] = {
      {SauceField::DataType, "300", 44},    {SauceField::DataType, "x1", 7},
      {SauceField::DataType, "1x", 0},      {SauceField::DataType, "$5", 7},  // no leading digit
      {SauceField::FileType, "257", 1},     {SauceField::FileType, "-1", 7},
      {SauceField::TInfo1, "65615", 79},    {SauceField::TInfo1, "$50", 80},
      {SauceField::TInfo2, "-1", 65535},    {SauceField::TInfo3, "abc", 0},
      {SauceField::TInfo4, " +25", 25},
  };
  for (const StoreCase& c : cases) {
    SauceRecord r = blank_record();
    // The seed 7 is no case's converted result, so an expected 7 can only mean that the input left
    // the field alone.
    r.DataType = r.FileType = 7;
    r.TInfo1 = r.TInfo2 = r.TInfo3 = r.TInfo4 = 7;
    StoreFieldInput(r, c.field, c.text);
    EXPECT_EQ(field_number(r, c.field), c.expected) << c.text;
  }
}

TEST(StoreFieldInput, TextsArePaddedWithSpacesAndTheDateGetsItsCentury) {
  SauceRecord r = blank_record();
  StoreFieldInput(r, SauceField::Title, "Harbour");
  // The field is 35 wide: 7 letters and 28 spaces, with no terminating NUL.
  EXPECT_EQ(std::string(r.Title, 35), "Harbour" + std::string(28, ' '));
  // Five characters more than Group holds; the surplus is dropped.
  StoreFieldInput(r, SauceField::Group, std::string(25, 'g'));
  EXPECT_EQ(std::string(r.Group, 20), std::string(20, 'g'));
  StoreFieldInput(r, SauceField::Date, "96/04/09");
  EXPECT_EQ(std::string(r.Date, 8), "19960409");
  StoreFieldInput(r, SauceField::Author, "");  // an empty answer changes nothing
  EXPECT_EQ(std::string(r.Author, 20), std::string(20, '\0'));
}

TEST(NewSauceRecord, DefaultsOfAFileWithoutARecord) {
  // The date has three different parts, so swapping any two of them would show in the encoded
  // bytes.
  pc::DosDate christmas;
  christmas.year = 1996;
  christmas.month = 12;
  christmas.day = 25;
  const SauceRecord r = NewSauceRecord(4242, christmas);
  uint8_t bytes[SauceRecordSize];
  EncodeSauce(r, bytes);
  // The expected record starts as all zeros, so a default that sets any byte not listed below
  // fails the comparison.
  std::string expected(128, '\0');
  std::memcpy(expected.data(), "SAUCE00", 7);
  // Group starts at 62, after 7 bytes of id and version, 35 of title and 20 of author. The name
  // has 18 characters, so bytes 80 and 81 stay NUL instead of being padded with spaces.
  std::memcpy(expected.data() + 62, "TELLIQ PRODUCTIONS", 18);
  std::memcpy(expected.data() + 82, "00962512", 8);
  // 4242 is 0x1092, stored low byte first: 0x92 at 90 and 0x10 at 91. The two upper size bytes
  // remain zero.
  expected[90] = static_cast<char>(4242 & 0xFF);
  expected[91] = static_cast<char>(4242 >> 8);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 128), expected);
}

// Joins the rows with "|" and strips the bars at the end, so unused rows at the bottom vanish
// while a blank row in the middle shows as "||". A panel with only empty rows gives "".
std::string panel_text(const SauceHelpPanel& p) {
  std::string text;
  for (std::string_view row : p) text += std::string(row) + "|";
  while (!text.empty() && text.back() == '|') text.pop_back();
  return text;
}

// The same record is changed step by step, so each expectation depends on the assignments above
// it; moving a line changes which panel is asked for.
TEST(SauceHelp, PanelsFollowTheRecordsTypes) {
  SauceRecord r = blank_record();
  r.DataType = SauceCharacter;
  r.FileType = CharacterRip;
  EXPECT_EQ(panel_text(SauceHelpFor(SauceField::TInfo1, r)), "Tinfo1||Width (640)");
  EXPECT_EQ(panel_text(SauceHelpFor(SauceField::TInfo2, r)), "Tinfo2||Height (350)");
  r.FileType = CharacterAnsi;
  EXPECT_EQ(panel_text(SauceHelpFor(SauceField::TInfo2, r)), "Tinfo2||Number of Ansi|Screen lines");
  r.FileType = CharacterHtml;
  EXPECT_EQ(panel_text(SauceHelpFor(SauceField::TInfo1, r)), "Tinfo1||(Unused)");
  r.DataType = SauceGfx;
  EXPECT_EQ(panel_text(SauceHelpFor(SauceField::TInfo3, r)), "Tinfo3||Number of bits per|Pixel");
  EXPECT_EQ(SauceHelpFor(SauceField::FileType, r)[12], "9 : WPG");
  r.DataType = SauceSounds;
  EXPECT_EQ(SauceHelpFor(SauceField::FileType, r)[2], "0 : MOD    1 : 669");
  EXPECT_EQ(SauceHelpFor(SauceField::FileType, r)[13], "19: Sample16Stereo");
  r.DataType = SauceBinary;
  EXPECT_EQ(panel_text(SauceHelpFor(SauceField::TInfo3, r)),
            "Tinfo3||Default viewing Mode||0=80x25|1=80x25|2=80x50");
  // With this data type the file type panel is empty, yet the Date panel still has its text.
  r.DataType = 9;
  EXPECT_EQ(panel_text(SauceHelpFor(SauceField::FileType, r)), "");
  EXPECT_EQ(panel_text(SauceHelpFor(SauceField::Date, r)), "Date||(YY/DD/MM)");
  // Walks the fields by casting 0 to SauceFieldCount - 1, which needs the enumerators to be
  // numbered without gaps from 0. The width limit of 23 is checked only for the record as it
  // stands here, with DataType 9.
  for (int f = 0; f < SauceFieldCount; ++f)
    for (std::string_view row : SauceHelpFor(static_cast<SauceField>(f), r)) EXPECT_LE(row.size(), 23u);
}

}  // namespace
