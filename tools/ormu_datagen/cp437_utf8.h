// The Unicode characters of code page 437, for reading artwork drawn in
// UTF-8 text files.
#pragma once
#include <cstdint>
#include <string>

// The code of a Unicode character in CP437, or -1 when it has none. Plain
// ASCII maps to itself; U+00A0 and the glyph symbols of codes 1-31 and 127
// map to their codes.
int Cp437FromUnicode(char32_t character);
// Decode one UTF-8 character from `text` at `position` (advanced past it).
char32_t DecodeUtf8(const std::string& text, size_t& position);
