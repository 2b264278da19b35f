// Scan-out of the 16-colour planar modes: each byte address holds 8 dots,
// one colour bit of each in each plane, leftmost dot in bit 7.
#include <cstring>

#include "pc/vga/card.h"
#include "pc/vga/scan_out_internal.h"

namespace pc::vga {
namespace {

// For each plane byte, its 8 bits spread to the low bit of 8 nibbles,
// leftmost dot in the lowest nibble: four lookups shifted by the plane
// number give the 8 dot colours of an address as 8 nibbles.
struct Spread {
  uint32_t dots[256];
  Spread() {
    for (int bits = 0; bits < 256; ++bits) {
      uint32_t value = 0;
      for (int dot = 0; dot < 8; ++dot) {
        if (bits & (0x80 >> dot)) value |= uint32_t(1) << (4 * dot);
      }
      dots[bits] = value;
    }
  }
};
const Spread Spreads;

}  // namespace

void ScanOutPlanar(const VgaCard& card, Frame& frame) {
  const CrtController& crtc = card.crtc;
  ColourTable colours = MakeColourTable(card);
  // Two dots at a time: both RGB values for each byte of two colours.
  uint64_t pairs[256];
  for (int i = 0; i < 256; ++i) pairs[i] = colours.rgb[i & 0x0F] | uint64_t(colours.rgb[i >> 4]) << 32;
  int columns = frame.width / 8;
  int last_row_scan = CharacterHeight(crtc) - 1;
  int repeat = DoubleScan(crtc) ? 2 : 1;
  uint32_t step = uint32_t(AddressStep(crtc));
  uint32_t row_distance = RowDistance(crtc);
  const uint8_t* p0 = card.ram.planes[0];
  const uint8_t* p1 = card.ram.planes[1];
  const uint8_t* p2 = card.ram.planes[2];
  const uint8_t* p3 = card.ram.planes[3];

  uint32_t clock = StartAddress(crtc);
  int row_scan = PresetRowScan(crtc);
  int line_compare = LineCompare(crtc);
  for (int y = 0; y < frame.height; ++y) {
    if (y == line_compare + 1) {
      clock = 0;
      row_scan = 0;
    }
    uint32_t* out = frame.pixels + y * MaxFrameWidth;
    for (int c = 0; c < columns; ++c, out += 8) {
      uint32_t a = FetchAddress(clock + uint32_t(c), step);
      uint32_t dots = Spreads.dots[p0[a]] | Spreads.dots[p1[a]] << 1 | Spreads.dots[p2[a]] << 2 |
                      Spreads.dots[p3[a]] << 3;
      uint64_t two[4] = {pairs[dots & 0xFF], pairs[(dots >> 8) & 0xFF], pairs[(dots >> 16) & 0xFF],
                         pairs[dots >> 24]};
      std::memcpy(out, two, sizeof two);
    }
    // Each scan line is repeated when double scanning; the row scan counter
    // moves on after the cell height (1 in the standard modes).
    if ((y + 1) % repeat != 0) continue;
    if (row_scan == last_row_scan) {
      row_scan = 0;
      clock += row_distance;
    } else {
      row_scan = (row_scan + 1) & 0x1F;
    }
  }
}

}  // namespace pc::vga
