// Scan-out: a pure function from the state of a card to the picture the
// monitor shows, computed the way the VGA's display pipeline works. The
// CRT controller walks video memory from the start address (row by row,
// `offset` apart, beginning at the preset row scan); text modes look each
// character's glyph row up in plane 2, graphics modes combine one bit of
// each plane per dot; the attribute controller maps colours through its
// palette registers and the DAC gives the RGB.
#pragma once
#include <cstdint>

#include "pc/frame.h"

namespace pc::vga {

struct VgaCard;
struct TextRowCache;

// With `cache` (text modes only), rows whose cells did not change since the
// cached scan-out into the same frame keep their pixels.
void ScanOut(const VgaCard& card, Frame& frame, uint64_t frame_number, TextRowCache* cache = nullptr);
// The same picture in colour numbers, drawn straight into the frame's rows.
void ScanOut(const VgaCard& card, PaletteFrame& frame, uint64_t frame_number);

// Blink phases: the cursor is shown for 8 frames out of 16, blinking
// characters for 16 frames out of 32.
inline bool CursorPhaseOn(uint64_t frame_number) { return (frame_number & 8) == 0; }
inline bool BlinkPhaseOn(uint64_t frame_number) { return (frame_number & 16) == 0; }

}  // namespace pc::vga
