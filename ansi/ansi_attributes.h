// The attribute sequence (ESC [ ... m) on a text attribute, shared by both
// devices. Attribute bits: 0-2 foreground, 3 bright, 4-6 background, 7 blink.
#pragma once
#include <cstdint>

#include "ansi/ansi_interpreter.h"

// ANSI colour numbers (red = 1, blue = 4) in the attribute's order (blue = 1,
// red = 4).
inline constexpr uint8_t AnsiToAttributeColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The attribute after one "m" sequence. An empty parameter text gives
// `reset_attribute`; with `ascii` every parameter gives 7.
inline uint8_t apply_attribute_sequence(uint8_t attribute, const AnsiParameters& parameters,
                                        uint8_t reset_attribute, bool ascii) {
  if (parameters.text_empty) return reset_attribute;
  uint8_t a = attribute;
  for (int i = 0; i < parameters.count; ++i) {
    if (ascii) {
      a = 7;
      continue;
    }
    const int16_t raw = parameters.values[i];
    const uint8_t v = static_cast<uint8_t>(raw < 0 ? 0 : raw);
    if (v == 0) {
      a = 7;
    } else if (v == 1) {
      a |= 0x08;
    } else if (v == 2) {
      a &= static_cast<uint8_t>(~0x08);
    } else if (v == 5 || v == 6) {
      a |= 0x80;
    } else if (v == 7) {
      a = static_cast<uint8_t>((a & 0x88) | ((a & 0x07) << 4) | ((a >> 4) & 0x07));
    } else if (v == 8) {
      a = static_cast<uint8_t>(((a >> 4) & 0x07) * 17);
    } else if (v >= 30 && v <= 37) {
      a = static_cast<uint8_t>((a & ~0x07) | AnsiToAttributeColour[v - 30]);
    } else if (v >= 40 && v <= 47) {
      a = static_cast<uint8_t>((a & ~0x70) | (AnsiToAttributeColour[v - 40] << 4));
    }
  }
  return a;
}
