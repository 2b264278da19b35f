// A finished picture of the screen, as the VGA scans it out.
#pragma once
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

}  // namespace pc
