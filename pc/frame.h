// A finished picture of the screen, as the VGA scans it out.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace pc {

constexpr int MaxFrameWidth = 720;   // 80 columns of 9 dots
constexpr int MaxFrameHeight = 480;

struct Frame {
  int width = 0;   // pixels actually scanned out (640 or 720)
  int height = 0;  // 350, 400 or 480
  // 0x00RRGGBB, row-major, `width` pixels per row (stride MaxFrameWidth).
  uint32_t pixels[MaxFrameWidth * MaxFrameHeight];
};

// A picture of the screen in colour numbers, four bits a dot (two dots a
// byte, the left one in the high half), drawn into rows the caller owns:
// a sixth of a Frame's memory, and rows that can be a band of a larger
// picture (`rows` and `stride` place them). The scan-out draws the whole
// character cells that fit in `max_width` dots and no more than
// `max_height` lines; an odd last dot leaves the low half of its byte 0.
// Colours are numbered in the order they first appear, top to bottom and
// left to right, dots of the same RGB sharing a number; the numbering goes
// on from one scan-out to the next into the same frame, so the screens of
// a long picture share one palette. Beyond 16 colours (the palette changed
// between scan-outs) the new ones share the last number.
struct PaletteFrame {
  uint8_t* rows = nullptr;  // the byte of the first two dots of the top row
  size_t stride = 0;        // bytes from one row to the next
  int max_width = 0;
  int max_height = 0;
  int width = 0;   // what the last scan-out drew
  int height = 0;
  uint32_t colours[16] = {};  // 0x00RRGGBB of each number
  int colour_count = 0;

  uint8_t* Row(int y) const { return rows + stride * static_cast<size_t>(y); }
};

// The scan lines a frame update drew again, as bands from the top down;
// the lines between them kept their pixels. Lines added past the last of
// MaxBands bands join it.
struct FrameLines {
  static constexpr int MaxBands = 8;
  struct Band {
    int first = 0;
    int count = 0;
  };
  Band band[MaxBands];
  int count = 0;

  // Lines [first, first + lines), added in top-down order.
  void Add(int first, int lines) {
    if (lines <= 0) return;
    if (count > 0) {
      Band& last = band[count - 1];
      if (first <= last.first + last.count || count == MaxBands) {
        last.count = std::max(last.count, first + lines - last.first);
        return;
      }
    }
    band[count++] = {first, lines};
  }
  static FrameLines All(int height) {
    FrameLines lines;
    lines.Add(0, height);
    return lines;
  }
  bool Contains(int line) const {
    for (int i = 0; i < count; ++i) {
      if (line >= band[i].first && line < band[i].first + band[i].count) return true;
    }
    return false;
  }
  // The first line of the first band and the end of the last (0, 0 when
  // nothing was drawn).
  int First() const { return count > 0 ? band[0].first : 0; }
  int End() const { return count > 0 ? band[count - 1].first + band[count - 1].count : 0; }
};

}  // namespace pc
