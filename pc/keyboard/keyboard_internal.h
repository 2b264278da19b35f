// How displays and the key script press keys on the PC keyboard.
#pragma once
#include <cstdint>

namespace pc::detail {

// A key of the PC keyboard by its set-1 make code; grey keys (arrows, Ins,
// Del, Home, End, PgUp, PgDn, right Ctrl/Alt, keypad Enter and /) are
// `extended` and sent with the E0h prefix.
struct PcKey {
  uint8_t make = 0;
  bool extended = false;
};

// Queue the make code(s) at the keyboard controller and start the
// machine's typematic repeat for this key; host repeat is ignored.
void PressPcKey(PcKey key);
// Queue the break code(s) and stop the repeat.
void ReleasePcKey(PcKey key);

}  // namespace pc::detail
