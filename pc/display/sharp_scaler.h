// Scaling finished frames for the window, on the CPU: the picture keeps a
// 4:3 aspect (720x400 and 640x400 text, 640x350 and 640x480 graphics all
// fill the same shape) and grows by whole multiples of its line count where
// the window allows, so rows stay even. Columns are sampled by area: an
// output pixel that straddles two source dots mixes them by coverage, so
// 720 dots shown 1067 wide stay crisp without uneven columns.
//
// Only the part of the picture that changed is painted again: a blinking
// cursor repaints one cell, not the window.
#pragma once
#include <cstdint>
#include <vector>

#include "pc/frame.h"

namespace pc::display {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The 4:3 picture of a `frame_height`-line frame in an output of the given
// size, centred: the largest whole multiple of the line count that fits,
// or, when not even one does, the largest 4:3 rectangle.
PixelRect FitPicture(int output_width, int output_height, int frame_height);

// The parts of `frame` whose pixels differ from `previous` (same size
// assumed), looking only at the lines `looked_at`: bands of lines from the
// top down, each as narrow as its changes. Changed
// lines fewer than BandGapLines apart share a band, so a status line at the
// bottom and a meter at the top are two small bands, not one rectangle over
// the unchanged screen between them; what does not fit in Max bands joins
// the last.
struct ChangedBands {
  static constexpr int Max = 8;
  static constexpr int BandGapLines = 8;
  PixelRect band[Max];
  int count = 0;
};
ChangedBands FindChangedBands(const Frame& frame, const Frame& previous,
                              const FrameLines& looked_at = FrameLines::All(MaxFrameHeight));
// The smallest rectangle around all changed bands; w = 0 when nothing
// changed.
PixelRect FindChangedArea(const Frame& frame, const Frame& previous);

class SharpScaler {
 public:
  // Frames of `frame_width` x `frame_height` shown in `picture`.
  void Configure(int frame_width, int frame_height, PixelRect picture);
  // Paints the output pixels that show `area` of `frame` into the output
  // (32-bit 0x00RRGGBB pixels, `pitch` pixels a row); returns the output
  // rectangle painted (within the picture).
  PixelRect Paint(const Frame& frame, PixelRect area, uint32_t* output, int pitch) const;

 private:
  // An output pixel's source: `first` with `weight` of 256, the rest from
  // the next one.
  struct Tap {
    uint16_t first = 0;
    uint16_t weight = 256;
  };
  static std::vector<Tap> make_taps(int source_size, int output_size);

  int frame_width_ = 0;
  int frame_height_ = 0;
  PixelRect picture_;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
};

}  // namespace pc::display
