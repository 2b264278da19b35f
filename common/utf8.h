// UTF-8: appending a code point, and reading one or all of them back.
// Reading accepts only well-formed sequences: no overlong forms, no
// surrogates, nothing above U+10FFFF.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

constexpr char32_t Invalid = 0xFFFFFFFF;

void Append(std::string& out, char32_t code_point);
// The code point at `position`, which moves past it; Invalid for a byte
// that does not start a well-formed sequence (that byte alone is passed).
char32_t DecodeAt(std::string_view text, size_t& position);
// Every code point of `text`; false when it is not valid UTF-8 (`out` is
// then unspecified).
bool Decode(std::string_view text, std::u32string& out);

}  // namespace utf8
