// The viewers' key-down table and its keyboard interrupt handler.
#include "ansi/key_state_table.h"

#include "pc/ports.h"
#include "pc/vga_ports.h"

KeyStateRecord KeyStateTable;

void ClearKeyStateTable() {
  for (volatile uint8_t& flag : KeyStateTable.KeyDown) flag = 0;
  KeyStateTable.HeldCount = 0;
  KeyStateTable.LastKey = 0;
}

void KeyStateHandler() {
  const uint8_t code = pc::InPort(pc::KeyboardDataPort);
  if (code < 0x80) {
    // A held key repeats its make code; the flag test keeps HeldCount at 1 through the repeats.
    if (!KeyStateTable.KeyDown[code]) KeyStateTable.HeldCount = static_cast<uint8_t>(KeyStateTable.HeldCount + 1);
    KeyStateTable.KeyDown[code] = 1;
    KeyStateTable.LastKey = code;
  } else {
    const uint8_t key = static_cast<uint8_t>(code - 0x80);
    // A key pressed before the table was cleared sends a break with its flag off; counting it
    // would wrap HeldCount from 0 to 255.
    if (KeyStateTable.KeyDown[key]) KeyStateTable.HeldCount = static_cast<uint8_t>(KeyStateTable.HeldCount - 1);
    KeyStateTable.KeyDown[key] = 0;
  }
  pc::OutPort(pc::InterruptCommandPort, pc::EndOfInterrupt);
}

pc::InterruptHandler InstallKeyStateHandler() {
  // Clearing comes before the vector is set, or a key arriving in between would be wiped.
  ClearKeyStateTable();
  const pc::InterruptHandler previous = pc::GetKeyboardVector();
  pc::SetKeyboardVector(KeyStateHandler);
  return previous;
}

void RemoveKeyStateHandler(pc::InterruptHandler previous) { pc::SetKeyboardVector(previous); }
