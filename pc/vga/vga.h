// The VGA as the rest of pc/ sees it: port decoding, the memory windows,
// scan-out and the text readout used by captures and the `until` command.
// The register model itself is private to pc/vga/ (see README.md there).
//
// Frame timing: frame k of the current timing begins at k / GetRefreshHz()
// seconds of machine time; its vertical retrace begins at
// GetRetraceStartUs(k), near its end. A program polling port 3DAh sees the
// retrace bit change at exactly these moments (each read lets machine time
// run to the next edge). Present frame k when machine time reaches
// GetRetraceStartUs(k), before the waiting program continues: a program
// that writes the start address when the retrace has ended and the preset
// row scan when it has begun then shows both changes in the same frame.
#pragma once
#include <cstdint>

#include "pc/frame.h"

namespace pc::vga {

void Reset();  // power-on state (then the BIOS sets mode 03h: pc::BootVideo)

bool HandlesPort(uint16_t port);
uint8_t ReadPort(uint16_t port);
void WritePort(uint16_t port, uint8_t value);
// What reading 3DAh does to the attribute controller (the next 3C0h write
// is an index), without letting machine time pass: for the BIOS.
void ResetAttributeFlipFlop();

// Scan-out of the current state. `frame_number` drives cursor blink (8
// frames on, 8 off) and character blink (16 frames shown, 16 hidden).
void ScanOutFrame(Frame& frame, uint64_t frame_number);
// Counts every change to video memory or to a register that the picture
// depends on; the runtime rescans only when it (or the blink phase) moved.
uint64_t GetChangeCount();
// Frame rate of the current timing (70 for 350/400 lines, 60 for 480).
int GetRefreshHz();
// The frame being displayed at `machine_us`, and when frame `frame_number`'s
// vertical retrace begins (both in the current timing).
uint64_t GetFrameNumberAt(uint64_t machine_us);
uint64_t GetRetraceStartUs(uint64_t frame_number);

// The visible text screen: character/attribute pairs from the display start,
// `columns` x `rows` as the CRTC defines them (displayed character clocks;
// displayed scan lines / cell height). Returns false in graphics modes.
struct TextScreen {
  int columns = 0;
  int rows = 0;
  uint8_t cells[2 * 132 * 60];  // row by row, character then attribute
};
bool ReadVisibleText(TextScreen& screen);

}  // namespace pc::vga
