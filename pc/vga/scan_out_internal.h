// Pieces shared by the text and the graphics scan-out.
#pragma once
#include <cstdint>

#include "pc/frame.h"
#include "pc/vga/video_ram.h"

namespace pc::vga {

struct VgaCard;

// RGB of the 16 dot colours through the attribute palette and the DAC,
// computed once per frame.
struct ColourTable {
  uint32_t rgb[16];
};
ColourTable MakeColourTable(const VgaCard& card);

// The plane address the display fetches at character clock `clock`, with
// `step` plane bytes per clock (the CRTC's AddressStep).
inline uint32_t FetchAddress(uint32_t clock, uint32_t step) { return (clock * step) & (PlaneSize - 1); }

// The frame's size from the CRT controller: displayed scan lines, and
// character clocks times the dots per clock, kept inside a Frame.
void SizeFrame(const VgaCard& card, Frame& frame, int dots_per_clock);

void ScanOutText(const VgaCard& card, Frame& frame, uint64_t frame_number);
void ScanOutPlanar(const VgaCard& card, Frame& frame);

}  // namespace pc::vga
