// A quick hash of a row of bytes, for finding rows equal to earlier ones:
// four lanes of rotate-and-xor over 8-byte words, so no lane waits on a
// multiplication, mixed at the end. Rows with equal hashes are compared
// byte by byte before they count as equal, so it only has to spread.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

inline uint64_t HashRowBytes(const void* row, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(row);
  uint64_t lanes[4] = {size, 0, 0, 0};
  size_t at = 0;
  for (; at + 32 <= size; at += 32) {
    uint64_t words[4];
    std::memcpy(words, bytes + at, sizeof words);
    lanes[0] = std::rotl(lanes[0], 7) ^ words[0];
    lanes[1] = std::rotl(lanes[1], 11) ^ words[1];
    lanes[2] = std::rotl(lanes[2], 13) ^ words[2];
    lanes[3] = std::rotl(lanes[3], 17) ^ words[3];
  }
  for (; at < size; ++at) lanes[at % 4] = std::rotl(lanes[at % 4], 5) ^ bytes[at];
  return lanes[0] * 0x9E3779B97F4A7C15ull ^ lanes[1] * 0xC2B2AE3D27D4EB4Full ^ lanes[2] * 0x165667B19E3779F9ull ^
         lanes[3] * 0xD6E8FEB86659FD93ull;
}
