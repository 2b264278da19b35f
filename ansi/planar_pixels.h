// Pixels of the 16-colour planar modes (640 pixels a row, 80 bytes a pixel
// row at segment A000h), written the way the VGA views write them: through
// the graphics controller in write mode 0 with set/reset enabled on all four
// planes, the bit mask selecting the pixels, one read (loading the latches)
// and one write of video memory for each byte touched. Offsets wrap at
// 64 KB, as the planes do.
//
// SetPlanarPixel programs the whole register sequence for one pixel. The
// span writers give the same planes with one read-modify-write per colour
// per byte: the pixels of a byte that share a colour share one write.
#pragma once
#include <cstdint>

// One pixel: bit mask, write mode 0, rotate/function 0, set/reset := colour,
// enable set/reset := 0Fh, read and write back the byte; then bit mask FFh,
// rotate/function 0, enable set/reset 0.
void SetPlanarPixel(int x, int y, uint8_t colour);

// A colour of a span that leaves its pixel as it is.
constexpr uint8_t KeepPixel = 0xFF;

// Pixels x .. x + count - 1 of pixel row y take colours[0 .. count - 1]
// (KeepPixel entries are skipped). x may run past 639 into the next row's
// bytes, as the address arithmetic does on the card.
void WritePixelSpan(int x, int y, const uint8_t* colours, int count);
// Pixels x .. x + count - 1 of pixel row y in one colour.
void FillPixelSpan(int x, int y, int count, uint8_t colour);

// `length` bytes of every plane from offset 0 := colour 0.
void ClearPlanes(uint32_t length);

// The CRT controller's start address (the byte at the top-left corner),
// written with interrupts held between the two bytes, timed to the display:
// after the retrace has ended, and the call returns when the next retrace
// has begun, so each call is one frame.
void SetDisplayStart(uint16_t start);
