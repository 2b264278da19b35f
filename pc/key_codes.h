// The codes a key press hands to a program.
//
// INT 16h (pc/keyboard.h ReadKeyStroke) returns a key word: the scan code in
// the high byte, the character in the low byte. The console's ReadKey
// returns the character; for an extended key (cursor keys, function keys,
// Alt+letter) that character is 0 and the next ReadKey returns the scan code.
// The scan code of a key is its set-1 make code, which is why the keyboard
// unit itself uses these same names.
//
// Only the keys the programs act on are named; every other key still reaches
// them through the tables in pc/keyboard/.
#pragma once
#include <cstdint>

namespace pc {

// Characters: the low byte of the key word, or ReadKey's first code.
constexpr uint8_t KeyExtended = 0;  // a scan code follows (ReadKey)
constexpr uint8_t KeyBackspace = 8;
constexpr uint8_t KeyTab = 9;
constexpr uint8_t KeyEnter = 13;
constexpr uint8_t KeyEscape = 27;
constexpr uint8_t KeySpace = 32;

// Scan codes: the high byte of the key word, or ReadKey's second code.
constexpr uint8_t ScanEscape = 0x01;
constexpr uint8_t ScanBackspace = 0x0E;
constexpr uint8_t ScanTab = 0x0F;
constexpr uint8_t ScanEnter = 0x1C;
constexpr uint8_t ScanSpace = 0x39;
constexpr uint8_t ScanF1 = 0x3B;
constexpr uint8_t ScanF2 = 0x3C;
constexpr uint8_t ScanF3 = 0x3D;
constexpr uint8_t ScanF4 = 0x3E;
constexpr uint8_t ScanF5 = 0x3F;
constexpr uint8_t ScanF6 = 0x40;
constexpr uint8_t ScanF7 = 0x41;
constexpr uint8_t ScanF8 = 0x42;
constexpr uint8_t ScanF9 = 0x43;
constexpr uint8_t ScanF10 = 0x44;
constexpr uint8_t ScanF11 = 0x57;
constexpr uint8_t ScanF12 = 0x58;
constexpr uint8_t ScanHome = 0x47;
constexpr uint8_t ScanUp = 0x48;
constexpr uint8_t ScanPgUp = 0x49;
constexpr uint8_t ScanLeft = 0x4B;
constexpr uint8_t ScanRight = 0x4D;
constexpr uint8_t ScanEnd = 0x4F;
constexpr uint8_t ScanDown = 0x50;
constexpr uint8_t ScanPgDn = 0x51;
constexpr uint8_t ScanIns = 0x52;
constexpr uint8_t ScanDel = 0x53;

// The letter keys lie in three rows of the US layout: Q..P from 10h, A..L
// from 1Eh, Z..M from 2Ch. Alt+letter gives character 0 and the letter
// key's scan code. 0 for anything but a letter.
constexpr uint8_t LetterScanCode(char letter) {
  constexpr const char* Rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  constexpr uint8_t RowStarts[] = {0x10, 0x1E, 0x2C};
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; Rows[row][i] != '\0'; ++i) {
      if (Rows[row][i] == letter) return static_cast<uint8_t>(RowStarts[row] + i);
    }
  }
  return 0;
}

constexpr uint8_t ScanAltC = LetterScanCode('C');
constexpr uint8_t ScanAltD = LetterScanCode('D');
constexpr uint8_t ScanAltR = LetterScanCode('R');
static_assert(ScanAltC == 0x2E && ScanAltD == 0x20 && ScanAltR == 0x13);

}  // namespace pc
