// Between the parts of the keyboard unit: the controller with its typematic
// repeat (keyboard_controller.cpp) and the keyboard BIOS (bios_keyboard.cpp).
#pragma once
#include <cstdint>

namespace pc::detail {

// Typematic delay code 0..3 (250..1000 ms) and rate code 0..31 (30 to 2
// keys a second), as the keyboard's "set typematic rate" command takes them.
void SetTypematicCodes(uint8_t delay_code, uint8_t rate_code);
// Microseconds from the make code to the first repeat, and from the start of
// repeating to repeat number `n` (exact: the period is not a whole number of
// microseconds).
uint64_t TypematicDelayUs(uint8_t delay_code);
uint64_t TypematicOffsetUs(uint8_t rate_code, uint64_t n);

void ResetBiosKeyboard();

}  // namespace pc::detail
