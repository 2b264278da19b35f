// The patterns, written as the artist drew them: four rows top to bottom,
// left then right pixel, F foreground and B background; every code not
// listed has the default pattern.
#include "ansi/mini_glyph_table.h"

#include <array>
#include <string_view>

namespace {

// One pattern and the character codes that share it: decimal numbers and inclusive ranges,
// separated by commas.
struct PatternCodes {
  std::string_view pattern;
  std::string_view codes;  // "23-25,33,49"
};

// As a byte this is 10 01 10 11 in binary, 9Bh.
constexpr std::string_view DefaultPattern = "FB/BF/FB/FF";

// Entries are applied in order over the default, so a code listed twice would take the later
// pattern. Codes must stay within 0 to 255; a larger one indexes past the table and fails to
// compile.
constexpr PatternCodes Patterns[] = {
    {"BB/BB/FF/BB", "22"},
    {"FB/FB/FB/FB", "23-25,33,49,73,108,179-182,185,221"},
    {"BB/FF/BB/BB", "27,29,45,196,205"},
    {"BB/FB/FF/BB", "28"},
    {"BB/BB/BB/BB", "32,255"},
    {"FF/BB/BB/BB", "34,94,126,166-167,248,252-253"},
    {"FB/FF/FF/BF", "36,38,48,53,56,64,79,81,83,115"},
    {"FF/BF/BB/FF", "37"},
    {"BF/FB/BB/BB", "39,96,250"},
    {"FF/FB/FB/FF", "40,67,91,123"},
    {"FF/BF/BF/FF", "41,93,125"},
    {"BB/FF/FF/BB", "42-43,254"},
    {"BB/BB/BB/FB", "44,46"},
    {"BF/BF/FB/FB", "47"},
    {"FF/BF/FB/FF", "50,66,72,77-78,85-90"},
    {"FB/FF/BF/FB", "51"},
    {"BF/FF/FF/BF", "52"},
    {"FB/FB/FF/FF", "54,98,104"},
    {"FF/BF/FB/FB", "55"},
    {"FF/FF/BF/BF", "57"},
    {"BB/FB/BB/FB", "58-59"},
    {"BF/FB/FB/BF", "60"},
    {"FB/BF/BF/FB", "62"},
    {"FF/BF/BB/FB", "63"},
    {"BF/FF/FF/FF", "65"},
    {"FB/FF/FF/FB", "68"},
    {"FF/FF/FB/FF", "69,82"},
    {"FF/FB/FF/FB", "70,102,159"},
    {"FF/FB/FF/FF", "71"},
    {"FF/FF/FB/FB", "80"},
    {"FF/BF/BF/BF", "84,116"},
    {"FB/FB/BF/BF", "92"},
    {"BB/BB/BB/FF", "95"},
    {"BB/FF/BF/FF", "97"},
    {"BB/FF/FB/FF", "99"},
    {"BF/BF/FF/FF", "100"},
    {"BB/FF/FF/FF", "101,103,109-113,117-122"},
    {"FB/BB/FB/FB", "105,124"},
    {"BB/FF/FB/FB", "114,194,201,203,209-210,213-214,218"},
    {"BB/FF/FB/BB", "169"},
    {"BB/BF/FB/BF", "174"},
    {"BB/FB/BF/FB", "175"},
    {"BF/BB/FB/BB", "176"},
    {"BF/FB/BF/FB", "177"},
    {"FB/FF/BF/FF", "178"},
    {"BB/FB/FB/FB", "183-184,187,191"},
    {"FB/FB/FB/BB", "188,190,217"},
    {"FB/FF/BB/BB", "192-193,200,202,207-208,211-212"},
    {"FB/FF/FB/FB", "195,197-199,204,206,215-216"},
    {"FF/FF/FF/FF", "219"},
    {"BB/BB/FF/FF", "220"},
    {"BF/BF/BF/BF", "222"},
    {"FF/FF/BB/BB", "223"},
};

// Shifts in one bit per letter and ignores the slashes, so the first of the eight letters ends up
// in bit 7, where MiniGlyphPixel looks for the top left pixel.
constexpr MiniGlyph parse_pattern(std::string_view text) {
  MiniGlyph glyph = 0;
  for (char c : text) {
    if (c == 'F') glyph = static_cast<MiniGlyph>(glyph << 1 | 1);
    if (c == 'B') glyph = static_cast<MiniGlyph>(glyph << 1);
  }
  return glyph;
}

constexpr std::array<MiniGlyph, 256> build_table() {
  std::array<MiniGlyph, 256> table{};
  for (MiniGlyph& glyph : table) glyph = parse_pattern(DefaultPattern);
  for (const PatternCodes& entry : Patterns) {
    const MiniGlyph glyph = parse_pattern(entry.pattern);
    // Holds the start of an open range; -1 means none, since 0 is a valid code.
    int first = -1;
    int number = 0;
    // Runs one step past the end, where a made-up comma closes the last number; without it "22"
    // would set nothing.
    for (size_t i = 0; i <= entry.codes.size(); ++i) {
      const char c = i < entry.codes.size() ? entry.codes[i] : ',';
      if (c >= '0' && c <= '9') {
        number = number * 10 + (c - '0');
      } else if (c == '-') {
        first = number;
        number = 0;
      } else {
        // For "23-25,33" the dash stores 23 in first, and the comma then fills 23 to 25. The
        // number 33 has no first, so the loop runs once.
        for (int code = first < 0 ? number : first; code <= number; ++code) table[code] = glyph;
        first = -1;
        number = 0;
      }
    }
  }
  return table;
}

}  // namespace

// Being constexpr, the table is worked out at compile time and is ready before any start-up code
// runs.
extern constexpr std::array<MiniGlyph, 256> MiniGlyphTable = build_table();
