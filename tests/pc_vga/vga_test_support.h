// Helpers of the VGA tests: port access by register, scan-out into one
// shared frame, and the colours of the default palette.
#pragma once
#include <cstdint>
#include <string>

#include "pc/frame.h"

namespace vga_test {

void OutSequencer(uint8_t index, uint8_t value);
void OutCrtc(uint8_t index, uint8_t value);
uint8_t InCrtc(uint8_t index);
void OutGraphics(uint8_t index, uint8_t value);
void OutAttribute(uint8_t index, uint8_t value);

// The frame of the current state (one shared frame: large).
const pc::Frame& ScanOut(uint64_t frame_number = 0);
inline uint32_t Dot(const pc::Frame& frame, int x, int y) { return frame.pixels[y * pc::MaxFrameWidth + x]; }
bool SameFrames(const pc::Frame& a, const pc::Frame& b);

// 0x00RRGGBB of text colour 0-15 with the BIOS's palette and DAC.
uint32_t DefaultRgb(int colour);

// Writes a character/attribute pair at a cell of the text window.
void PutCell(int row, int column, uint8_t character, uint8_t attribute, int columns = 80);

std::string GoldenPath(const std::string& name);

}  // namespace vga_test
