// Video memory: four planes of 64 KB and the four latches that a CPU read
// fills. Planes 0 and 1 hold characters and attributes in text modes,
// plane 2 the font; in the 16-colour modes each plane is one bit of the
// colour of every dot.
#pragma once
#include <cstdint>

namespace pc::vga {

constexpr uint32_t PlaneSize = 0x10000;

// The planes have no initialiser, so the card of the machine can start on
// fresh zeroed pages (Card) without a pass over all 256 KiB; a value-
// initialised record (`VideoRam{}`, make_unique) is zeroed as before.
struct VideoRam {
  uint8_t planes[4][PlaneSize];
  uint8_t latches[4] = {};
};

// The four planes' bytes at one address, or the latches, as one word:
// plane p in bits 8p..8p+7 (the write pipeline's layout).
inline uint32_t PlaneWord(const VideoRam& ram, uint32_t address) {
  return uint32_t(ram.planes[0][address]) | uint32_t(ram.planes[1][address]) << 8 |
         uint32_t(ram.planes[2][address]) << 16 | uint32_t(ram.planes[3][address]) << 24;
}
inline uint32_t LatchWord(const VideoRam& ram) {
  return uint32_t(ram.latches[0]) | uint32_t(ram.latches[1]) << 8 | uint32_t(ram.latches[2]) << 16 |
         uint32_t(ram.latches[3]) << 24;
}
inline void LoadLatches(VideoRam& ram, uint32_t word) {
  for (int p = 0; p < 4; ++p) ram.latches[p] = uint8_t(word >> (8 * p));
}

// Stores the bytes of `word` at `address` in the planes of `planes` (the
// map mask); whether any of them changed.
[[gnu::always_inline]] inline bool StorePlanes(VideoRam& ram, uint8_t planes, uint32_t address, uint32_t word) {
  bool changed = false;
  auto store = [&](int p) {
    const uint8_t byte = uint8_t(word >> (8 * p));
    uint8_t& cell = ram.planes[p][address];
    changed |= cell != byte;
    cell = byte;
  };
  if (planes == 0x0F) {  // the usual case, without a test per plane
    store(0), store(1), store(2), store(3);
  } else {
    for (int p = 0; p < 4; ++p)
      if (planes >> p & 1) store(p);
  }
  return changed;
}

}  // namespace pc::vga
