// The byte codes of a packed picture, shared by kwazapp's decoder
// (appgen/packed_screen.cpp) and the packer that makes the pictures
// (tools/screenpack). Bytes from FirstCharacter up are characters.
#pragma once
#include <cstdint>

namespace appgen {

constexpr uint8_t LastForegroundCode = 0x0F;   // 00h..0Fh: the foreground colour
constexpr uint8_t BackgroundCode = 0x10;       // 10h..17h: background colour 0..7
constexpr uint8_t LastBackgroundCode = 0x17;
constexpr uint8_t NewLineCode = 0x18;          // to the start of the next row
constexpr uint8_t BlankRunCode = 0x19;         // n: n + 1 blanks
constexpr uint8_t CharacterRunCode = 0x1A;     // n c: n + 1 copies of c
constexpr uint8_t BlinkToggleCode = 0x1B;      // flips the blink bit
constexpr uint8_t FirstCharacter = 0x20;

}  // namespace appgen
