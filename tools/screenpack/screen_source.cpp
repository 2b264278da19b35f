/*
 * Turns the text form of a screen into character and attribute bytes. ParseScreenSource() first
 * collects the two grids and the legend, then checks and converts them row by row, so the grids
 * may refer to legend letters defined after them. Failures return false with a message in error.
 */
#include "tools/screenpack/screen_source.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "common/cp437.h"
#include "common/utf8.h"

namespace screenpack {
namespace {

// 00h and FFh are blanks that cannot be told apart from a space, so a
// source writes them as U+2400 (␀) and U+00A0 (no-break space).
constexpr char32_t NulMark = 0x2400;

bool read_section(std::istringstream& in, std::vector<std::string>& lines, std::string& error,
                  const char* name) {
  std::string line;
  for (int row = 0; row < ScreenRows; ++row) {
    // The comma expression sets the message and then returns false. Blank rows at the bottom must
    // still be present as empty lines.
    if (!std::getline(in, line)) return error = std::string("the ") + name + " grid has fewer than 25 lines", false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return true;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) { return code == 0 ? NulMark : cp437::ToUnicode(code); }

int UnicodeToCp437(char32_t character) {
  if (character == NulMark) return 0;
  // U+0000 itself is refused; code 0 is written with its mark.
  return character == 0 ? -1 : cp437::FromUnicode(character);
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
      // The 25 rows are taken as they stand, so a grid row that looks like a section heading is
      // still grid content.
      if (!read_section(in, text_lines, error, "text")) return false;
      have_text = true;
    } else if (line == "[colours]") {
      if (!read_section(in, colour_lines, error, "colour")) return false;
      have_colours = true;
    } else if (line == "[legend]") {
      // The legend reads to the end of the text, so it must be the last section; a heading after
      // it would fail as a bad legend line.
      while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        unsigned value = 0;
        if (line.size() < 3 || line[1] != ' ' || std::sscanf(line.c_str() + 2, "%x", &value) != 1 ||
            value > 0xFF) {
          return error = "bad legend line \"" + line + "\"", false;
        }
        // A letter given twice keeps its last value. The letter may be a space: two spaces and
        // "1F" set the default attribute.
        legend[line[0]] = static_cast<uint8_t>(value);
      }
    }
  }
  if (!have_text || !have_colours) return error = "a [text] and a [colours] section are needed", false;
  uint8_t default_attribute = legend.count(' ') ? legend[' '] : 0x07;

  // Failures above leave cells as it was; one in the loop below leaves it partly filled, so the
  // caller must not use it after false.
  cells.assign(ScreenCells * 2, 0);
  std::u32string characters;
  for (int row = 0; row < ScreenRows; ++row) {
    if (!utf8::Decode(text_lines[row], characters))
      return error = "text line " + std::to_string(row + 1) + " is not UTF-8", false;
    // Counted in decoded characters, not bytes, since one CP437 look-alike may take several bytes
    // in UTF-8. The colour row below is counted in bytes.
    if (characters.size() > ScreenColumns)
      return error = "text line " + std::to_string(row + 1) + " is longer than 80", false;
    const std::string& colours = colour_lines[row];
    if (colours.size() > ScreenColumns)
      return error = "colour line " + std::to_string(row + 1) + " is longer than 80", false;
    for (int column = 0; column < ScreenColumns; ++column) {
      size_t cell = static_cast<size_t>(row * ScreenColumns + column);
      // Cells past the end of a short row stay spaces but still get an attribute, so a colour row
      // may run further than its text.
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
      // Two bytes per cell: row 1, column 2, both from 0, is cell 82 and fills bytes 164 and 165.
      cells[2 * cell] = static_cast<uint8_t>(code);
      cells[2 * cell + 1] = attribute;
    }
  }
  return true;
}

}  // namespace screenpack
