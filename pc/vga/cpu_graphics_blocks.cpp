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

const WritePipeline& prepared_pipeline(VgaCard& card) {
  WritePipeline& pipeline = card.write_pipeline;
  if (pipeline.key != WritePipelineKey(card.graphics)) pipeline = PrepareWritePipeline(card.graphics);
  return pipeline;
}

uint32_t plane_word(const VideoRam& ram, uint32_t address) {
  return uint32_t(ram.planes[0][address]) | uint32_t(ram.planes[1][address]) << 8 |
         uint32_t(ram.planes[2][address]) << 16 | uint32_t(ram.planes[3][address]) << 24;
}

void load_latches(VideoRam& ram, uint32_t word) {
  for (int p = 0; p < 4; ++p) ram.latches[p] = uint8_t(word >> (8 * p));
}

// Stores the map mask's planes of `bytes` at `address`; whether any changed.
bool store(VideoRam& ram, uint8_t planes, uint32_t address, uint32_t bytes) {
  bool changed = false;
  for (int p = 0; p < 4; ++p) {
    if (!(planes >> p & 1)) continue;
    const uint8_t byte = uint8_t(bytes >> (8 * p));
    uint8_t& cell = ram.planes[p][address];
    changed |= cell != byte;
    cell = byte;
  }
  return changed;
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
  return __builtin_popcountll(high_if_nonzero & ~low7);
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

}  // namespace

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
      const uint32_t differs = (plane_word(ram, first + uint32_t(i)) ^ colour) & counted;
      data[i] = uint8_t(~(differs | differs >> 8 | differs >> 16 | differs >> 24));
    }
  }
  load_latches(ram, plane_word(ram, first + uint32_t(length - 1)));
}

void CpuFillGraphicsBlock(VgaCard& card, uint32_t offset, uint8_t value, size_t length) {
  if (!planar_block(card, offset, length)) {
    for (size_t i = 0; i < length; ++i) CpuWrite(card, Window::Graphics, offset + uint32_t(i), value);
    return;
  }
  VideoRam& ram = card.ram;
  // No read in between: every address takes the same bytes.
  uint32_t latches = 0;
  for (int p = 0; p < 4; ++p) latches |= uint32_t(ram.latches[p]) << (8 * p);
  const uint32_t bytes = WritePlanes(prepared_pipeline(card), latches, value);
  const uint8_t planes = card.sequencer.map_mask;
  const uint32_t first = offset & 0xFFFF;
  uint64_t changes = 0;
  for (uint32_t a = first; a < first + length; ++a) changes += store(ram, planes, a, bytes);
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
  const WritePipeline& pipeline = prepared_pipeline(card);
  const uint8_t planes = card.sequencer.map_mask;
  const uint32_t first = offset & 0xFFFF;
  uint32_t latches = 0;
  for (int p = 0; p < 4; ++p) latches |= uint32_t(ram.latches[p]) << (8 * p);
  uint64_t changes = 0;
  for (uint32_t i = 0; i < length; ++i) {
    if (latched) latches = plane_word(ram, first + i);
    changes += store(ram, planes, first + i, WritePlanes(pipeline, latches, data[i]));
  }
  if (latched) load_latches(ram, latches);
  card.change_count += changes;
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
  const WritePipeline& pipeline = prepared_pipeline(card);
  const uint8_t planes = card.sequencer.map_mask;
  const uint32_t from = source & 0xFFFF, to = destination & 0xFFFF;
  if (pipeline.mode == 1 && (to <= from || to >= from + length)) {
    card.change_count += copy_latched(ram, planes, to, from, uint32_t(length));
    load_latches(ram, plane_word(ram, from + uint32_t(length - 1)));
    return;
  }
  uint64_t changes = 0;
  uint32_t latches = 0;
  // In order, each read after the writes before it, as overlapping blocks
  // need.
  for (uint32_t i = 0; i < length; ++i) {
    latches = plane_word(ram, from + i);
    changes += store(ram, planes, to + i, WritePlanes(pipeline, latches, value));
  }
  load_latches(ram, latches);
  card.change_count += changes;
}

}  // namespace pc::vga
