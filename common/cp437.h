// Code page 437 and Unicode: the character each of the 256 codes shows on a
// PC (the pictures of the control codes 01h-1Fh and of 7Fh included), and
// back. Code 00h is U+0000 here; a user that must show it (a blank on the
// screen, a visible mark in a source file) says so where it converts.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace cp437 {

char32_t ToUnicode(uint8_t code);
// The code that shows `character`, or -1 when code page 437 has none.
int FromUnicode(char32_t character);

}  // namespace cp437
