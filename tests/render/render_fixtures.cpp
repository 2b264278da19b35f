/*
 * Builds small art files in memory, byte by byte, and pairs each with a file name, command line
 * options and the name of its golden picture. The private builders append header, palette, font
 * and cells to one string in the order their format lays them out, sharing helpers for numbers,
 * colour codes and a drawn font. Everything comes from fixed arithmetic, so the bytes are the same
 * on every run; the goldens depend on that, and a change to a builder means writing its golden
 * anew. The colour screen and the SAUCE record are also used by tests directly.
 */
#include "tests/render/render_fixtures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace render_fixtures {
namespace {

// Takes colours 0 to 15. The leading 0 resets first, so bright or blink from the cell before
// doesn't carry over; 8 and up add 1 for the foreground and 5 for the background. sgr(12, 9) gives
// ESC[0;1;34;5;41m.
std::string sgr(int foreground, int background) {
  return "\x1b[0;" + std::string(foreground >= 8 ? "1;" : "") + std::to_string(30 + foreground % 8) + ";" +
         (background >= 8 ? "5;" : "") + std::to_string(40 + background % 8) + "m";
}

// Low byte first: 321 becomes 41h 01h. Bits above the sixteenth are dropped.
void put_u16(std::string& s, int v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8 & 0xFF);
}

// A font of our own: each glyph a pattern of its code, so any glyph looks
// different from the ROM's (rings for letters, stripes for the rest).
std::string drawn_font(int height, int glyphs) {
  // One byte per dot row, top row first, glyph after glyph: 16 rows and 256 glyphs make 4096
  // bytes.
  std::string font;
  for (int g = 0; g < glyphs; ++g) {
    for (int y = 0; y < height; ++y) {
      uint8_t row;
      if ((g & 0xFF) == ' ') {
        row = 0;
      } else if (std::isalpha(g & 0xFF)) {
        // Maps the middle of each row to -1..1 and takes the circle's half width there. At height
        // 16, row 0 gives 1 (byte 14h) and row 7 gives 3 (byte 41h). The height has to be even: a
        // row exactly in the middle would round to 4 and make a shift count negative.
        const double dy = (y + 0.5 - height / 2.0) / (height / 2.0);
        const int half = static_cast<int>(std::lround(3.5 * std::sqrt(std::max(0.0, 1 - dy * dy))));
        row = static_cast<uint8_t>((0x80 >> (4 - half)) | (0x01 << (3 - half)));
        if (g >= 256) row = static_cast<uint8_t>(~row);
      } else {
        // A full line every fourth row, its start shifted by the code, and between the lines both
        // edges plus the code's middle bits. For '0' (30h) row 0 is FFh and rows 1 to 3 are B1h.
        row = static_cast<uint8_t>(((y + g) % 4 == 0) ? 0xFF : (0x81 | (g & 0x3C)));
      }
      font += static_cast<char>(row);
    }
  }
  return font;
}

std::string xbin() {
  const int width = 40, height = 6;
  std::string s = "XBIN\x1a";
  put_u16(s, width);
  put_u16(s, height);
  s += static_cast<char>(16);
  s += static_cast<char>(1 | 2 | 4 | 8);  // palette, font, packed, bright backgrounds
  // The components stay within 0 to 63. Red reaches the cap at entry 13 and blue falls to 0 at
  // entry 14; entry 0 is (0, 0, 40) and entry 15 is (63, 56, 0).
  for (int i = 0; i < 16; ++i) {         // dusk: dark blue through orange to pale yellow
    s += static_cast<char>(std::min(63, i * 5));
    s += static_cast<char>(std::min(63, i * i / 4));
    s += static_cast<char>(std::max(0, 40 - i * 3));
  }
  s += drawn_font(16, 256);
  const std::string title = "  packed cells, our font and palette   ";
  for (int row = 0; row < height; ++row) {
    if (row == 2) {
      // One plain run of the title (40 cells = runs of 20).
      for (int part = 0; part < 2; ++part) {
        s += static_cast<char>(0x80 | 19);  // attribute run
        s += static_cast<char>(0xF0);
        s += title.substr(part * 20, 20);
      }
      continue;
    }
    // Both repeated: bands of the 16 colours, 8 cells wide.
    for (int band = 0; band < 5; ++band) {
      // The low six bits hold the length less one, so this is 8 cells from one character and one
      // attribute; five bands fill the 40 columns. In row 1, band 2 has background 7 and
      // foreground 12, attribute 7Ch.
      s += static_cast<char>(0xC0 | 7);
      s += static_cast<char>(row % 2 ? '\xB1' : '\xDB');
      s += static_cast<char>(((band * 3 + row) % 16) << 4 | (15 - (band + row) % 16));
    }
  }
  return s;
}

