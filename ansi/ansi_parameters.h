// The parameters of one escape sequence, as the parser hands them to a
// device: values in order, parameters past the end of the text reading 0.
#pragma once
#include <cstdint>

constexpr int MaxParameterText = 255;

// 255 characters hold at most 255 ";", each closing one parameter, plus a
// last one behind them.
constexpr int MaxParameters = MaxParameterText + 1;

// The parameters of one sequence, as values (`count` of them at `values`,
// which the parser owns: valid during the device's Command call).
struct AnsiParameters {
  const int16_t* values = nullptr;
  int count = 0;          // parameters present in the text
  bool text_empty = true; // nothing at all between "[" and the final letter
  // When `folded`, the attribute sequence of these values comes down to
  // a := (a & fold_keep) | fold_set (see ansi_attributes.h).
  bool folded = false;
  uint8_t fold_keep = 0xFF;
  uint8_t fold_set = 0;

  int16_t Get(int index) const { return index < count ? values[index] : 0; }
};

