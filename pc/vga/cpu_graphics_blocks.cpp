// The graphics window's block operations (cpu_access.h). In the planar
// state (the 16-colour modes: A0000h window, neither chain 4 nor odd/even)
// they go address by address straight through the prepared write pipeline,
// in the order and with the latches of the single accesses; elsewhere they
// are those single accesses.
#include <cstddef>
#include <cstring>

#include "pc/vga/card.h"
#include "pc/vga/cpu_access.h"

namespace pc::vga {
namespace {

// Whether offsets [offset, offset + length) reach the planes linearly, and
// reads and writes of them address every plane at the same byte.
bool planar_block(const VgaCard& card, uint32_t offset, size_t length) {
  const MemoryMap map = MemoryMapSelect(card.graphics);
  return (map == MemoryMap::A0000_128K || map == MemoryMap::A0000_64K) && !Chain4(card.sequencer) &&
         !OddEvenWrites(card.sequencer) && !HostOddEven(card.graphics) && (offset & 0xFFFF) + length <= PlaneSize;
}

uint64_t load_word(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// How many of the word's eight bytes are not zero.
int nonzero_bytes(uint64_t word) {
  constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
  const uint64_t high_if_nonzero = ((word & low7) + low7) | word;
  // One bit per byte at bit 0; the multiplication sums them in the top byte.
  return int((((high_if_nonzero & ~low7) >> 7) * 0x0101010101010101ull) >> 56);
}

// Write mode 1 over blocks that do not overlap, or whose destination lies
// before the source: each map mask plane copied as it was, the changes
// counted per address over those planes (bench/rip: the BIOS scroll). In
// that order every read and every overwritten byte is the one from before
// the copy, so the counting looks at the planes before copying them.
uint64_t copy_latched(VideoRam& ram, uint8_t planes, uint32_t to, uint32_t from, uint32_t length) {
  uint64_t changes = 0;
  uint32_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t differs = 0;
    for (int p = 0; p < 4; ++p)
      if (planes >> p & 1) differs |= load_word(ram.planes[p] + from + i) ^ load_word(ram.planes[p] + to + i);
    changes += nonzero_bytes(differs);
  }
  for (; i < length; ++i) {
    bool differs = false;
    for (int p = 0; p < 4; ++p)
      if (planes >> p & 1) differs |= ram.planes[p][from + i] != ram.planes[p][to + i];
    changes += differs;
  }
  for (int p = 0; p < 4; ++p)
    if (planes >> p & 1) std::memmove(ram.planes[p] + to, ram.planes[p] + from, length);
  return changes;
}

// Write mode 0 with the CPU byte passed unchanged (no set/reset, no
// rotation, every bit) into one plane: its byte is the CPU byte combined
// with the plane's latch, which a latched write has just read from the same
// byte (bench/rip: pasting images, a plane at a time). The changes it made.
template <LogicalFunction F>
uint64_t combine_into_plane(uint8_t* cells, const uint8_t* data, size_t length, bool latched, uint8_t latch) {
  uint64_t changes = 0;
  for (size_t i = 0; i < length; ++i) {
    const uint8_t old = cells[i], with = latched ? old : latch;
    uint8_t byte = data[i];
    if constexpr (F == LogicalFunction::And) byte &= with;
    if constexpr (F == LogicalFunction::Or) byte |= with;
    if constexpr (F == LogicalFunction::Xor) byte ^= with;
    changes += old != byte;
    cells[i] = byte;
  }
  return changes;
}

uint64_t combine_into_plane(LogicalFunction function, uint8_t* cells, const uint8_t* data, size_t length,
                            bool latched, uint8_t latch) {
  switch (function) {
    case LogicalFunction::And: return combine_into_plane<LogicalFunction::And>(cells, data, length, latched, latch);
    case LogicalFunction::Or: return combine_into_plane<LogicalFunction::Or>(cells, data, length, latched, latch);
    case LogicalFunction::Xor: return combine_into_plane<LogicalFunction::Xor>(cells, data, length, latched, latch);
    case LogicalFunction::Replace:
    default: return combine_into_plane<LogicalFunction::Replace>(cells, data, length, latched, latch);
  }
}

// The one plane a map mask selects, or -1.
int single_plane(uint8_t planes) {
  switch (planes & 0x0F) {
    case 0x01: return 0;
    case 0x02: return 1;
    case 0x04: return 2;
    case 0x08: return 3;
    default: return -1;
  }
}

}  // namespace

void CpuRewriteGraphics(VgaCard& card, uint32_t offset, uint8_t value) {
  if (!planar_block(card, offset, 1)) {
    CpuRead(card, Window::Graphics, offset);
    CpuWrite(card, Window::Graphics, offset, value);
    return;
  }
  VideoRam& ram = card.ram;
  const uint32_t address = offset & 0xFFFF, latches = PlaneWord(ram, address);
  LoadLatches(ram, latches);
  if (StorePlanes(ram, card.sequencer.map_mask, address, WritePlanes(PreparedWritePipeline(card), latches, value)))
    ++card.change_count;
}

void CpuRewriteGraphicsList(VgaCard& card, const uint32_t* offsets, const uint8_t* values, size_t count) {
  if (count == 0) return;
  if (!planar_block(card, 0, 1)) {
    for (size_t i = 0; i < count; ++i) {
      CpuRead(card, Window::Graphics, offsets[i]);
      CpuWrite(card, Window::Graphics, offsets[i], values[i]);
    }
    return;
  }
  VideoRam& ram = card.ram;
  const WritePipeline& pipeline = PreparedWritePipeline(card);
  const uint8_t planes = card.sequencer.map_mask;
  // Each write reads its own address first, so the latches are the bytes
  // it overwrites: the planes the map mask leaves out take them back, and
  // a change is a difference from them.
  const uint32_t written = ExpandPlanes(planes);
  uint32_t latches = 0;
  const uint64_t changes = WithPipelineKind(pipeline, [&](auto mode, auto function) {
    uint64_t changed = 0;
    for (size_t i = 0; i < count; ++i) {
      const uint32_t address = offsets[i] & 0xFFFF;
      latches = PlaneWord(ram, address);
      const uint32_t word =
          WritePlanesAs<decltype(mode)::value, decltype(function)::value>(pipeline, latches, values[i]);
      const uint32_t stored = (word & written) | (latches & ~written);
      changed += stored != latches;
      for (int p = 0; p < 4; ++p) ram.planes[p][address] = uint8_t(stored >> (8 * p));
    }
    return changed;
  });
  LoadLatches(ram, latches);
  card.change_count += changes;
}

void CpuReadGraphicsBlock(VgaCard& card, uint32_t offset, uint8_t* data, size_t length) {
  if (length == 0) return;
  if (!planar_block(card, offset, length)) {
    for (size_t i = 0; i < length; ++i) data[i] = CpuRead(card, Window::Graphics, offset + uint32_t(i));
    return;
  }
  VideoRam& ram = card.ram;
  const GraphicsController& g = card.graphics;
  const uint32_t first = offset & 0xFFFF;
  if (ReadMode(g) == 0) {
    const uint8_t* plane = ram.planes[g.read_map_select & 0x03];
    for (size_t i = 0; i < length; ++i) data[i] = plane[first + i];
  } else {
    // Colour compare: a bit is 1 where every plane that counts matches.
    const uint32_t colour = ExpandPlanes(g.color_compare), counted = ExpandPlanes(g.color_dont_care);
    for (size_t i = 0; i < length; ++i) {
      const uint32_t differs = (PlaneWord(ram, first + uint32_t(i)) ^ colour) & counted;
      data[i] = uint8_t(~(differs | differs >> 8 | differs >> 16 | differs >> 24));
    }
  }
  LoadLatches(ram, PlaneWord(ram, first + uint32_t(length - 1)));
}

void CpuFillGraphicsBlock(VgaCard& card, uint32_t offset, uint8_t value, size_t length) {
  if (!planar_block(card, offset, length)) {
    for (size_t i = 0; i < length; ++i) CpuWrite(card, Window::Graphics, offset + uint32_t(i), value);
    return;
  }
  VideoRam& ram = card.ram;
  // No read in between: every address takes the same bytes.
  const uint32_t bytes = WritePlanes(PreparedWritePipeline(card), LatchWord(ram), value);
  const uint8_t planes = card.sequencer.map_mask;
  const uint32_t first = offset & 0xFFFF;
  uint64_t changes = 0;
  for (uint32_t a = first; a < first + length; ++a) changes += StorePlanes(ram, planes, a, bytes);
  card.change_count += changes;
}

void CpuWriteGraphicsBlock(VgaCard& card, uint32_t offset, const uint8_t* data, size_t length, bool latched) {
  if (length == 0) return;
  if (!planar_block(card, offset, length)) {
    for (size_t i = 0; i < length; ++i) {
      if (latched) CpuRead(card, Window::Graphics, offset + uint32_t(i));
      CpuWrite(card, Window::Graphics, offset + uint32_t(i), data[i]);
    }
    return;
  }
  VideoRam& ram = card.ram;
  const WritePipeline& pipeline = PreparedWritePipeline(card);
  const uint8_t planes = card.sequencer.map_mask;
  const uint32_t first = offset & 0xFFFF;
  const int plane = single_plane(planes);
  if (plane >= 0 && pipeline.mode == 0 && pipeline.enabled == 0 && pipeline.rotate == 0 && pipeline.bit_mask == 0xFF) {
    // The last read comes before the last write, and no other write reaches
    // that address.
    const uint32_t last = latched ? PlaneWord(ram, first + uint32_t(length - 1)) : 0;
    card.change_count += combine_into_plane(pipeline.function, ram.planes[plane] + first, data, length, latched,
                                            ram.latches[plane]);
    if (latched) LoadLatches(ram, last);
    return;
  }
  uint32_t latches = LatchWord(ram);
  uint64_t changes = 0;
  for (uint32_t i = 0; i < length; ++i) {
    if (latched) latches = PlaneWord(ram, first + i);
    changes += StorePlanes(ram, planes, first + i, WritePlanes(pipeline, latches, data[i]));
  }
  if (latched) LoadLatches(ram, latches);
  card.change_count += changes;
}

namespace {

// Whether rows of `length` bytes `pitch` apart, from `offset` on, lie apart
// from each other within the planes without wrapping.
bool separate_rows(const VgaCard& card, uint32_t offset, size_t pitch, size_t length, size_t rows) {
  return rows > 0 && length > 0 && pitch >= length && (offset & 0xFFFF) + (rows - 1) * pitch + length <= PlaneSize &&
         planar_block(card, offset, 1);
}

}  // namespace

void CpuReadGraphicsRows(VgaCard& card, uint32_t offset, size_t pitch, uint8_t* data, size_t data_pitch,
                         size_t length, size_t rows) {
  if (!separate_rows(card, offset, pitch, length, rows) || ReadMode(card.graphics) != 0) {
    for (size_t r = 0; r < rows; ++r)
      CpuReadGraphicsBlock(card, offset + uint32_t(r * pitch), data + r * data_pitch, length);
    return;
  }
  VideoRam& ram = card.ram;
  const uint32_t first = offset & 0xFFFF;
  const uint8_t* plane = ram.planes[card.graphics.read_map_select & 0x03];
  for (size_t r = 0; r < rows; ++r) std::memcpy(data + r * data_pitch, plane + first + r * pitch, length);
  LoadLatches(ram, PlaneWord(ram, first + uint32_t((rows - 1) * pitch + length - 1)));
}

void CpuWriteGraphicsRows(VgaCard& card, uint32_t offset, size_t pitch, const uint8_t* data, size_t data_pitch,
                          size_t length, size_t rows, bool latched) {
  const WritePipeline& pipeline = PreparedWritePipeline(card);
  const int plane = single_plane(card.sequencer.map_mask);
  if (!separate_rows(card, offset, pitch, length, rows) || plane < 0 || pipeline.mode != 0 ||
      pipeline.enabled != 0 || pipeline.rotate != 0 || pipeline.bit_mask != 0xFF) {
    for (size_t r = 0; r < rows; ++r)
      CpuWriteGraphicsBlock(card, offset + uint32_t(r * pitch), data + r * data_pitch, length, latched);
    return;
  }
  // One plane takes the CPU bytes combined with its latch, as
  // CpuWriteGraphicsBlock's row does; the rows do not overlap, so the last
  // read is of the last row's last byte before it is written.
  VideoRam& ram = card.ram;
  const uint32_t first = offset & 0xFFFF, last_address = first + uint32_t((rows - 1) * pitch + length - 1);
  const uint32_t last = latched ? PlaneWord(ram, last_address) : 0;
  uint64_t changes = 0;
  for (size_t r = 0; r < rows; ++r)
    changes += combine_into_plane(pipeline.function, ram.planes[plane] + first + r * pitch, data + r * data_pitch,
                                  length, latched, ram.latches[plane]);
  card.change_count += changes;
  if (latched) LoadLatches(ram, last);
}

void CpuRewriteGraphicsBlock(VgaCard& card, uint32_t offset, uint8_t value, size_t length) {
  CpuCopyGraphicsBlock(card, offset, offset, value, length);
}

void CpuCopyGraphicsBlock(VgaCard& card, uint32_t destination, uint32_t source, uint8_t value, size_t length) {
  if (length == 0) return;
  if (!planar_block(card, destination, length) || !planar_block(card, source, length)) {
    for (size_t i = 0; i < length; ++i) {
      CpuRead(card, Window::Graphics, source + uint32_t(i));
      CpuWrite(card, Window::Graphics, destination + uint32_t(i), value);
    }
    return;
  }
  VideoRam& ram = card.ram;
  const WritePipeline& pipeline = PreparedWritePipeline(card);
  const uint8_t planes = card.sequencer.map_mask;
  const uint32_t from = source & 0xFFFF, to = destination & 0xFFFF;
  if (pipeline.mode == 1 && (to <= from || to >= from + length)) {
    card.change_count += copy_latched(ram, planes, to, from, uint32_t(length));
    LoadLatches(ram, PlaneWord(ram, from + uint32_t(length - 1)));
    return;
  }
  uint64_t changes = 0;
  uint32_t latches = 0;
  // In order, each read after the writes before it, as overlapping blocks
  // need.
  for (uint32_t i = 0; i < length; ++i) {
    latches = PlaneWord(ram, from + i);
    changes += StorePlanes(ram, planes, to + i, WritePlanes(pipeline, latches, value));
  }
  LoadLatches(ram, latches);
  card.change_count += changes;
}

}  // namespace pc::vga
