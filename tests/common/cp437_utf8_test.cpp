// The shared character table and UTF-8 reading: every CP437 code has exactly
// one Unicode character, the box and block characters of the artwork map to
// their codes, and malformed UTF-8 is refused.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/cp437.h"
#include "common/utf8.h"

namespace {

// Checks the character table in both directions and the UTF-8 reader and writer against fixed
// values. The table tests look up characters with FromUnicode, turn the codes back with ToUnicode,
// then sweep a whole Unicode range for duplicates. The UTF-8 tests walk one string with a moving
// offset, rebuild it with Append, and feed Decode broken sequences.
TEST(Cp437, KnownCharacters) {
  struct Case {
    char32_t unicode;
    int code;
  };
  const Case cases[] = {{U'A', 'A'},    {U'~', '~'},    {0x2591, 176}, {0x2588, 219}, {0x2580, 223},
                        {0x2584, 220},  {0x2554, 201},  {0x2550, 205}, {0x2557, 187}, {0x2551, 186},
                        {0x255A, 200},  {0x255D, 188},  {0x25A0, 254}, {0x00B7, 250}, {0x2219, 249},
                        {0x00A0, 255},  {0x263A, 1},    {0x25BC, 31},  {0x2302, 127}, {0x00C7, 128},
                        {0x1F600, -1},  {0x0100, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(cp437::FromUnicode(c.unicode), c.code) << std::hex << int(c.unicode);
    if (c.code >= 0) {
      EXPECT_EQ(cp437::ToUnicode(static_cast<uint8_t>(c.code)), c.unicode) << c.code;
    }
  }
}

TEST(Cp437, CodesAreDistinct) {
  // Decode every code's character back: 255 distinct characters for 1..255.
  std::set<int> codes;
  // The sweep stops at 0x2700, so a size of 255 also shows that codes 1 to 255 all have their
  // character below it. Code 0 and the -1 of unmapped characters are left out.
  for (char32_t u = 1; u < 0x2700; ++u) {
    const int code = cp437::FromUnicode(u);
    if (code > 0) {
      EXPECT_TRUE(codes.insert(code).second) << "code " << code << " twice";
    }
  }
  EXPECT_EQ(codes.size(), 255u);
}

TEST(Utf8, MultiByteCharacters) {
  // Sequences of 1, 3, 2 and 4 bytes. E2 96 88 carries the bits 2, 16h and 08h, giving 2000h +
  // 580h + 8 = 2588h.
  const std::string text = "a\xE2\x96\x88\xC2\xB7\xF0\x9F\x98\x80";
  size_t at = 0;
  EXPECT_EQ(utf8::DecodeAt(text, at), U'a');
  EXPECT_EQ(utf8::DecodeAt(text, at), char32_t{0x2588});
  EXPECT_EQ(utf8::DecodeAt(text, at), char32_t{0x00B7});
  EXPECT_EQ(utf8::DecodeAt(text, at), char32_t{0x1F600});
  // DecodeAt moves the offset past each character, so four calls end at 1 + 3 + 2 + 4 = 10.
  EXPECT_EQ(at, text.size());
  std::string again;
  for (char32_t c : {U'a', char32_t{0x2588}, char32_t{0x00B7}, char32_t{0x1F600}}) utf8::Append(again, c);
  EXPECT_EQ(again, text);
}

TEST(Utf8, MalformedSequencesAreRefused) {
  // In order: an overlong '/', a sequence cut short, the surrogate D800h, 110000h (one past the
  // last code point), a lone continuation byte, and a byte UTF-8 never uses.
  const char* bad[] = {"\xC0\xAF", "\xE2\x96", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xFF"};
  for (const char* text : bad) {
    std::u32string out;
    EXPECT_FALSE(utf8::Decode(text, out)) << text;
  }
  std::u32string out;
  EXPECT_TRUE(utf8::Decode("\xE2\x96\x88x", out));
  EXPECT_EQ(out, (std::u32string{0x2588, U'x'}));
}

}  // namespace
