// Pieces shared by the text and the graphics scan-out.
#pragma once
#include <cstdint>

#include "pc/frame.h"

namespace pc::vga {

struct VgaCard;

// RGB of the 16 dot colours through the attribute palette and the DAC,
// computed once per frame.
struct ColourTable {
  uint32_t rgb[16];
};
ColourTable MakeColourTable(const VgaCard& card);

// The frame's size from the CRT controller: displayed scan lines, and
// character clocks times the dots per clock, kept inside a Frame.
void SizeFrame(const VgaCard& card, Frame& frame, int dots_per_clock);

void ScanOutText(const VgaCard& card, Frame& frame, uint64_t frame_number);
void ScanOutPlanar(const VgaCard& card, Frame& frame);

}  // namespace pc::vga
