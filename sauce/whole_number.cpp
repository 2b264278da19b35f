// ParseWholeNumber: the number rule of the SAUCE form (see sauce_editor.h).
#include <cstdint>

#include "sauce/sauce_editor.h"

namespace {

// A digit too large for the base is refused like any other character: 'A' is 10 in base 16 but -1
// in base 10.
int digit_value(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

}  // namespace

// Takes blanks, a sign, "$" for hexadecimal, then digits, in that order: " -$1F" gives -31. On
// failure value is left untouched.
bool ParseWholeNumber(std::string_view text, int32_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  // Blanks, a sign or "$" with no digit after them are no number.
  if (i == text.size()) return false;
  // Decimal within the signed 32-bit range; hexadecimal as a 32-bit pattern.
  const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int d = digit_value(text[i], base);
    if (d < 0) return false;
    magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    // Testing after each digit keeps the 64-bit product from overflowing, however long the text
    // is. 2147483648 fails here, but -2147483648 passes.
    if (magnitude > limit) return false;
  }
  const uint32_t pattern = static_cast<uint32_t>(magnitude);
  // Negating in unsigned arithmetic avoids signed overflow at -2147483648. A hexadecimal pattern
  // may come out negative: $FFFFFFFF gives -1.
  value = static_cast<int32_t>(negative ? 0u - pattern : pattern);
  return true;
}
