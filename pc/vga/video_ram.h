// Video memory: four planes of 64 KB and the four latches that a CPU read
// fills. Planes 0 and 1 hold characters and attributes in text modes,
// plane 2 the font; in the 16-colour modes each plane is one bit of the
// colour of every dot.
#pragma once
#include <cstdint>

namespace pc::vga {

constexpr uint32_t PlaneSize = 0x10000;

struct VideoRam {
  uint8_t planes[4][PlaneSize] = {};
  uint8_t latches[4] = {};
};

}  // namespace pc::vga
