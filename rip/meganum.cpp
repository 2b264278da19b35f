// DecodeMegaNum: base 36, most significant digit first.
#include "rip/meganum.h"

namespace {

int32_t digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

}  // namespace

int32_t DecodeMegaNum(std::string_view text) {
  // The last five characters are the least significant digits; dropping the rest keeps the sum
  // within 32 bits.
  if (text.size() > 5) text = text.substr(text.size() - 5);
  int32_t value = 0;
  // "1a" gives 36 - 1 = 35.
  for (char c : text) value = value * 36 + digit_value(c);
  return value;
}
