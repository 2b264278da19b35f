#include "tools/screenpack/screen_source.h"

#include <cstdio>
#include <map>
#include <sstream>

namespace screenpack {
namespace {

// CP437 as Unicode: the control range shows the PC's glyphs; 00h and FFh
// are blanks that cannot be told apart from a space, so they map to
// U+2400 (␀) and U+00A0 (no-break space) to stay distinct.
const char32_t Cp437Table[256] = {
    0x2400, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 20h..7Eh are ASCII, filled in below; 7Fh is the house.
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Decode one UTF-8 line into code points; false on a broken sequence.
bool decode_utf8(const std::string& line, std::vector<char32_t>& out) {
  out.clear();
  for (size_t i = 0; i < line.size();) {
    unsigned char b = static_cast<unsigned char>(line[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= line.size() + (extra == 0 ? 1 : 0)) return false;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(line[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

bool read_section(std::istringstream& in, std::vector<std::string>& lines, std::string& error,
                  const char* name) {
  std::string line;
  for (int row = 0; row < ScreenRows; ++row) {
    if (!std::getline(in, line)) return error = std::string("the ") + name + " grid has fewer than 25 lines", false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return true;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) {
  if (code >= 0x20 && code < 0x7F) return code;
  return Cp437Table[code];
}

int UnicodeToCp437(char32_t character) {
  for (int code = 0; code < 256; ++code) {
    if (Cp437ToUnicode(static_cast<uint8_t>(code)) == character) return code;
  }
  return -1;
}

bool ParseScreenSource(const std::string& text, ScreenCellsBytes& cells, std::string& error) {
  std::istringstream in(text);
  std::string line;
  std::vector<std::string> text_lines, colour_lines;
  std::map<char, uint8_t> legend;
  bool have_text = false, have_colours = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "[text]") {
      if (!read_section(in, text_lines, error, "text")) return false;
      have_text = true;
    } else if (line == "[colours]") {
      if (!read_section(in, colour_lines, error, "colour")) return false;
      have_colours = true;
    } else if (line == "[legend]") {
      while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        unsigned value = 0;
        if (line.size() < 3 || line[1] != ' ' || std::sscanf(line.c_str() + 2, "%x", &value) != 1 ||
            value > 0xFF) {
          return error = "bad legend line \"" + line + "\"", false;
        }
        legend[line[0]] = static_cast<uint8_t>(value);
      }
    }
  }
  if (!have_text || !have_colours) return error = "a [text] and a [colours] section are needed", false;
  uint8_t default_attribute = legend.count(' ') ? legend[' '] : 0x07;

  cells.assign(ScreenCells * 2, 0);
  std::vector<char32_t> characters;
  for (int row = 0; row < ScreenRows; ++row) {
    if (!decode_utf8(text_lines[row], characters))
      return error = "text line " + std::to_string(row + 1) + " is not UTF-8", false;
    if (characters.size() > ScreenColumns)
      return error = "text line " + std::to_string(row + 1) + " is longer than 80", false;
    const std::string& colours = colour_lines[row];
    if (colours.size() > ScreenColumns)
      return error = "colour line " + std::to_string(row + 1) + " is longer than 80", false;
    for (int column = 0; column < ScreenColumns; ++column) {
      size_t cell = static_cast<size_t>(row * ScreenColumns + column);
      int code = 0x20;
      if (static_cast<size_t>(column) < characters.size()) {
        code = UnicodeToCp437(characters[column]);
        if (code < 0) {
          return error = "text line " + std::to_string(row + 1) + " column " +
                         std::to_string(column + 1) + " has no CP437 character",
                 false;
        }
      }
      uint8_t attribute = default_attribute;
      if (static_cast<size_t>(column) < colours.size()) {
        auto it = legend.find(colours[column]);
        if (it != legend.end()) attribute = it->second;
      }
      cells[2 * cell] = static_cast<uint8_t>(code);
      cells[2 * cell + 1] = attribute;
    }
  }
  return true;
}

}  // namespace screenpack
