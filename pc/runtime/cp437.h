// Code page 437 as Unicode: the text dumps of the key script, the `until`
// search, the terminal echo and the terminal copy of the screen all show
// screen bytes as the glyphs the ROM font draws for them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pc::detail {

// The Unicode code point of the glyph of CP437 byte `code`. The control
// range 01h-1Fh maps to its graphic glyphs (smiley, hearts, arrows...);
// 00h, which the font draws blank, maps to a space; FFh to no-break space.
char32_t Cp437ToUnicode(uint8_t code);

void AppendUtf8(std::string& out, char32_t code_point);
// The code points of `utf8`; false when it is no valid UTF-8 (then `out`
// is unspecified).
bool DecodeUtf8(std::string_view utf8, std::u32string& out);
std::string Cp437ToUtf8(std::string_view cp437_text);

}  // namespace pc::detail
