// Scan-out of the 16-colour planar modes: each byte address holds 8 dots,
// one colour bit of each in each plane, leftmost dot in bit 7. One walk
// over the lines serves both pixel kinds: RGB into a Frame, colour numbers
// four bits a dot into a PaletteFrame.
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

// RGB dots, two at a time: both RGB values for each byte of two colours.
class RgbPixels {
 public:
  RgbPixels(const VgaCard& card, Frame& frame) : frame_(frame) {
    ColourTable colours = MakeColourTable(card);
    for (int i = 0; i < 256; ++i) pairs_[i] = colours.rgb[i & 0x0F] | uint64_t(colours.rgb[i >> 4]) << 32;
  }
  uint32_t* Line(int y) { return frame_.pixels + y * MaxFrameWidth; }
  // The 8 dot colours `dots` (8 nibbles, leftmost lowest) of column `c`.
  void Put(uint32_t* line, int c, uint32_t dots) const {
    uint64_t two[4] = {pairs_[dots & 0xFF], pairs_[(dots >> 8) & 0xFF], pairs_[(dots >> 16) & 0xFF],
                       pairs_[dots >> 24]};
    std::memcpy(line + 8 * c, two, sizeof two);
  }
  // RGB needs no numbering: every line is done as drawn.
  static constexpr bool LineDone() { return true; }
  void NumberDots(uint32_t) {}

 private:
  Frame& frame_;
  uint64_t pairs_[256];
};

// Colour numbers: for each byte of two dot colours (left one low), the
// byte of their two numbers (left one high); bit 32 marks a pair with a
// colour not numbered yet. A line that shows such colours is drawn again
// once they are numbered in the order of their first dots.
class PalettePixels {
 public:
  PalettePixels(const VgaCard& card, PaletteFrame& frame) : frame_(frame), colours_(MakeColourTable(card)) {
    FindColourNumbers(frame, colours_, number_);
    make_pairs();
  }
  uint8_t* Line(int y) { return frame_.Row(y); }
  void Put(uint8_t* line, int c, uint32_t dots) {
    const uint64_t word = pairs_[dots & 0xFF] | pairs_[(dots >> 8) & 0xFF] << 8 |
                          pairs_[(dots >> 16) & 0xFF] << 16 | pairs_[dots >> 24] << 24;
    unnumbered_ |= word;
    const uint32_t bytes = uint32_t(word);
    std::memcpy(line + 4 * c, &bytes, 4);
  }
  // False when the line drawn showed colours not numbered yet.
  bool LineDone() {
    const bool done = (unnumbered_ >> 32) == 0;
    unnumbered_ = 0;
    return done;
  }
  void NumberDots(uint32_t dots) {
    bool numbered = false;
    for (int dot = 0; dot < 8; ++dot) {
      const uint8_t colour = (dots >> (4 * dot)) & 0x0F;
      if (number_[colour] & Unnumbered) {
        number_[colour] = NumberColour(frame_, colours_.rgb[colour]);
        numbered = true;
      }
    }
    if (numbered) make_pairs();
  }

 private:
  void make_pairs() {
    for (int i = 0; i < 256; ++i) {
      pairs_[i] = uint64_t(number_[i & 0x0F] << 4 | number_[i >> 4]);
      if ((number_[i & 0x0F] | number_[i >> 4]) & Unnumbered) pairs_[i] = uint64_t(1) << 32;
    }
  }

  PaletteFrame& frame_;
  ColourTable colours_;
  uint16_t number_[16];  // of each dot colour, or Unnumbered
  uint64_t pairs_[256];
  uint64_t unnumbered_ = 0;  // the pairs of the line so far, or-ed
};

template <typename Pixels>
void scan_out_planar(const VgaCard& card, Pixels& out, int width, int height) {
  const CrtController& crtc = card.crtc;
  int columns = width / 8;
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
  for (int y = 0; y < height; ++y) {
    if (y == line_compare + 1) {
      clock = 0;
      row_scan = 0;
    }
    auto dots_at = [&](int c) {
      uint32_t a = FetchAddress(clock + uint32_t(c), step);
      return Spreads.dots[p0[a]] | Spreads.dots[p1[a]] << 1 | Spreads.dots[p2[a]] << 2 | Spreads.dots[p3[a]] << 3;
    };
    auto* line = out.Line(y);
    for (int c = 0; c < columns; ++c) out.Put(line, c, dots_at(c));
    if (!out.LineDone()) {
      for (int c = 0; c < columns; ++c) out.NumberDots(dots_at(c));
      for (int c = 0; c < columns; ++c) out.Put(line, c, dots_at(c));
      out.LineDone();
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

}  // namespace

void ScanOutPlanar(const VgaCard& card, Frame& frame) {
  RgbPixels out(card, frame);
  scan_out_planar(card, out, frame.width, frame.height);
}

void ScanOutPlanar(const VgaCard& card, PaletteFrame& frame) {
  PalettePixels out(card, frame);
  scan_out_planar(card, out, frame.width, frame.height);
}

}  // namespace pc::vga
