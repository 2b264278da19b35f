// Code page 437 as Unicode: the character each of the 256 codes shows on a
// PC, including the pictures of the control codes 01h-1Fh and 7Fh.
#pragma once
#include <cstdint>

namespace fontconv {

extern const char32_t Cp437ToUnicode[256];

}  // namespace fontconv
