// Set-1 make codes of the keys the keyboard unit treats specially. The
// break code of a key is its make code with bit 7 set; grey keys send E0h
// first.
#pragma once
#include <cstdint>

namespace pc::detail {

constexpr uint8_t ExtendedPrefix = 0xE0;
constexpr uint8_t BreakBit = 0x80;

constexpr uint8_t ScanEsc = 0x01;
constexpr uint8_t ScanBackspace = 0x0E;
constexpr uint8_t ScanTab = 0x0F;
constexpr uint8_t ScanEnter = 0x1C;
constexpr uint8_t ScanCtrl = 0x1D;
constexpr uint8_t ScanLeftShift = 0x2A;
constexpr uint8_t ScanRightShift = 0x36;
constexpr uint8_t ScanAlt = 0x38;
constexpr uint8_t ScanSpace = 0x39;
constexpr uint8_t ScanCapsLock = 0x3A;
constexpr uint8_t ScanF1 = 0x3B;  // F1..F10 are 3Bh..44h
constexpr uint8_t ScanNumLock = 0x45;
constexpr uint8_t ScanScrollLock = 0x46;
constexpr uint8_t ScanHome = 0x47;
constexpr uint8_t ScanUp = 0x48;
constexpr uint8_t ScanPgUp = 0x49;
constexpr uint8_t ScanKeypadMinus = 0x4A;
constexpr uint8_t ScanLeft = 0x4B;
constexpr uint8_t ScanKeypad5 = 0x4C;
constexpr uint8_t ScanRight = 0x4D;
constexpr uint8_t ScanKeypadPlus = 0x4E;
constexpr uint8_t ScanEnd = 0x4F;
constexpr uint8_t ScanDown = 0x50;
constexpr uint8_t ScanPgDn = 0x51;
constexpr uint8_t ScanIns = 0x52;
constexpr uint8_t ScanDel = 0x53;
constexpr uint8_t ScanF11 = 0x57;
constexpr uint8_t ScanF12 = 0x58;
constexpr uint8_t ScanSlash = 0x35;     // E0h 35h: keypad /
constexpr uint8_t ScanKeypadStar = 0x37;

}  // namespace pc::detail
