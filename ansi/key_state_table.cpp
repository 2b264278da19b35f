#include "ansi/key_state_table.h"

#include "pc/keyboard.h"
#include "pc/ports.h"
#include "pc/vga_ports.h"

KeyStateTable KeyStates;

namespace {

pc::InterruptHandler previous_handler = nullptr;

void key_state_handler() {
  const uint8_t code = pc::InPort(pc::KeyboardDataPort);
  const uint8_t port_b = pc::InPort(pc::KeyboardPortB);
  pc::OutPort(pc::KeyboardPortB, static_cast<uint8_t>(port_b | pc::KeyboardAcknowledgeBit));
  pc::OutPort(pc::KeyboardPortB, port_b);
  if (code < 0x80) {
    if (KeyStates.flag[code] == 0) KeyStates.held_count = static_cast<uint8_t>(KeyStates.held_count + 1);
    KeyStates.flag[code] = 1;
    KeyStates.last_key = code;
  } else {
    const uint8_t key = static_cast<uint8_t>(code - 0x80);
    if (KeyStates.flag[key] != 0) KeyStates.held_count = static_cast<uint8_t>(KeyStates.held_count - 1);
    KeyStates.flag[key] = 0;
  }
  pc::OutPort(pc::InterruptCommandPort, pc::EndOfInterrupt);
}

}  // namespace

void InstallKeyStateHandler() {
  for (volatile uint8_t& f : KeyStates.flag) f = 0;
  KeyStates.held_count = 0;
  KeyStates.last_key = 0;
  previous_handler = pc::GetKeyboardVector();
  pc::SetKeyboardVector(key_state_handler);
}

void RemoveKeyStateHandler() {
  if (previous_handler != nullptr) pc::SetKeyboardVector(previous_handler);
  previous_handler = nullptr;
}
