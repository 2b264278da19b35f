// Packed pictures and the palette fades around them.
//
// A packed picture is a run-length form of a colour text screen: each byte
// is a character (20h..FFh), a colour code (00h..0Fh foreground, 10h..17h
// background, 1Bh blink toggle), a new line (18h) or a run (19h n: n + 1
// blanks; 1Ah n c: n + 1 copies of c). 1Ch..1Fh are ignored. Decoding
// starts black on black and writes cells from the top-left corner; nothing
// is cleared first. tools/screenpack makes the pictures.
//
// The palette routines drive the VGA DAC through its ports and pace the
// fades by the vertical retrace: the kwazapp screens save the palette once,
// then fade out, clear, decode and fade back in for each picture.
#pragma once
#include <cstddef>
#include <cstdint>

namespace appgen {

// Unpacks `length` source bytes into text memory from `destination` (a byte
// offset into the B800h window).
void Decode(const uint8_t* source, uint32_t destination, size_t length);
// The same into a buffer of cell pairs; cells beyond `cells_size` bytes
// are dropped.
void DecodeToCells(const uint8_t* source, size_t length, uint8_t* cells, size_t cells_size);

// Returns when a vertical retrace has just begun.
void WaitForRetrace();
void ReadPaletteEntry(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue);
void WritePaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);

// The 256 entries of 6-bit red, green, blue read by SavePalette; every
// fade-in goes back to them.
extern uint8_t SavedPalette[256][3];
void SavePalette();
// 64 retraces: each step takes one unit off every component above 0 of
// entries 1..255 (entry 0 is left alone).
void FadeOut();
// 64 retraces: each step adds one unit to every component below its saved
// value, for all 256 entries.
void FadeIn();

}  // namespace appgen
