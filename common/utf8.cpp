/*
 * Converts between code points and UTF-8 bytes. Append picks the sequence length from the value's
 * size; Decode repeats DecodeAt over the text and stops at the first Invalid.
 */
#include "common/utf8.h"

#include <cstdint>

namespace utf8 {

// Nothing is checked here, so the caller must pass a valid code point. U+20AC takes the three-byte
// branch: E2 82 AC.
void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Needs i < text.size(). Only the lead byte is consumed up front; the continuation bytes are added
// to i after every check has passed.
char32_t DecodeAt(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return Invalid;
  }
  if (i + static_cast<size_t>(extra) > text.size()) return Invalid;
  for (int k = 0; k < extra; ++k) {
    if ((byte(i + static_cast<size_t>(k)) & 0xC0) != 0x80) return Invalid;
    cp = (cp << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
  }
  // The minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte sequence
  // must reach.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Invalid;
  i += static_cast<size_t>(extra);
  return cp;
}

bool Decode(std::string_view text, std::u32string& out) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = DecodeAt(text, i);
    if (cp == Invalid) return false;
    out.push_back(cp);
  }
  return true;
}

}  // namespace utf8
