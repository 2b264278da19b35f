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
// own graphics text, programs' direct writes) relies on. Each writer puts
// back the registers it changed from it.
enum Restore : unsigned {
  RestoreSetReset = 1,
  RestoreEnableSetReset = 2,
  RestoreRotate = 4,
  RestoreMode = 8,
  RestoreBitMask = 16,
  RestoreMapMask = 32,
};

void restore_defaults(unsigned which) {
  if (which & RestoreSetReset) graphics_register(GraphicsSetReset, 0);
  if (which & RestoreEnableSetReset) graphics_register(GraphicsEnableSetReset, 0);
  if (which & RestoreRotate) graphics_register(DataRotate, 0);
  if (which & RestoreMode) graphics_register(GraphicsMode, 0);
  if (which & RestoreBitMask) graphics_register(GraphicsBitMask, 0xFF);
  if (which & RestoreMapMask) map_mask(0x0F);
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

PixelWriter::~PixelWriter() {
  Flush();
  restore_defaults(RestoreSetReset | RestoreEnableSetReset | RestoreRotate | RestoreMode);
}

void PixelWriter::Flush() {
  Queue();
  WriteQueue();
}

void PixelWriter::WriteQueue() {
  RewriteGraphicsList(queued_offsets_, queued_bits_, size_t(queued_));  // the latches keep the other pixels
  queued_ = 0;
}

void PixelWriter::Span(int y, int x0, int x1) {
  Flush();
  const uint32_t first = offset_of(x0, y), last = offset_of(x1, y);
  auto write = [](uint32_t offset, uint8_t pixels) { RewriteGraphics(offset, pixels); };
  if (first == last) {
    write(first, uint8_t(left_mask(x0) & right_mask(x1)));
    return;
  }
  write(first, left_mask(x0));
  RewriteGraphicsBlock(first + 1, 0xFF, last - first - 1);
  write(last, right_mask(x1));
}

// One write a byte for every plane: the planes of the colour's set bits
// take the CPU byte (the pattern row), the others take 0 from set/reset.
PatternWriter::PatternWriter(const uint8_t rows[8], int colour) {
  for (int i = 0; i < 8; ++i) rows_[i] = rows[i];
  graphics_register(GraphicsMode, 0);
  map_mask(0x0F);
  graphics_register(GraphicsEnableSetReset, uint8_t(~colour & 0x0F));
  graphics_register(GraphicsSetReset, 0);
  graphics_register(DataRotate, 0);
  graphics_register(GraphicsBitMask, 0xFF);
}

PatternWriter::~PatternWriter() { restore_defaults(RestoreEnableSetReset | (mask_ != 0xFF ? RestoreBitMask : 0u)); }

void PatternWriter::SetMask(uint8_t mask) {
  if (mask == mask_) return;
  graphics_register(GraphicsBitMask, mask);
  mask_ = mask;
}

void PatternWriter::Span(int y, int x0, int x1) {
  const uint8_t data = rows_[y & 7];
  const uint32_t first = offset_of(x0, y), last = offset_of(x1, y);
  auto edge = [&](uint32_t offset, uint8_t mask) {
    SetMask(mask);
    if (mask != 0xFF) {
      RewriteGraphics(offset, data);  // the latches keep the pixels outside
    } else {
      PokeGraphics(offset, data);
    }
  };
  if (first == last) {
    edge(first, uint8_t(left_mask(x0) & right_mask(x1)));
    return;
  }
  edge(first, left_mask(x0));
  if (last > first + 1) {
    SetMask(0xFF);
    FillGraphicsBlock(first + 1, data, last - first - 1);
  }
  edge(last, right_mask(x1));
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

PlaneReader::PlaneReader(int plane) { graphics_register(ReadMapSelect, uint8_t(plane & 3)); }

PlaneReader::~PlaneReader() { graphics_register(ReadMapSelect, 0); }

void PlaneReader::Read(int y, int first_byte, int count, uint8_t* out) const {
  if (count > 0) ReadGraphicsBlock(uint32_t(y) * BytesPerRow + uint32_t(first_byte), out, size_t(count));
}

void ReadColourMatch(int colour, int y, int first_byte, int count, uint8_t* out) {
  graphics_register(GraphicsMode, 0x08);  // read mode 1
  graphics_register(ColourCompare, uint8_t(colour & 0x0F));
  graphics_register(ColourDontCare, 0x0F);
  if (count > 0) ReadGraphicsBlock(uint32_t(y) * BytesPerRow + uint32_t(first_byte), out, size_t(count));
  graphics_register(GraphicsMode, 0);
  graphics_register(ColourCompare, 0);
}

PlaneWriter::PlaneWriter(Function function) : replace_(function == Function::Replace) {
  graphics_register(GraphicsMode, 0);
  graphics_register(GraphicsEnableSetReset, 0);
  graphics_register(DataRotate, uint8_t(uint8_t(function) << 3));
  graphics_register(GraphicsBitMask, 0xFF);
}

PlaneWriter::~PlaneWriter() {
  restore_defaults(RestoreRotate | RestoreMapMask | (mask_ != 0xFF ? RestoreBitMask : 0u));
}

void PlaneWriter::SelectPlane(int plane) { map_mask(uint8_t(1 << plane)); }

void PlaneWriter::Write(int y, int byte, uint8_t data, uint8_t mask) {
  if (mask == 0) return;
  if (mask != mask_) {
    graphics_register(GraphicsBitMask, mask);
    mask_ = mask;
  }
  const uint32_t offset = uint32_t(y) * BytesPerRow + uint32_t(byte);
  if (!replace_ || mask != 0xFF) {
    RewriteGraphics(offset, data);  // the latches take part
  } else {
    PokeGraphics(offset, data);
  }
}

void PlaneWriter::WriteRow(int y, int byte, const uint8_t* data, int count) {
  if (count <= 0) return;
  if (mask_ != 0xFF) {
    graphics_register(GraphicsBitMask, 0xFF);
    mask_ = 0xFF;
  }
  WriteGraphicsBlock(uint32_t(y) * BytesPerRow + uint32_t(byte), data, size_t(count), !replace_);
}

}  // namespace pc::graph::detail
