// ShortString<N>: a length-prefixed string of at most N characters, the
// string form of the program's records (file names of 12 characters, SAUCE
// titles of 35, paths of 255). Assigning a longer text cuts it at N. The
// characters are kept in a fixed array, so records holding ShortStrings stay
// plain values; bytes past the length are zero after an assignment.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

template <size_t N>
struct ShortString {
  static_assert(N >= 1 && N <= 255, "the length must fit its length byte");
  static constexpr size_t Capacity = N;

  uint8_t length = 0;
  char chars[N] = {};

  ShortString() = default;
  ShortString(std::string_view text) { assign(text); }  // NOLINT: implicit by design

  void assign(std::string_view text) {
    length = static_cast<uint8_t>(text.size() < N ? text.size() : N);
    std::memset(chars, 0, N);
    std::memcpy(chars, text.data(), length);
  }
  ShortString& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  std::string_view view() const { return std::string_view(chars, length); }
  std::string str() const { return std::string(view()); }
  size_t size() const { return length; }
  bool empty() const { return length == 0; }

  friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }
};