std::string adf() {
  std::string s(1, '\x01');
  // All 64 entries are written, 192 bytes, although a picture shows only 16 of them.
  for (int entry = 0; entry < 64; ++entry) {  // a green-heavy ramp
    s += static_cast<char>(entry / 2);
    s += static_cast<char>(entry);
    s += static_cast<char>(63 - entry);
  }
  s += drawn_font(16, 256);
  for (int row = 0; row < 5; ++row) {
    const std::string text = "ADF  row " + std::to_string(row) + "  colours from the 64 ";
    for (int c = 0; c < 80; ++c) {
      s += c < static_cast<int>(text.size()) ? text[c] : static_cast<char>(0xB0 + (c + row) % 3);
      // The 80 columns divide into 16 steps of 5 cells, and each row shifts the backgrounds by
      // one. Column 12 of row 1 has background 3 and foreground 13, attribute 3Dh.
      s += static_cast<char>(((c / 5 + row) % 16) << 4 | (15 - c / 5 % 16));
    }
  }
  return s;
}

// High byte first, the reverse of put_u16. The colour 0xFFFFE0 becomes 00 FF FF E0, a zero byte
// and then red, green and blue.
void put_be32(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>(v >> shift & 0xFF);
}

std::string tundra() {
  std::string s = "\x18TUNDRA24";
  // A 24-colour gradient of backgrounds: more colours than a VGA shows.
  for (int row = 0; row < 6; ++row) {
    // Each row is placed by an explicit row and column, since its 72 cells don't reach the right
    // edge and there are no line ends.
    s += '\x01';
    put_be32(s, static_cast<uint32_t>(row));
    put_be32(s, 0);
    for (int c = 0; c < 72; ++c) {
      // Three cells per step make 72 / 3 = 24 steps, shifted by one each row. Step 23 has red 230
      // and green 155, so the components stay within a byte.
      const int step = (c / 3 + row) % 24;
      const uint32_t back = static_cast<uint32_t>(step * 10) << 16 | static_cast<uint32_t>(40 + step * 5) << 8 | 0x60;
      s += '\x06';
      s += static_cast<char>(c % 9 == 0 ? '*' : ' ');
      put_be32(s, 0xFFFFE0);
      put_be32(s, back);
    }
  }
  return s;
}

std::string pcboard() {
  std::string s = "@CLS@";
  const char* hex = "0123456789ABCDEF";
  for (int row = 0; row < 6; ++row) {
    // Sixteen pieces of 5 visible characters are exactly 80 columns. The first digit is the
    // background, kept below 8, the second the foreground: row 2, piece 7 gives @X18.
    for (int c = 0; c < 16; ++c) {
      s += "@X";
      s += hex[(row + c) % 8];
      s += hex[15 - c];
      s += " PCB ";
    }
    s += "\r\n";
  }
  s += "@X0E@POS:30@PCBoard @X0Fcolour codes\r\n";
  return s;
}

std::string avatar() {
  std::string s = "\x0c";
  s += "\x16\x01\x1f";
  s += "\x19\xc4\x28";  // a rule of 40
  s += "\r\n";
  for (int row = 0; row < 4; ++row) {
    s += "\x16\x01";
    s += static_cast<char>(0x10 * (row + 1) | 0x0E);
    s += "\x19\xb2";
    // The counts are 4, 10, 16 and 22. Two of them equal control codes, 10 a line feed and 22 the
    // ^V that starts a command, so a loader must take this byte as a count.
    s += static_cast<char>(4 + row * 6);
    s += "\x16\x01\x0b  Avatar repeats ";
    if (row == 3) s += "\x16\x02";
    s += "\x16\x01\x4f*";
    s += "\x16\x07\r\n";
  }
  s += "\x16\x08\x03\x32\x16\x01\x2eHERE";  // row 3, column 50
  return s;
}

std::string bin40() {
  std::string s;
  for (int row = 0; row < 10; ++row) {
    for (int c = 0; c < 40; ++c) {
      s += static_cast<char>(c == 0 || c == 39 ? 0xBA : (row == 0 || row == 9 ? 0xCD : 0xB0 + (c + row) % 3));
      s += static_cast<char>((row % 8) << 4 | (8 + c % 8));
    }
  }
  // The width is found only in the record: for data type 5 the file type is half the columns, so
  // 20 stands for 40.
  return s + SauceRecord(5, 20, 0, 1);
}

