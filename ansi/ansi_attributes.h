// The attribute sequence (ESC [ ... m) on a text attribute, shared by both
// devices. Attribute bits: 0-2 foreground, 3 bright, 4-6 background, 7 blink.
#pragma once
#include <cstdint>

#include "ansi/ansi_parameters.h"

// ANSI colour numbers (red = 1, blue = 4) in the attribute's order (blue = 1,
// red = 4).
inline constexpr uint8_t AnsiToAttributeColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// What one value of an "m" sequence does to the attribute a: most values
// are a := (a & keep) | set; 7 (exchange the colours) and 8 (both the
// background colour) are computed.
struct AttributeStep {
  uint8_t keep = 0xFF;
  uint8_t set = 0;
  bool computed = false;
};

struct AttributeStepTable {
  AttributeStep step[256];
  constexpr AttributeStepTable() : step() {
    step[0] = {0x00, 0x07, false};
    step[1] = {0xFF, 0x08, false};
    step[2] = {0xF7, 0x00, false};
    step[5] = {0xFF, 0x80, false};
    step[6] = {0xFF, 0x80, false};
    step[7].computed = true;
    step[8].computed = true;
    for (int n = 0; n < 8; ++n) {
      step[30 + n] = {0xF8, AnsiToAttributeColour[n], false};
      step[40 + n] = {0x8F, static_cast<uint8_t>(AnsiToAttributeColour[n] << 4), false};
    }
  }
};
inline constexpr AttributeStepTable AttributeSteps{};

// The attribute after one "m" sequence. An empty parameter text gives
// `reset_attribute`; with `ascii` every parameter gives 7. Each value is
// taken as 0 when negative, then by its low 8 bits.
inline uint8_t apply_attribute_sequence(uint8_t attribute, const AnsiParameters& parameters,
                                        uint8_t reset_attribute, bool ascii) {
  if (parameters.text_empty) return reset_attribute;
  if (ascii) return parameters.count > 0 ? 7 : attribute;
  if (parameters.folded) return static_cast<uint8_t>((attribute & parameters.fold_keep) | parameters.fold_set);
  uint8_t a = attribute;
  for (int i = 0; i < parameters.count; ++i) {
    const int16_t raw = parameters.values[i];
    const AttributeStep& step = AttributeSteps.step[static_cast<uint8_t>(raw < 0 ? 0 : raw)];
    if (!step.computed) {
      a = static_cast<uint8_t>((a & step.keep) | step.set);
    } else if ((raw & 0xFF) == 7) {
      a = static_cast<uint8_t>((a & 0x88) | ((a & 0x07) << 4) | ((a >> 4) & 0x07));
    } else {
      a = static_cast<uint8_t>(((a >> 4) & 0x07) * 17);
    }
  }
  return a;
}

inline bool fold_attribute_steps(const AnsiParameters& parameters, uint8_t& keep, uint8_t& set) {
  keep = 0xFF;
  set = 0;
  for (int i = 0; i < parameters.count; ++i) {
    const int16_t raw = parameters.values[i];
    const AttributeStep& step = AttributeSteps.step[static_cast<uint8_t>(raw < 0 ? 0 : raw)];
    if (step.computed) return false;
    keep &= step.keep;
    set = static_cast<uint8_t>((set & step.keep) | step.set);
  }
  return true;
}
