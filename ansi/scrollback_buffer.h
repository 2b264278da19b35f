// ScrollbackBuffer: the picture that BufferAnsiDevice draws into, 409 rows
// of 80 cells (character byte, then attribute byte), row r (1-based) at byte
// (r - 1) x 160. Characters land on rows 1..408 only; row 409 is reached by
// the erase commands alone, and the viewers show at most 409 lines.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int ScrollbackRows = 409;
constexpr int ScrollbackStoreRows = 408;
constexpr int ScrollbackColumns = 80;
constexpr size_t ScrollbackRowBytes = 160;

struct ScrollbackBuffer {
  uint8_t bytes[ScrollbackRows * ScrollbackRowBytes];

  // Row r (1..409) as 160 bytes.
  uint8_t* Row(int row) { return bytes + (row - 1) * ScrollbackRowBytes; }
  const uint8_t* Row(int row) const { return bytes + (row - 1) * ScrollbackRowBytes; }
};
static_assert(sizeof(ScrollbackBuffer) == 65440);
