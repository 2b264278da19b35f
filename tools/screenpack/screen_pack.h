// The packer of kwazapp's pictures: the exact inverse of its decoder, so
// decoding the packed bytes onto any screen gives every cell of the
// picture. Byte codes: 20h..FFh a character; 00h..0Fh foreground; 10h..17h
// background; 19h n = n + 1 blanks; 1Ah n c = n + 1 copies of c; 1Bh flips
// the blink bit. Every cell is written (no new-line codes are needed:
// the output position runs on from row to row), so nothing depends on what
// the screen held before.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace screenpack {

std::vector<uint8_t> PackScreen(const uint8_t* cells, size_t cell_count);

}  // namespace screenpack
