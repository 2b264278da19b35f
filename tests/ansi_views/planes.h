// Reading the 16-colour planar picture back from the VGA's planes, as a
// program would (read mode 0, one plane at a time).
#pragma once
#include <cstdint>

namespace planes {

// Mode 12h (640x480x16) freshly set.
void SetGraphicsMode();
// The colour (0..15) of pixel (x, y).
uint8_t PixelColour(int x, int y);
// The graphics controller's bit mask, enable set/reset and rotate/function.
uint8_t GraphicsRegister(uint8_t index);
// The CRT controller's start address.
uint16_t DisplayStart();

}  // namespace planes
