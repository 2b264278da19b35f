// KeyStateTable: which keys are down, kept by a viewer's own keyboard
// interrupt handler while the viewer draws or scrolls.
//
// The handler reads one scan code from the keyboard controller per
// interrupt: a make code sets the key's flag (the held count goes up when the
// flag was off) and becomes the last key; a break code clears the flag (the
// count goes down when it was on). It sends the end of interrupt and passes
// nothing on, so the keyboard buffer stays empty while it is installed. The
// handler is the only writer; the viewer reads the single bytes fresh at
// every check.
#pragma once
#include <cstdint>

#include "pc/keyboard.h"

struct KeyStateRecord {
  volatile uint8_t KeyDown[128];
  volatile uint8_t HeldCount;
  volatile uint8_t LastKey;
};

extern KeyStateRecord KeyStateTable;

// All 128 flags off, held count and last key 0.
void ClearKeyStateTable();
// The IRQ 1 handler that keeps the table.
void KeyStateHandler();

// Clears the table and installs KeyStateHandler; gives the previous handler
// back for RemoveKeyStateHandler.
pc::InterruptHandler InstallKeyStateHandler();
void RemoveKeyStateHandler(pc::InterruptHandler previous);

// The table as the views read it: one key's flag (by make code), any key.
inline bool KeyHeld(uint8_t make_code) { return KeyStateTable.KeyDown[make_code & 0x7F] != 0; }
inline bool AnyKeyHeld() { return KeyStateTable.HeldCount != 0; }
