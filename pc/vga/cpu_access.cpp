#include "pc/vga/cpu_access.h"

#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pc/vga/card.h"

namespace pc::vga {
namespace {

// Where a CPU address of a window lands in the planes' address space, or
// false when the memory map does not decode it.
bool decode(const VgaCard& card, Window window, uint32_t offset, uint32_t& address) {
  offset &= 0xFFFF;
  switch (MemoryMapSelect(card.graphics)) {
    case MemoryMap::A0000_128K:  // A0000h-BFFFFh: B800h lies 96 KB in
      address = window == Window::Graphics ? offset : (0x8000 + offset) & 0xFFFF;
      return true;
    case MemoryMap::A0000_64K:
      address = offset;
      return window == Window::Graphics;
    case MemoryMap::B8000_32K:
      // The text window is 64 KB wide here, as far as the planes reach in
      // odd/even addressing.
      address = offset;
      return window == Window::Text;
    case MemoryMap::B0000_32K:
    default:
      return false;
  }
}

uint8_t expand_bit(uint8_t bits, int plane) { return (bits >> plane & 1) ? 0xFF : 0x00; }

bool pipeline_is_transparent(const GraphicsController& g) {
  return WriteMode(g) == 0 && g.enable_set_reset == 0 && g.data_rotate == 0 && g.bit_mask == 0xFF;
}

}  // namespace

uint8_t CpuRead(VgaCard& card, Window window, uint32_t offset) {
  uint32_t address;
  if (!decode(card, window, offset, address)) return 0xFF;
  const GraphicsController& g = card.graphics;
  int plane = g.read_map_select;
  if (Chain4(card.sequencer)) {
    plane = address & 0x03;
    address &= ~0x03u;
  } else if (HostOddEven(g)) {
    plane = (plane & 0x02) | (address & 0x01);
    address &= ~0x01u;
  }
  VideoRam& ram = card.ram;
  for (int p = 0; p < 4; ++p) ram.latches[p] = ram.planes[p][address];
  if (ReadMode(g) == 0) return ram.latches[plane];
  // Colour compare: a bit is 1 where every plane that counts matches.
  uint8_t differs = 0;
  for (int p = 0; p < 4; ++p) {
    if (g.color_dont_care >> p & 1) differs |= ram.latches[p] ^ expand_bit(g.color_compare, p);
  }
  return uint8_t(~differs);
}

void CpuWrite(VgaCard& card, Window window, uint32_t offset, uint8_t value) {
  uint32_t address;
  if (!decode(card, window, offset, address)) return;
  uint8_t planes = card.sequencer.map_mask;
  if (Chain4(card.sequencer)) {
    planes &= uint8_t(1 << (address & 0x03));
    address &= ~0x03u;
  } else if (OddEvenWrites(card.sequencer)) {
    planes &= (address & 0x01) ? 0x0A : 0x05;
    address &= ~0x01u;
  }
  const uint32_t bytes = WritePlanes(PreparedWritePipeline(card), LatchWord(card.ram), value);
  if (StorePlanes(card.ram, planes, address, bytes)) ++card.change_count;
}

namespace {

// The text window's CPU offset 0 in the planes' address space, or false
// when the memory map does not decode the text window linearly.
bool text_window_base(const VgaCard& card, uint32_t& base) {
  switch (MemoryMapSelect(card.graphics)) {
    case MemoryMap::A0000_128K: base = 0x8000; return true;
    case MemoryMap::B8000_32K: base = 0; return true;
    default: return false;
  }
}

// Writes that store the CPU byte unchanged: even addresses in plane 0, odd
// ones in plane 1 (both at the even address), no other plane.
bool plain_text_writes(const VgaCard& card) {
  return !Chain4(card.sequencer) && OddEvenWrites(card.sequencer) &&
         (card.sequencer.map_mask & 0x0F) == 0x03 && pipeline_is_transparent(card.graphics);
}

// Reads that answer plane 0 at even addresses and plane 1 at odd ones.
bool plain_text_reads(const VgaCard& card) {
  const GraphicsController& g = card.graphics;
  return !Chain4(card.sequencer) && HostOddEven(g) && ReadMode(g) == 0 &&
         (g.read_map_select & 0x02) == 0;
}

uint8_t& text_cell(VideoRam& ram, uint32_t address) {
  address &= 0xFFFF;
  return ram.planes[address & 1][address & ~1u];
}

// The latches after a read of `address` (modulo 64 KB, odd/even).
void load_latches(VideoRam& ram, uint32_t address) {
  address &= 0xFFFF & ~1u;
  for (int p = 0; p < 4; ++p) ram.latches[p] = ram.planes[p][address];
}

// A source byte per written address; counts the bytes that change.
template <typename Byte>
void write_plain(VgaCard& card, uint32_t address, size_t length, Byte byte) {
  VideoRam& ram = card.ram;
  uint64_t changes = 0;
  for (size_t i = 0; i < length; ++i) {
    uint8_t& cell = text_cell(ram, address + uint32_t(i));
    const uint8_t value = byte(i);
    changes += cell != value;
    cell = value;
  }
  card.change_count += changes;
}


// The moves of CpuMoveTextBlock's fast path, each returning the bytes it
// changed. `from` and `to` are addresses in the 64 KB text window.

// Byte by byte through the odd/even cell map, wrapping at 64 KB.
uint64_t move_text_bytes(VideoRam& ram, uint32_t from, uint32_t to, size_t length, bool backwards) {
  uint64_t changes = 0;
  auto move = [&](size_t i) {
    const uint8_t value = text_cell(ram, from + uint32_t(i));
    uint8_t& cell = text_cell(ram, to + uint32_t(i));
    changes += cell != value;
    cell = value;
  };
  if (backwards) {
    for (size_t i = length; i-- > 0;) move(i);
  } else {
    for (size_t i = 0; i < length; ++i) move(i);
  }
  return changes;
}

// One cell (plane 0 the character, plane 1 the attribute) from `from + i`
// to `to + i`; the bytes it changed.
int move_cell(VideoRam& ram, uint32_t from, uint32_t to, size_t i) {
  uint8_t* const characters = ram.planes[0];
  uint8_t* const attributes = ram.planes[1];
  const uint8_t character = characters[from + i];
  const uint8_t attribute = attributes[from + i];
  const int changes = (characters[to + i] != character) + (attributes[to + i] != attribute);
  characters[to + i] = character;
  attributes[to + i] = attribute;
  return changes;
}

// Whole cells, the destination ahead of an overlapping source: the last
// cell first.
uint64_t move_cells_backwards(VideoRam& ram, uint32_t from, uint32_t to, size_t length) {
  uint64_t changes = 0;
  for (size_t i = length; i > 0;) changes += move_cell(ram, from, to, i -= 2);
  return changes;
}

// Whole cells, the first cell first. With SSE2 eight cells of each plane
// go at once (bench/text_block: about three times the plain loop); the even
// bytes come from the source, the odd ones (which the text window does not
// reach) stay. tests/pc_vga/text_block_test compares it with single writes.
uint64_t move_cells_forwards(VideoRam& ram, uint32_t from, uint32_t to, size_t length) {
  size_t i = 0;
  uint64_t changes = 0;
#if defined(__SSE2__)
  const __m128i even = _mm_set1_epi16(0x00FF);
  // Changed bytes counted in 16-bit lanes: at most 2 x 2048 per lane.
  __m128i changed = _mm_setzero_si128();
  for (; i + 16 <= length; i += 16) {
    for (uint8_t* plane : {ram.planes[0], ram.planes[1]}) {
      const __m128i source_bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plane + from + i));
      __m128i* target = reinterpret_cast<__m128i*>(plane + to + i);
      const __m128i old_bytes = _mm_loadu_si128(target);
      const __m128i merged = _mm_or_si128(_mm_and_si128(source_bytes, even), _mm_andnot_si128(even, old_bytes));
      const __m128i same = _mm_cmpeq_epi8(merged, old_bytes);
      changed = _mm_add_epi16(changed, _mm_andnot_si128(same, _mm_set1_epi16(1)));
      _mm_storeu_si128(target, merged);
    }
  }
  int32_t lanes[4];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), _mm_madd_epi16(changed, _mm_set1_epi16(1)));
  changes += static_cast<uint64_t>(lanes[0]) + lanes[1] + lanes[2] + lanes[3];
