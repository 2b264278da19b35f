// Set-1 make codes of the keys the keyboard unit treats specially. The
// break code of a key is its make code with bit 7 set; grey keys send E0h
// first. The make codes of the keys programs act on are their BIOS scan
// codes and live in pc/key_codes.h; these are the rest.
#pragma once
#include <cstdint>

#include "pc/key_codes.h"

namespace pc::detail {

constexpr uint8_t ExtendedPrefix = 0xE0;
constexpr uint8_t BreakBit = 0x80;

constexpr uint8_t ScanCtrl = 0x1D;
constexpr uint8_t ScanLeftShift = 0x2A;
constexpr uint8_t ScanRightShift = 0x36;
constexpr uint8_t ScanAlt = 0x38;
constexpr uint8_t ScanCapsLock = 0x3A;
constexpr uint8_t ScanNumLock = 0x45;
constexpr uint8_t ScanScrollLock = 0x46;
constexpr uint8_t ScanKeypadMinus = 0x4A;
constexpr uint8_t ScanKeypad5 = 0x4C;
constexpr uint8_t ScanKeypadPlus = 0x4E;
constexpr uint8_t ScanSlash = 0x35;     // E0h 35h: keypad /
constexpr uint8_t ScanKeypadStar = 0x37;

}  // namespace pc::detail
