#include "pc/graph/planar_driver.h"

#include "pc/ports.h"
#include "pc/vga_ports.h"
#include "pc/video_memory.h"

namespace pc::graph::detail {
namespace {

constexpr uint8_t ColourCompare = 0x02;
constexpr uint8_t DataRotate = 0x03;
constexpr uint8_t ReadMapSelect = 0x04;
constexpr uint8_t ColourDontCare = 0x07;

void graphics_register(uint8_t index, uint8_t value) {
  OutPort(GraphicsIndexPort, index);
  OutPort(GraphicsDataPort, value);
}

void map_mask(uint8_t planes) {
  OutPort(SequencerIndexPort, SequencerMapMask);
  OutPort(SequencerDataPort, planes);
}

// The state the BIOS leaves after a mode set, which other code (the BIOS's
// own graphics text, programs' direct writes) relies on.
void restore_defaults() {
  graphics_register(GraphicsSetReset, 0);
  graphics_register(GraphicsEnableSetReset, 0);
  graphics_register(DataRotate, 0);
  graphics_register(ReadMapSelect, 0);
  graphics_register(GraphicsMode, 0);
  graphics_register(ColourDontCare, 0x0F);
  graphics_register(GraphicsBitMask, 0xFF);
  map_mask(0x0F);
}

uint32_t offset_of(int x, int y) { return uint32_t(y) * BytesPerRow + uint32_t(x >> 3); }

uint8_t left_mask(int x) { return uint8_t(0xFF >> (x & 7)); }
uint8_t right_mask(int x) { return uint8_t(0xFF << (7 - (x & 7))); }

}  // namespace

// Write mode 3: the colour comes from set/reset, and the CPU byte (ANDed
// with the bit mask, left at FFh) selects the pixels, so a pixel costs one
// latch read and one write and no register change.
PixelWriter::PixelWriter(int colour, Function function) {
  graphics_register(GraphicsMode, 0x03);
  map_mask(0x0F);
  graphics_register(GraphicsEnableSetReset, 0x0F);
  graphics_register(GraphicsSetReset, uint8_t(colour & 0x0F));
  graphics_register(DataRotate, uint8_t(uint8_t(function) << 3));
  graphics_register(GraphicsBitMask, 0xFF);
}

PixelWriter::~PixelWriter() { restore_defaults(); }

void PixelWriter::Plot(int x, int y) {
  const uint32_t offset = offset_of(x, y);
  PeekGraphics(offset);  // the latches keep the other pixels
  PokeGraphics(offset, uint8_t(0x80 >> (x & 7)));
}

void PixelWriter::Span(int y, int x0, int x1) {
  const uint32_t first = offset_of(x0, y), last = offset_of(x1, y);
  auto write = [](uint32_t offset, uint8_t pixels) {
    PeekGraphics(offset);
    PokeGraphics(offset, pixels);
  };
  if (first == last) {
    write(first, uint8_t(left_mask(x0) & right_mask(x1)));
    return;
  }
  write(first, left_mask(x0));
  for (uint32_t o = first + 1; o < last; ++o) write(o, 0xFF);
  write(last, right_mask(x1));
}

PatternWriter::PatternWriter(const uint8_t rows[8], int colour) : colour_(colour & 0x0F) {
  for (int i = 0; i < 8; ++i) rows_[i] = colour_ == 0 ? 0 : rows[i];
  graphics_register(GraphicsMode, 0);
  graphics_register(GraphicsEnableSetReset, 0);
  graphics_register(GraphicsSetReset, 0);
  graphics_register(DataRotate, 0);
  graphics_register(GraphicsBitMask, 0xFF);
  map_mask(0x0F);
}

PatternWriter::~PatternWriter() { restore_defaults(); }

void PatternWriter::SetMask(uint8_t mask) {
  if (mask == mask_) return;
  graphics_register(GraphicsBitMask, mask);
  mask_ = mask;
}

// Solid rows come from set/reset (every plane in one write); patterned
// rows from the CPU data, plane group by plane group.
void PatternWriter::SetSolid(bool solid, uint8_t colour) {
  if (solid != solid_) {
    graphics_register(GraphicsEnableSetReset, solid ? 0x0F : 0x00);
    solid_ = solid;
  }
  if (solid && colour != set_reset_) {
    graphics_register(GraphicsSetReset, colour);
    set_reset_ = colour;
  }
}

void PatternWriter::SetPlanes(uint8_t planes) {
  if (planes == planes_) return;
  map_mask(planes);
  planes_ = planes;
}

// `data` into the planes selected, bytes of row y from x0 to x1; whole
// bytes need no latch read.
void PatternWriter::Pass(int y, int x0, int x1, uint8_t data) {
  const uint32_t first = offset_of(x0, y), last = offset_of(x1, y);
  auto edge = [&](uint32_t offset, uint8_t mask) {
    SetMask(mask);
    if (mask != 0xFF) PeekGraphics(offset);
    PokeGraphics(offset, data);
  };
  if (first == last) {
    edge(first, uint8_t(left_mask(x0) & right_mask(x1)));
    return;
  }
  edge(first, left_mask(x0));
  if (last > first + 1) {
    SetMask(0xFF);
    for (uint32_t o = first + 1; o < last; ++o) PokeGraphics(o, data);
  }
  edge(last, right_mask(x1));
}

void PatternWriter::Span(int y, int x0, int x1) {
  const uint8_t pattern = rows_[y & 7];
  // Planes of the colour's set bits take the pattern, the others 0; a
  // solid row is one pass through every plane.
  if (pattern == 0xFF || pattern == 0x00) {
    SetSolid(true, pattern == 0 ? 0 : uint8_t(colour_));
    SetPlanes(0x0F);
    Pass(y, x0, x1, 0xFF);
    return;
  }
  SetSolid(false, 0);
  SetPlanes(uint8_t(colour_));
  Pass(y, x0, x1, pattern);
  if (colour_ != 0x0F) {
    SetPlanes(uint8_t(~colour_ & 0x0F));
    Pass(y, x0, x1, 0);
  }
}

int ReadPixel(int x, int y) {
  uint32_t offset = offset_of(x, y);
  uint8_t bit = uint8_t(0x80 >> (x & 7));
  int value = 0;
  for (int plane = 0; plane < 4; ++plane) {
    graphics_register(ReadMapSelect, uint8_t(plane));
    if (PeekGraphics(offset) & bit) value |= 1 << plane;
  }
  graphics_register(ReadMapSelect, 0);
  return value;
}

void ReadPlaneBytes(int plane, int y, int first_byte, int count, uint8_t* out) {
  graphics_register(ReadMapSelect, uint8_t(plane));
  uint32_t offset = uint32_t(y) * BytesPerRow + uint32_t(first_byte);
  for (int i = 0; i < count; ++i) out[i] = PeekGraphics(offset + uint32_t(i));
  graphics_register(ReadMapSelect, 0);
}

void ReadColourMatch(int colour, int y, int first_byte, int count, uint8_t* out) {
  graphics_register(GraphicsMode, 0x08);  // read mode 1
  graphics_register(ColourCompare, uint8_t(colour & 0x0F));
  graphics_register(ColourDontCare, 0x0F);
  uint32_t offset = uint32_t(y) * BytesPerRow + uint32_t(first_byte);
  for (int i = 0; i < count; ++i) out[i] = PeekGraphics(offset + uint32_t(i));
  graphics_register(GraphicsMode, 0);
  graphics_register(ColourCompare, 0);
}

PlaneWriter::PlaneWriter(Function function) {
  graphics_register(GraphicsMode, 0);
  graphics_register(GraphicsEnableSetReset, 0);
  graphics_register(DataRotate, uint8_t(uint8_t(function) << 3));
  graphics_register(GraphicsBitMask, 0xFF);
}

PlaneWriter::~PlaneWriter() { restore_defaults(); }

void PlaneWriter::SelectPlane(int plane) { map_mask(uint8_t(1 << plane)); }

void PlaneWriter::Write(int y, int byte, uint8_t data, uint8_t mask) {
  if (mask == 0) return;
  if (mask != mask_) {
    graphics_register(GraphicsBitMask, mask);
    mask_ = mask;
  }
  uint32_t offset = uint32_t(y) * BytesPerRow + uint32_t(byte);
  PeekGraphics(offset);
  PokeGraphics(offset, data);
}

}  // namespace pc::graph::detail
