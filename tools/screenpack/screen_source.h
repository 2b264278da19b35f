// The editable source form of a packed picture (*.screen): a grid of
// CP437 characters written as their Unicode look-alikes, a grid of colour
// letters and the legend that gives each letter its attribute byte.
//
//   lines before [text] are comments
//   [text]       then 25 lines of up to 80 characters (shorter = blanks)
//   [colours]    then 25 lines of up to 80 legend letters (shorter or
//                unknown letters take the legend's space entry, else 07h)
//   [legend]     then lines "<letter> <attribute in hex>", e.g. "a 0F"
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace screenpack {

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 25;
constexpr size_t ScreenCells = ScreenColumns * ScreenRows;

// Character and attribute byte pairs, row-major (4000 bytes).
using ScreenCellsBytes = std::vector<uint8_t>;

bool ParseScreenSource(const std::string& text, ScreenCellsBytes& cells, std::string& error);

// The Unicode character shown for a CP437 code, and back (-1: no code).
char32_t Cp437ToUnicode(uint8_t code);
int UnicodeToCp437(char32_t character);

}  // namespace screenpack
