#include "pc/graph/planar_driver.h"

#include <algorithm>

#include "pc/ports.h"
#include "pc/vga_ports.h"
#include "pc/video_memory.h"

namespace pc::graph::detail {
namespace {

constexpr uint8_t ColourCompare = 0x02;
constexpr uint8_t DataRotate = 0x03;
constexpr uint8_t ReadMapSelect = 0x04;
constexpr uint8_t ColourDontCare = 0x07;

// Index and data in one word write, as drivers do.
void graphics_register(uint8_t index, uint8_t value) { OutPortWord(GraphicsIndexPort, uint16_t(index | value << 8)); }

void map_mask(uint8_t planes) { OutPortWord(SequencerIndexPort, uint16_t(SequencerMapMask | planes << 8)); }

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

void PixelWriter::PlotRun(int y, int x0, int x1) {
  const uint32_t first = offset_of(x0, y), last = offset_of(x1, y);
  if (first == last) {
    PlotBits(first, uint8_t(left_mask(x0) & right_mask(x1)));
    return;
  }
  PlotBits(first, left_mask(x0));
  for (uint32_t offset = first + 1; offset < last; ++offset) PlotBits(offset, 0xFF);
  PlotBits(last, right_mask(x1));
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

PatternWriter::~PatternWriter() {
  WriteQueue();
  restore_defaults(RestoreEnableSetReset | (mask_ != 0xFF ? RestoreBitMask : 0u));
}

void PatternWriter::SetMask(uint8_t mask) {
  if (mask == mask_) return;
  graphics_register(GraphicsBitMask, mask);
  mask_ = mask;
}

namespace {

// The group of an edge's bit mask: a left edge's masks (01h..7Fh, the
// right-hand bits) are groups 0..6, a right edge's (80h..FEh) 7..13, the
// masks of spans within one byte share group 14.
int edge_group(uint8_t mask) {
  switch (mask) {
    case 0x7F: return 0;
    case 0x3F: return 1;
    case 0x1F: return 2;
    case 0x0F: return 3;
    case 0x07: return 4;
    case 0x03: return 5;
    case 0x01: return 6;
    case 0x80: return 7;
    case 0xC0: return 8;
    case 0xE0: return 9;
    case 0xF0: return 10;
    case 0xF8: return 11;
    case 0xFC: return 12;
    case 0xFE: return 13;
    default: return 14;
  }
}

}  // namespace

// The queue sorted by group (a counting sort), then each run of one mask
// in the order queued; the latches keep the pixels outside it.
void PatternWriter::WriteQueue() {
  if (queued_ == 0) return;
  constexpr int Groups = 15;
  int start[Groups + 1] = {};
  uint8_t group[QueueSize];
  for (int i = 0; i < queued_; ++i) ++start[(group[i] = uint8_t(edge_group(queued_masks_[i]))) + 1];
  for (int g = 0; g < Groups; ++g) start[g + 1] += start[g];
  uint32_t offsets[QueueSize];
  uint8_t data[QueueSize], masks[QueueSize];
  for (int i = 0; i < queued_; ++i) {
    const int at = start[group[i]]++;
    offsets[at] = queued_offsets_[i];
    data[at] = queued_data_[i];
    masks[at] = queued_masks_[i];
  }
  for (int first = 0; first < queued_;) {
    int last = first + 1;
    while (last < queued_ && masks[last] == masks[first]) ++last;
    SetMask(masks[first]);
    RewriteGraphicsList(offsets + first, data + first, size_t(last - first));
    first = last;
  }
  queued_ = 0;
}

void PatternWriter::Span(int y, int x0, int x1) {
  const uint8_t data = rows_[y & 7];
  const uint32_t first = offset_of(x0, y), last = offset_of(x1, y);
  const uint8_t first_mask = first == last ? uint8_t(left_mask(x0) & right_mask(x1)) : left_mask(x0);
  const uint8_t last_mask = right_mask(x1);
  // The whole bytes from `begin` to `end`, the edges that are whole among them.
  const uint32_t begin = first_mask == 0xFF ? first : first + 1;
  const uint32_t end = first == last ? first + 1 : last_mask == 0xFF ? last + 1 : last;
  if (first_mask != 0xFF) QueueEdge(first, data, first_mask);
  if (end > begin) {
    SetMask(0xFF);
    FillGraphicsBlock(begin, data, end - begin);
  }
  if (first != last && last_mask != 0xFF) QueueEdge(last, data, last_mask);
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

void PlaneReader::ReadRows(int y, int rows, int first_byte, int count, uint8_t* out, size_t out_pitch) const {
  if (count > 0 && rows > 0)
    ReadGraphicsRows(uint32_t(y) * BytesPerRow + uint32_t(first_byte), BytesPerRow, out, out_pitch, size_t(count),
                     size_t(rows));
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

void PlaneWriter::WriteColumn(int y, int count, int byte, const uint8_t* data, size_t stride, uint8_t mask) {
  if (mask == 0 || count <= 0) return;
  if (mask != mask_) {
    graphics_register(GraphicsBitMask, mask);
    mask_ = mask;
  }
  uint32_t offset = uint32_t(y) * BytesPerRow + uint32_t(byte);
  if (replace_ && mask == 0xFF) {
    for (int i = 0; i < count; ++i, offset += BytesPerRow) PokeGraphics(offset, data[size_t(i) * stride]);
    return;
  }
  // The latches take part; the card gets the column in lists.
  constexpr int Chunk = 64;
  uint32_t offsets[Chunk];
  uint8_t values[Chunk];
  for (int done = 0; done < count;) {
    const int n = std::min(Chunk, count - done);
    for (int i = 0; i < n; ++i, offset += BytesPerRow) {
      offsets[i] = offset;
      values[i] = data[size_t(done + i) * stride];
    }
    RewriteGraphicsList(offsets, values, size_t(n));
    done += n;
  }
}

void PlaneWriter::WriteRows(int y, int rows, int byte, const uint8_t* data, size_t data_pitch, int count) {
  if (count <= 0 || rows <= 0) return;
  if (mask_ != 0xFF) {
    graphics_register(GraphicsBitMask, 0xFF);
    mask_ = 0xFF;
  }
  WriteGraphicsRows(uint32_t(y) * BytesPerRow + uint32_t(byte), BytesPerRow, data, data_pitch, size_t(count),
                    size_t(rows), !replace_);
}

}  // namespace pc::graph::detail
