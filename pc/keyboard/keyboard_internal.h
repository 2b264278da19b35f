// How displays and the key script press keys on the PC keyboard, and what
// the machine runtime needs of the keyboard unit (controller, typematic
// repeat, interrupt delivery).
#pragma once
#include <cstdint>

namespace pc::detail {

// A key of the PC keyboard by its set-1 make code; grey keys (arrows, Ins,
// Del, Home, End, PgUp, PgDn, right Ctrl/Alt, keypad Enter and /) are
// `extended` and sent with the E0h prefix.
struct PcKey {
  uint8_t make = 0;
  bool extended = false;
  bool operator==(const PcKey&) const = default;
};

// Queue the make code(s) at the keyboard controller and start the
// machine's typematic repeat for this key; host repeat is ignored (pressing
// a key that is already down does nothing).
void PressPcKey(PcKey key);
// Queue the break code(s) and stop the repeat.
void ReleasePcKey(PcKey key);
// Let go of every key that is down (the window lost focus...).
void ReleaseAllPcKeys();
// How long a key is down before the machine repeats it, as set now
// (displays that must guess a key's release: terminals send none).
uint64_t TypematicDelayNowUs();

// ---- For the machine runtime ---------------------------------------------

// Power-on state: nothing queued or held, default typematic rate, the BIOS
// handler installed, empty BIOS buffer, shift flags clear.
void ResetKeyboard();

// Ports 60h (data), 61h (port B), 64h (status).
uint8_t ReadKeyboardPort(uint16_t port);
void WriteKeyboardPort(uint16_t port, uint8_t value);

// A scan code waits at the controller (IRQ 1 is requested).
bool KeyboardInterruptRequested();
// Move the next queued code to the output buffer (read through port 60h)
// and run the installed IRQ 1 handler. Called by the interrupt controller.
void RunKeyboardInterrupt();

// Typematic repeat: the machine time of the next repeated make code (or
// UINT64_MAX), and generating the repeats due by `now_us`.
uint64_t NextTypematicUs();
void AdvanceTypematic(uint64_t now_us);

// True while the BIOS's own IRQ 1 handler is installed.
bool BiosHandlerInstalled();

}  // namespace pc::detail
