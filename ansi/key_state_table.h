// KeyStateTable: which keys are held down, kept by a keyboard interrupt
// handler of the viewer's own while a graphics or BIN view polls it.
//
// For every code read from the keyboard port, a make code (below 80h) sets
// its flag, counts a newly held key and becomes the last key pressed; a break
// code (80h or more) clears the flag of its make code and counts the key
// off. Keys are not passed on, so the BIOS buffer stays empty while the
// handler is installed. The handler is the only writer; the views read the
// bytes fresh at every check.
#pragma once
#include <cstdint>

struct KeyStateTable {
  volatile uint8_t flag[128];
  volatile uint8_t held_count;
  volatile uint8_t last_key;
};

extern KeyStateTable KeyStates;

// Clears the table and installs the handler (remembering the one before).
void InstallKeyStateHandler();
// Puts the remembered handler back.
void RemoveKeyStateHandler();

inline bool KeyHeld(uint8_t scan_code) { return KeyStates.flag[scan_code & 0x7F] != 0; }
inline bool AnyKeyHeld() { return KeyStates.held_count != 0; }
