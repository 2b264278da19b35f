#include "pc/bios/video_mode_tables.h"

namespace pc::bios {
namespace {

#define EGA_PALETTE 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, \
                    0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F

constexpr VideoModeTable Tables[] = {
    // 03h: 80x25 text, 9x16 cells, 720x400 at 70 Hz (28 MHz clock).
    {0x03, false, 80, 25, 16, 0x1000, 0x67,
     {0x00, 0x03, 0x00, 0x02},
     {0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
      0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF},
     {EGA_PALETTE, 0x0C, 0x00, 0x0F, 0x08},
     {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x00, 0xFF}},
    // 10h: 640x350, 16 colours, 70 Hz.
    {0x10, true, 80, 25, 14, 0x8000, 0xA3,
     {0x01, 0x0F, 0x00, 0x06},
     {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x40, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x83, 0x85, 0x5D, 0x28, 0x0F, 0x63, 0xBA, 0xE3, 0xFF},
     {EGA_PALETTE, 0x01, 0x00, 0x0F, 0x00},
     {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF}},
    // 12h: 640x480, 16 colours, 60 Hz.
    {0x12, true, 80, 30, 16, 0xA000, 0xE3,
     {0x01, 0x0F, 0x00, 0x06},
     {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0B, 0x3E, 0x00, 0x40, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0xEA, 0x8C, 0xDF, 0x28, 0x00, 0xE7, 0x04, 0xE3, 0xFF},
     {EGA_PALETTE, 0x01, 0x00, 0x0F, 0x00},
     {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF}},
};

#undef EGA_PALETTE

// One turn of the colour wheel from five levels: blue, magenta, red,
// yellow, green, cyan and back towards blue, 24 steps.
void add_wheel(DefaultDacEntry (&entries)[256], int& next, const uint8_t (&v)[5]) {
  const uint8_t steps[24][3] = {
      {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
      {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
      {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
  for (const auto& s : steps) entries[next++] = {v[s[0]], v[s[1]], v[s[2]]};
}

}  // namespace

const VideoModeTable* FindVideoModeTable(uint8_t mode) {
  for (const VideoModeTable& table : Tables) {
    if (table.mode == mode) return &table;
  }
  return nullptr;
}

void MakeDefaultDac(DefaultDacEntry (&entries)[256]) {
  for (int i = 0; i < 64; ++i) {
    auto level = [i](int high_bit, int low_bit) {
      return uint8_t(((i >> high_bit) & 1) * 42 + ((i >> low_bit) & 1) * 21);
    };
    entries[i] = {level(2, 5), level(1, 4), level(0, 3)};
  }
  // The standard palette's entries 64-255: the last wheels of the 256-colour
  // table (high intensity at low saturation, then medium and low intensity)
  // and 8 blacks.
  const uint8_t levels[9][5] = {
      {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  DefaultDacEntry standard[256] = {};
  int next = 32;
  for (const auto& v : levels) add_wheel(standard, next, v);
  for (int i = 64; i < 256; ++i) entries[i] = standard[i];
}

}  // namespace pc::bios
