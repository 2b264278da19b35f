// The VGA as the rest of pc/ sees it: port decoding, the memory windows,
// scan-out and the text readout used by captures and the `until` command.
// The register model itself is private to pc/vga/ (see README.md there).
//
// The frame clock itself is the runtime's (pc/runtime/machine_internal.h):
// the VGA gives it the refresh rate, and a read of 3DAh lets time pass to
// its next retrace edge before answering.
#pragma once
#include <cstdint>

#include "pc/frame.h"

namespace pc::vga {

void Reset();  // power-on state (then the BIOS sets mode 03h)

inline bool HandlesPort(uint16_t port) {
  return (port >= 0x3C0 && port <= 0x3CF) || port == 0x3D4 || port == 0x3D5 || port == 0x3DA;
}
uint8_t ReadPort(uint16_t port);
void WritePort(uint16_t port, uint8_t value);
// WritePort of the low byte to `port`, then of the high byte to port + 1.
void WritePortWord(uint16_t port, uint16_t value);
// What reading 3DAh does to the attribute controller (the next 3C0h write
// is an index), without letting machine time pass: for the BIOS.
void ResetAttributeFlipFlop();
// Where character map `map` (0-7) starts in plane 2: maps 0-3 at 16 KB
// steps, maps 4-7 8 KB into each of those.
uint32_t CharacterMapBase(int map);
// True when the machine settings say VPC_ADAPTER=cga: the machine then plays
// a CGA-class adapter (no EGA/VGA answer from the BIOS, a status port that
// follows every scan line).
bool CgaClassAdapter();
// The input status bits (3DAh) at this moment, without letting time pass
// as a read does; the flip-flop is left alone.
uint8_t PeekInputStatus();

// Scan-out of the current state. `frame_number` drives cursor blink (8
// frames on, 8 off) and character blink (16 frames shown, 16 hidden).
void ScanOutFrame(Frame& frame, uint64_t frame_number);
// The same picture in colour numbers (see PaletteFrame).
void ScanOutFrame(PaletteFrame& frame, uint64_t frame_number);
// The same result for a frame that holds the previous result of this call
// (the window's frame): in text modes only the character rows whose cells
// changed, or whose cursor or blinking characters changed phase, are drawn
// again; any register or font change draws the whole frame. Returns the
// scan lines that may differ from before (none when nothing was drawn).
using pc::FrameLines;
FrameLines ScanOutFrameUpdate(Frame& frame, uint64_t frame_number);
// Counts every change to video memory or to a register that the picture
// depends on; the runtime rescans only when it (or the blink phase) moved.
uint64_t GetChangeCount();
// Moves when video memory changed, or when the registers differ from what
// they were at the previous call (a program that moves the cursor about and
// back between two calls did no work): how the machine tells a program that
// polls the keyboard in a busy loop from one that draws.
uint64_t GetWorkCount();
// Frame rate of the current timing (70 for 350/400 lines, 60 for 480).
int GetRefreshHz();

// The visible text screen: character/attribute pairs from the display start,
// `columns` x `rows` as the CRTC defines them (displayed character clocks;
// displayed scan lines / cell height). Returns false in graphics modes.
struct TextScreen {
  int columns = 0;
  int rows = 0;
  uint8_t cells[2 * 132 * 60];  // row by row, character then attribute
  // The cell of the text cursor, -1 when it is off (cursor-off bit, or no
  // scan line of the cell in its range) or not on the screen.
  int cursor_column = -1;
  int cursor_row = -1;
};
bool ReadVisibleText(TextScreen& screen);

// The 16 text colours as the screen shows them now (attribute palette and
// DAC, 0x00RRGGBB), and whether attribute bit 7 blinks (false: bright
// backgrounds). For displays that draw cells rather than pixels.
struct TextColours {
  uint32_t rgb[16] = {};
  bool blink = true;
};
void ReadTextColours(TextColours& colours);

// The glyphs text cells are drawn with now (plane 2): map A for attributes
// with bit 3 set, map B for the others; `height` rows of 8 dots a glyph
// (most significant bit leftmost), 32 bytes apart.
struct TextGlyphs {
  int height = 16;
  uint8_t map_a[256 * 32];
  uint8_t map_b[256 * 32];
};
void ReadTextGlyphs(TextGlyphs& glyphs);

}  // namespace pc::vga
