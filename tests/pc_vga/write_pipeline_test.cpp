// The prepared four-plane write pipeline against the per-plane reading of
// the registers: every write mode, function, rotation, set/reset and bit
// mask state, drawn at random, with random latches and CPU bytes, must give
// each plane the byte the reference gives. A second run goes through
// CpuWrite on the card with register states changing between writes, so a
// pipeline kept from an older state would show.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "pc/vga/card.h"
#include "pc/vga/cpu_access.h"
#include "pc/vga/write_pipeline.h"

namespace {

using pc::vga::GraphicsController;
using pc::vga::PrepareWritePipeline;
using pc::vga::WritePlanes;
using pc::vga::WriteReference;

GraphicsController random_registers(std::mt19937& random) {
  GraphicsController g;
  auto byte = [&random] { return uint8_t(random()); };
  g.set_reset = byte() & 0x0F;
  g.enable_set_reset = byte() & 0x0F;
  g.data_rotate = byte() & 0x1F;
  g.graphics_mode = byte() & 0x7B;
  g.bit_mask = byte();
  // The common states often: everything enabled, full bit mask, no rotation.
  if (random() % 3 == 0) g.enable_set_reset = 0x0F;
  if (random() % 3 == 0) g.bit_mask = 0xFF;
  if (random() % 3 == 0) g.data_rotate &= 0x18;
  return g;
}

TEST(WritePipeline, EqualsThePerPlaneReferenceInRandomStates) {
  std::mt19937 random(13);
  for (int state = 0; state < 20000; ++state) {
    const GraphicsController g = random_registers(random);
    const pc::vga::WritePipeline pipeline = PrepareWritePipeline(g);
    for (int write = 0; write < 16; ++write) {
      uint8_t latches[4];
      for (uint8_t& latch : latches) latch = uint8_t(random());
      const uint8_t data = uint8_t(random());
      const uint32_t word = uint32_t(latches[0]) | uint32_t(latches[1]) << 8 | uint32_t(latches[2]) << 16 |
             uint32_t(latches[3]) << 24;
      const uint32_t bytes = WritePlanes(pipeline, word, data);
      for (int p = 0; p < 4; ++p) {
        ASSERT_EQ(WriteReference(g, latches, p, data), uint8_t(bytes >> (8 * p)))
            << "plane " << p << " mode " << (g.graphics_mode & 3) << " rotate/function "
            << int(g.data_rotate) << " set/reset " << int(g.set_reset) << "/" << int(g.enable_set_reset)
            << " mask " << int(g.bit_mask) << " data " << int(data);
      }
    }
  }
}

// Each plane byte written as the reference computes it, in the planar
// graphics window, with the sequencer's plane selection.
void reference_write(pc::vga::VgaCard& card, uint32_t offset, uint8_t value, uint64_t& changes) {
  const uint32_t address = offset & 0xFFFF;
  bool changed = false;
  for (int p = 0; p < 4; ++p) {
    if (!(card.sequencer.map_mask >> p & 1)) continue;
    const uint8_t byte = WriteReference(card.graphics, card.ram.latches, p, value);
    changed |= card.ram.planes[p][address] != byte;
    card.ram.planes[p][address] = byte;
  }
  changes += changed;
}

TEST(WritePipeline, CpuWriteFollowsRegisterChangesBetweenWrites) {
  std::mt19937 random(41);
  auto fast = std::make_unique<pc::vga::VgaCard>();
  auto plain = std::make_unique<pc::vga::VgaCard>();
  for (auto* card : {fast.get(), plain.get()}) {
    card->sequencer.memory_mode = 0x06;  // planar
    card->graphics.miscellaneous = 0x05; // graphics, A0000h 64 KB
  }
  uint64_t plain_changes = 0;
  constexpr uint32_t Span = 256;  // a small area, so that reads see earlier writes
  for (int step = 0; step < 200000; ++step) {
    const uint32_t offset = random() % Span;
    switch (random() % 8) {
      case 0: {  // new registers, written straight into both cards
        const GraphicsController g = random_registers(random);
        const uint8_t map_mask = random() % 2 ? 0x0F : uint8_t(random() & 0x0F);
        for (auto* card : {fast.get(), plain.get()}) {
          const uint8_t misc = card->graphics.miscellaneous;
          card->graphics = g;
          card->graphics.graphics_mode &= ~0x10;  // planar reads too
          card->graphics.miscellaneous = misc;
          card->sequencer.map_mask = map_mask;
        }
        break;
      }
      case 1:
      case 2:  // a read loads the latches
        pc::vga::CpuRead(*fast, pc::vga::Window::Graphics, offset);
        std::memcpy(plain->ram.latches, fast->ram.latches, 4);
        for (int p = 0; p < 4; ++p) ASSERT_EQ(plain->ram.planes[p][offset], plain->ram.latches[p]);
        break;
      default: {
        const uint8_t value = uint8_t(random());
        pc::vga::CpuWrite(*fast, pc::vga::Window::Graphics, offset, value);
        reference_write(*plain, offset, value, plain_changes);
        break;
      }
    }
  }
  for (int p = 0; p < 4; ++p)
    EXPECT_EQ(0, std::memcmp(fast->ram.planes[p], plain->ram.planes[p], Span)) << "plane " << p;
  EXPECT_EQ(fast->change_count, plain_changes);
}

}  // namespace