// An IDF of 6 rows: plain cell words and runs (word 1, count, cell), then
// our font and a palette of greens.
std::string idf() {
  // The two literals are kept apart because a hex escape takes every hex digit after it: written
  // as one, the 1 would join the 04.
  std::string s = std::string("\x04") + "1.4";
  // Left, top, right and bottom, the last two inclusive: 0 to 79 and 0 to 5 are 80 columns and 6
  // rows.
  put_u16(s, 0);
  put_u16(s, 0);
  put_u16(s, 79);
  put_u16(s, 5);
  auto cell = [&](char character, uint8_t attribute) {
    s += character;
    s += static_cast<char>(attribute);
  };
  for (int row = 0; row < 6; ++row) {
    const std::string text = " iCE Draw row " + std::to_string(row) + " ";
    for (char c : text) cell(c, static_cast<uint8_t>(0x70 + row));
    put_u16(s, 1);  // a run to the end of the row
    // The text is 16 characters long, so the run covers the other 64 cells.
    put_u16(s, static_cast<int>(80 - text.size()));
    cell(static_cast<char>(0xB1), static_cast<uint8_t>((row + 1) << 4 | (15 - row)));
  }
  s += drawn_font(16, 256);
  for (int i = 0; i < 16; ++i) {
    s += static_cast<char>(i * 2);
    s += static_cast<char>(20 + i * 2);
    s += static_cast<char>(i);
  }
  return s;
}

// A RIPscrip scene: a filled bar, outlines, a circle, a line and text.
std::string rip() {
  // Commands are separated by | and their numbers are two digits in base 36. C3K5A1E is a circle
  // at x = 3 * 36 + 20 = 128, y = 190, with radius 50.
  return "!|*|S0109|B00005J9P|c0E|C3K5A1E|R0A0AHH4Z|c0F|L00009PHZ00|c0B|@1414ormu-render RIP\r\n";
}

}  // namespace

std::string ScreenOfColours() {
  std::string s;
  for (int row = 0; row < 24; ++row) {
    const int background = row % 16;
    for (int foreground = 0; foreground < 16; ++foreground) {
      s += sgr(foreground, background);
      const char* pieces[] = {"\xDB", "\xB2", "\xB1", "\xB0", "\xC4"};
      s += row < 16 ? std::string(pieces[foreground % 5]) + "A" + "\xCD" + "\xC5"
                    : std::string("\xDA\xC4\xBF") + static_cast<char>('a' + foreground);
    }
    // 64 cells so far; 15 more keep the row inside 80 columns.
    s += sgr(15, 0) + " row " + (row < 10 ? "0" : "") + std::to_string(row) + " \xC4\xC4\xC4\xC4\xC4\xC4\xC4";
    // The row ends at 64 + 15 = 79 cells, short of the last column, so no wrap can add a line
    // before the CR LF. The reset keeps the row's colours out of the next one.
    s += "\x1b[0m\r\n";
  }
  return s;
}

std::string SauceRecord(uint8_t data_type, uint8_t file_type, uint16_t tinfo1, uint8_t flags) {
  // Fields that aren't set below stay zero, among them the comment count at offset 104.
  std::string record(128, '\0');
  std::memcpy(record.data(), "SAUCE00", 7);
  record[94] = static_cast<char>(data_type);
  record[95] = static_cast<char>(file_type);
  record[96] = static_cast<char>(tinfo1 & 0xFF);
  record[97] = static_cast<char>(tinfo1 >> 8);
  record[105] = static_cast<char>(flags);
  return "\x1a" + record;
}

// The format of files without a signature follows from the extension, so the names matter. The
// golden names must differ, or an update run would overwrite one picture with another.
std::vector<Fixture> AllFormats() {
  return {
      {"COLOURS.ANS", ScreenOfColours(), {}, "ansi_colours"},
      {"COLOURS.ANS", ScreenOfColours(), {"--font", "8x8", "--dots", "8"}, "ansi_colours_8x8"},
      {"DUSK.XB", xbin(), {}, "xbin"},
      {"RAMP.ADF", adf(), {}, "adf"},
      {"GRADIENT.TND", tundra(), {}, "tundra"},
      {"CODES.PCB", pcboard(), {}, "pcboard"},
      {"REPEAT.AVT", avatar(), {}, "avatar"},
      {"FRAME.BIN", bin40(), {}, "bin40"},
      {"ROWS.IDF", idf(), {}, "idf"},
      {"SCENE.RIP", rip(), {}, "rip"},
  };
}

}  // namespace render_fixtures