#endif
  for (; i < length; i += 2) changes += move_cell(ram, from, to, i);
  return changes;
}

}  // namespace

void CpuWriteTextBlock(VgaCard& card, uint32_t offset, const uint8_t* data, size_t length) {
  uint32_t base;
  if (text_window_base(card, base) && plain_text_writes(card)) {
    write_plain(card, base + (offset & 0xFFFF), length, [data](size_t i) { return data[i]; });
    return;
  }
  for (size_t i = 0; i < length; ++i) CpuWrite(card, Window::Text, offset + uint32_t(i), data[i]);
}

void CpuFillTextBlock(VgaCard& card, uint32_t offset, uint8_t value, size_t length) {
  uint32_t base;
  if (text_window_base(card, base) && plain_text_writes(card)) {
    write_plain(card, base + (offset & 0xFFFF), length, [value](size_t) { return value; });
    return;
  }
  for (size_t i = 0; i < length; ++i) CpuWrite(card, Window::Text, offset + uint32_t(i), value);
}

void CpuReadTextBlock(VgaCard& card, uint32_t offset, uint8_t* data, size_t length) {
  uint32_t base;
  if (length > 0 && text_window_base(card, base) && plain_text_reads(card)) {
    const uint32_t address = base + (offset & 0xFFFF);
    for (size_t i = 0; i < length; ++i) data[i] = text_cell(card.ram, address + uint32_t(i));
    load_latches(card.ram, address + uint32_t(length - 1));
    return;
  }
  for (size_t i = 0; i < length; ++i) data[i] = CpuRead(card, Window::Text, offset + uint32_t(i));
}

void CpuMoveTextBlock(VgaCard& card, uint32_t destination, uint32_t source, size_t length) {
  if (length == 0) return;
  uint32_t base;
  // Up to half the window, the blocks overlap from one side only, so a
  // copy in the right direction equals going through a buffer.
  if (length > PlaneSize / 2 || !text_window_base(card, base) || !plain_text_reads(card) ||
      !plain_text_writes(card)) {
    std::vector<uint8_t> bytes(length);
    CpuReadTextBlock(card, source, bytes.data(), length);
    CpuWriteTextBlock(card, destination, bytes.data(), length);
    return;
  }
  const uint32_t from = base + (source & 0xFFFF);
  const uint32_t to = base + (destination & 0xFFFF);
  // The reads come first: the latches hold the last source address as it
  // was before the writes.
  load_latches(card.ram, from + uint32_t(length - 1));
  const uint32_t ahead = (to - from) & 0xFFFF;  // destination past the source
  if (ahead == 0) return;                      // every byte rewritten unchanged
  const bool backwards = ahead < length;
  const bool whole_cells = ((from | to | length) & 1) == 0 && from + length <= PlaneSize && to + length <= PlaneSize;
  if (!whole_cells) {
    card.change_count += move_text_bytes(card.ram, from, to, length, backwards);
  } else if (backwards) {
    card.change_count += move_cells_backwards(card.ram, from, to, length);
  } else {
    card.change_count += move_cells_forwards(card.ram, from, to, length);
  }
}

}  // namespace pc::vga
