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
// The same inside the palette frame's rows: whole character clocks only.
void SizeFrame(const VgaCard& card, PaletteFrame& frame, int dots_per_clock);

// The number of colour `rgb` in the palette frame, numbered now when new.
uint8_t NumberColour(PaletteFrame& frame, uint32_t rgb);
// The numbers the 16 dot colours have in the palette frame so far; those
// that have none are Unnumbered.
constexpr uint16_t Unnumbered = 0x100;
void FindColourNumbers(const PaletteFrame& frame, const ColourTable& colours, uint16_t numbers[16]);

// The cells of each character row as a frame's last text scan-out drew
// them, so an update of that frame can keep the pixels of a row whose
// cells are the same (unless its cursor or a blinking character changed
// phase). `valid` says the frame holds that scan-out and nothing but text
// cells may have changed since (the caller checks registers and font).
struct TextRowCache {
  static constexpr int MaxRows = MaxFrameHeight;  // one-line character rows at most
  static constexpr int MaxCellBytes = 2 * (MaxFrameWidth / 8);
  bool valid = false;
  bool cursor_on = false;
  bool blink_hidden = false;
  uint16_t cursor_location = 0;
  int rows = 0;
  FrameLines drawn;  // the scan lines the last scan-out drew
  uint8_t cells[MaxRows][MaxCellBytes];
};

// With `cache`, only the rows that changed since the cached scan-out are
// drawn, and the cache then describes this one.
void ScanOutText(const VgaCard& card, Frame& frame, uint64_t frame_number, TextRowCache* cache = nullptr);
void ScanOutText(const VgaCard& card, PaletteFrame& frame, uint64_t frame_number);
void ScanOutPlanar(const VgaCard& card, Frame& frame);
void ScanOutPlanar(const VgaCard& card, PaletteFrame& frame);

}  // namespace pc::vga
