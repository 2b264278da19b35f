// The graphics window's block operations against the loops of single
// accesses they stand for: from the same video memory and registers, each
// must leave the same planes, latches and change count. Register states are
// drawn at random (planar and not, every write mode, function, mask and map
// mask), and so are offsets (some wrapping at 64 KB), lengths and the
// distance of overlapping copies.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "pc/vga/card.h"
#include "pc/vga/cpu_access.h"

namespace {

using pc::vga::VgaCard;
using pc::vga::Window;

// Broad random register values come first, then the switch at the end narrows half of the rounds
// to particular driver states. That order matters, because the switch overwrites fields that the
// lines above it have already drawn.
void randomise(VgaCard& card, std::mt19937& random) {
  for (int p = 0; p < 4; ++p) {
    // Three bytes in four follow a pattern, so a byte fetched from a neighbouring address is off
    // by 7 and one from the next plane by 1: address 10 of plane 2 holds 72.
    for (uint32_t a = 0; a < pc::vga::PlaneSize; ++a) card.ram.planes[p][a] = uint8_t(random() % 4 ? a * 7 + p : random());
    card.ram.latches[p] = uint8_t(random());
  }
  pc::vga::GraphicsController& g = card.graphics;
  g.set_reset = random() & 0x0F;
  g.enable_set_reset = random() % 3 ? random() & 0x0F : 0x0F;
  g.data_rotate = random() & 0x1F;
  // The mask 7Bh leaves bits 2 and 7 clear; bits 0-1 pick the write mode, bit 3 the read mode and
  // bit 4 odd/even addressing.
  g.graphics_mode = random() & 0x7B;
  g.read_map_select = random() & 0x03;
  g.color_compare = random() & 0x0F;
  g.color_dont_care = random() & 0x0F;
  g.bit_mask = random() % 3 ? uint8_t(random()) : 0xFF;
  // Mostly the planar graphics state the fast paths serve.
  const bool planar = random() % 4 != 0;
  // 05h and 01h both select graphics with the window at A000h, 64 KB and 128 KB long. The other
  // draws can also move the window to B000h or B800h, so accesses that reach no plane are compared
  // too.
  g.miscellaneous = planar ? (random() % 2 ? 0x05 : 0x01) : random() & 0x0F;
  if (planar) g.graphics_mode &= ~0x10;
  card.sequencer.memory_mode = planar ? 0x06 : random() & 0x0E;
  card.sequencer.map_mask = random() % 2 ? 0x0F : random() & 0x0F;
  // Often the states a graphics driver programs: images a plane at a
  // time, single pixels in write mode 3, pattern fills, the scroll's
  // latched copy, write mode 2 fills.
  const uint8_t function = uint8_t((random() & 3) << 3);
  // Draws 5 to 9 fall to the default and keep the state as drawn. The cases apply to non-planar
  // rounds as well, since they leave the addressing bits alone.
  switch (random() % 10) {
    case 0:
      g.graphics_mode &= ~0x03, g.enable_set_reset = 0, g.data_rotate = function, g.bit_mask = 0xFF;
      card.sequencer.map_mask = uint8_t(1 << (random() % 4));
      break;
    case 1:
      g.graphics_mode = (g.graphics_mode & ~0x03) | 0x03, g.enable_set_reset = 0x0F, g.data_rotate = function;
      g.bit_mask = 0xFF, card.sequencer.map_mask = 0x0F;
      break;
    // Enable set/reset and the bit mask stay random here: enabled planes receive zeros, the others
    // the CPU's byte.
    case 2:
      g.graphics_mode &= ~0x03, g.set_reset = 0, g.data_rotate = 0, card.sequencer.map_mask = 0x0F;
      break;
    case 3:
      g.graphics_mode = (g.graphics_mode & ~0x03) | 0x01, card.sequencer.map_mask = 0x0F;
      break;
    case 4:
      g.graphics_mode = (g.graphics_mode & ~0x03) | 0x02, g.data_rotate = 0;
      break;
    default:
      break;
  }
  card.change_count = 0;
}

// A failed ASSERT leaves only this helper, not the test, so the two cards stay different and later
// operations report failures too. The first message names the operation that diverged.
void expect_same(const VgaCard& block, const VgaCard& single, const char* what) {
  for (int p = 0; p < 4; ++p) {
    ASSERT_EQ(0, std::memcmp(block.ram.planes[p], single.ram.planes[p], pc::vga::PlaneSize))
        << what << ": plane " << p;
    ASSERT_EQ(block.ram.latches[p], single.ram.latches[p]) << what << ": latch " << p;
  }
  ASSERT_EQ(block.change_count, single.change_count) << what;
}

// Both functions get the same arguments, and an operation may ignore some of them or derive
// several choices from one.
struct Operation {
  const char* name;
  std::function<void(VgaCard&, uint32_t to, uint32_t from, uint8_t value, size_t length)> block, single;
};

TEST(GraphicsBlock, EqualsTheSingleAccessesInRandomStates) {
  const Operation operations[] = {
      {"fill", [](VgaCard& c, uint32_t to, uint32_t, uint8_t v, size_t n) { pc::vga::CpuFillGraphicsBlock(c, to, v, n); },
       [](VgaCard& c, uint32_t to, uint32_t, uint8_t v, size_t n) {
         for (size_t i = 0; i < n; ++i) pc::vga::CpuWrite(c, Window::Graphics, to + uint32_t(i), v);
       }},
      {"write",
       [](VgaCard& c, uint32_t to, uint32_t from, uint8_t, size_t n) {
         // The source is plane 3 itself, not a copy, so a write that lands on source bytes not yet
         // used changes what follows, in both variants. The mask keeps the source inside the
         // plane: 7FFFh plus the longest length, 1999, stays far below 64 KB.
         pc::vga::CpuWriteGraphicsBlock(c, to, c.ram.planes[3] + (from & 0x7FFF), n, false);
       },
       [](VgaCard& c, uint32_t to, uint32_t from, uint8_t, size_t n) {
         for (size_t i = 0; i < n; ++i)
           pc::vga::CpuWrite(c, Window::Graphics, to + uint32_t(i), c.ram.planes[3][(from & 0x7FFF) + i]);
       }},
      {"latched write",
       [](VgaCard& c, uint32_t to, uint32_t from, uint8_t, size_t n) {
         // Copied out first, so that writes to plane 2 cannot alter the data halfway through.
         const std::vector<uint8_t> data(c.ram.planes[2] + (from & 0x7FFF), c.ram.planes[2] + (from & 0x7FFF) + n);
         pc::vga::CpuWriteGraphicsBlock(c, to, data.data(), n, true);
       },
       [](VgaCard& c, uint32_t to, uint32_t from, uint8_t, size_t n) {
         const std::vector<uint8_t> data(c.ram.planes[2] + (from & 0x7FFF), c.ram.planes[2] + (from & 0x7FFF) + n);
         for (size_t i = 0; i < n; ++i) {
           pc::vga::CpuRead(c, Window::Graphics, to + uint32_t(i));
           pc::vga::CpuWrite(c, Window::Graphics, to + uint32_t(i), data[i]);
         }
       }},
      {"single rewrite",
       [](VgaCard& c, uint32_t to, uint32_t, uint8_t v, size_t) { pc::vga::CpuRewriteGraphics(c, to, v); },
       [](VgaCard& c, uint32_t to, uint32_t, uint8_t v, size_t) {
         pc::vga::CpuRead(c, Window::Graphics, to);
         pc::vga::CpuWrite(c, Window::Graphics, to, v);
       }},
      {"rewrite list",
       [](VgaCard& c, uint32_t to, uint32_t from, uint8_t, size_t n) {
         std::vector<uint32_t> offsets(n);
         std::vector<uint8_t> values(n);
         // The offsets jump about and repeat after 23 entries (0, 14, 5, 19, ...), so longer lists
         // hit the same address again and the order of the rewrites shows. The last term is
         // nonzero only when `from` is exactly 10000h.
         for (size_t i = 0; i < n; ++i) offsets[i] = to + uint32_t(i * 37 % 23) + (from & 0x70000), values[i] = uint8_t(from + i * 11);
         pc::vga::CpuRewriteGraphicsList(c, offsets.data(), values.data(), n);
       },
       [](VgaCard& c, uint32_t to, uint32_t from, uint8_t, size_t n) {
         for (size_t i = 0; i < n; ++i) {
           const uint32_t offset = to + uint32_t(i * 37 % 23) + (from & 0x70000);
           pc::vga::CpuRead(c, Window::Graphics, offset);
           pc::vga::CpuWrite(c, Window::Graphics, offset, uint8_t(from + i * 11));
         }
       }},
      {"rewrite",
       [](VgaCard& c, uint32_t to, uint32_t, uint8_t v, size_t n) { pc::vga::CpuRewriteGraphicsBlock(c, to, v, n); },
       [](VgaCard& c, uint32_t to, uint32_t, uint8_t v, size_t n) {
         for (size_t i = 0; i < n; ++i) {
           pc::vga::CpuRead(c, Window::Graphics, to + uint32_t(i));
           pc::vga::CpuWrite(c, Window::Graphics, to + uint32_t(i), v);
         }
       }},
      {"copy",
       [](VgaCard& c, uint32_t to, uint32_t from, uint8_t v, size_t n) {
         pc::vga::CpuCopyGraphicsBlock(c, to, from, v, n);
       },
       [](VgaCard& c, uint32_t to, uint32_t from, uint8_t v, size_t n) {
         // The order is strictly ascending, which decides overlapping copies: in write mode 1 with
         // `to` one above `from`, each read sees the byte just written, and the first byte spreads
         // along the whole run.
         for (size_t i = 0; i < n; ++i) {
           pc::vga::CpuRead(c, Window::Graphics, from + uint32_t(i));
           pc::vga::CpuWrite(c, Window::Graphics, to + uint32_t(i), v);
         }
       }},
      // Rectangles: up to 7 rows, the rows 80 bytes apart or, now and then,
      // closer than a row is long (then they overlap).
      {"write rows",
       [](VgaCard& c, uint32_t to, uint32_t from, uint8_t v, size_t n) {
         // One random byte sets the whole shape. For v = C5h and n = 60 there are 2 rows of 60
         // bytes, 31 apart in video memory and 62 apart in the data, each write preceded by a
         // read. The single variant must derive the same numbers.
         const size_t rows = 1 + v % 7, pitch = v & 0x80 ? n / 2 + 1 : 80, data_pitch = n + v % 5;
         const std::vector<uint8_t> data(c.ram.planes[2] + (from & 0x3FFF), c.ram.planes[2] + (from & 0x3FFF) + rows * data_pitch);
         pc::vga::CpuWriteGraphicsRows(c, to, pitch, data.data(), data_pitch, n % 90, rows, v & 0x40);
       },
       [](VgaCard& c, uint32_t to, uint32_t from, uint8_t v, size_t n) {
         const size_t rows = 1 + v % 7, pitch = v & 0x80 ? n / 2 + 1 : 80, data_pitch = n + v % 5;
         const std::vector<uint8_t> data(c.ram.planes[2] + (from & 0x3FFF), c.ram.planes[2] + (from & 0x3FFF) + rows * data_pitch);
         for (size_t r = 0; r < rows; ++r) {
           for (size_t i = 0; i < n % 90; ++i) {
             const uint32_t offset = to + uint32_t(r * pitch + i);
             if (v & 0x40) pc::vga::CpuRead(c, Window::Graphics, offset);
             pc::vga::CpuWrite(c, Window::Graphics, offset, data[r * data_pitch + i]);
           }
         }
       }},
      {"read rows",
       [](VgaCard& c, uint32_t, uint32_t from, uint8_t v, size_t n) {
         const size_t rows = 1 + v % 7, length = n % 90, data_pitch = length + v % 5;
         // The filler 5Ah shows up any byte written into the gaps between rows, as the gaps are
         // compared along with the answers.
         std::vector<uint8_t> bytes(rows * data_pitch, 0x5A);
         pc::vga::CpuReadGraphicsRows(c, from, 80, bytes.data(), data_pitch, length, rows);
         // Stored straight into plane 0, without counting a change, so that expect_same also
         // compares what was read.
         for (size_t i = 0; i < bytes.size(); ++i) c.ram.planes[0][i] = bytes[i];
       },
       [](VgaCard& c, uint32_t, uint32_t from, uint8_t v, size_t n) {
         const size_t rows = 1 + v % 7, length = n % 90, data_pitch = length + v % 5;
         std::vector<uint8_t> bytes(rows * data_pitch, 0x5A);
         for (size_t r = 0; r < rows; ++r)
           for (size_t i = 0; i < length; ++i)
             bytes[r * data_pitch + i] = pc::vga::CpuRead(c, Window::Graphics, from + uint32_t(r * 80 + i));
         for (size_t i = 0; i < bytes.size(); ++i) c.ram.planes[0][i] = bytes[i];
       }},
      {"read",
       [](VgaCard& c, uint32_t, uint32_t from, uint8_t, size_t n) {
         std::vector<uint8_t> bytes(n + 1, 0x5A);
         pc::vga::CpuReadGraphicsBlock(c, from, bytes.data(), n);
         for (size_t i = 0; i < n; ++i) c.ram.planes[0][i] = bytes[i];  // the answers kept for comparison
         // The spare byte past the end must still be 5Ah; if the read overran, the two change
         // counts would differ.
         c.change_count += bytes[n];
       },
       [](VgaCard& c, uint32_t, uint32_t from, uint8_t, size_t n) {
         std::vector<uint8_t> bytes(n + 1, 0x5A);
         for (size_t i = 0; i < n; ++i) bytes[i] = pc::vga::CpuRead(c, Window::Graphics, from + uint32_t(i));
         for (size_t i = 0; i < n; ++i) c.ram.planes[0][i] = bytes[i];
         c.change_count += bytes[n];
       }},
  };
  // The fixed seed repeats the same rounds on each run. Adding an entry to the table changes which
  // operations are drawn.
  std::mt19937 random(7);
  auto block = std::make_unique<VgaCard>();
  auto single = std::make_unique<VgaCard>();
  for (int round = 0; round < 300; ++round) {
    randomise(*block, random);
    *single = *block;
    // The operations run on without a new random state, so each starts from the planes and latches
    // the previous one left.
    for (int k = 0; k < 8; ++k) {
      const Operation& operation = operations[random() % std::size(operations)];
      // Mostly short runs, one in four up to 1999 bytes; zero is possible and must change nothing.
      const size_t length = random() % 4 == 0 ? random() % 2000 : random() % 90;
      // One start in eight lies in the last 99 bytes of the 64 KB or exactly at its end, so that
      // runs cross it.
      const uint32_t from = random() % 8 == 0 ? 0x10000 - random() % 100 : random() % 0x10000;
      // Half of the targets lie from 100 below to 99 above the source. Below zero the unsigned
      // value wraps: 5 - 100 gives FFFFFFA1h, an offset both variants must treat alike.
      const uint32_t to = random() % 2 ? from + random() % 200 - 100 : random() % 0x10000;
      const uint8_t value = uint8_t(random());
      operation.block(*block, to, from, value, length);
      operation.single(*single, to, from, value, length);
      expect_same(*block, *single, operation.name);
    }
  }
}

}  // namespace
