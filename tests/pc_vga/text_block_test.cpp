// The text window's block transfers against the byte-by-byte path: from
// the same video memory, each block operation must leave the same planes,
// latches and change count (and read the same bytes) as the loop of single
// reads and writes, in the usual text mode (bulk path) and in register
// states where only the exact path is right.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "pc/vga/card.h"
#include "pc/vga/vga.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"
#include "vga_test_support.h"

namespace {

using pc::vga::VideoRam;
using vga_test::OutGraphics;
using vga_test::OutSequencer;

struct RegisterState {
  const char* name;
  std::function<void()> set;
};

// Video memory with every plane byte distinct enough to show a misplaced
// copy, and latches no block operation here would load.
void fill_pattern() {
  VideoRam& ram = pc::vga::Card().ram;
  for (int p = 0; p < 4; ++p) {
    for (uint32_t a = 0; a < pc::vga::PlaneSize; ++a) ram.planes[p][a] = uint8_t(a * 7 + p * 61 + (a >> 8));
    ram.latches[p] = uint8_t(0xA0 + p);
  }
}

struct Outcome {
  std::unique_ptr<VideoRam> ram = std::make_unique<VideoRam>();
  uint64_t changes = 0;
  std::vector<uint8_t> read;
};

Outcome run(const std::function<std::vector<uint8_t>()>& operation) {
  fill_pattern();
  const uint64_t before = pc::vga::GetChangeCount();
  Outcome outcome;
  outcome.read = operation();
  outcome.changes = pc::vga::GetChangeCount() - before;
  std::memcpy(outcome.ram.get(), &pc::vga::Card().ram, sizeof(VideoRam));
  return outcome;
}

void expect_same(const Outcome& block, const Outcome& bytes) {
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(0, std::memcmp(block.ram->planes[p], bytes.ram->planes[p], pc::vga::PlaneSize))
        << "plane " << p;
    EXPECT_EQ(block.ram->latches[p], bytes.ram->latches[p]) << "latch " << p;
  }
  EXPECT_EQ(block.changes, bytes.changes);
  EXPECT_EQ(block.read, bytes.read);
}

std::vector<uint8_t> data_of(size_t length) {
  std::vector<uint8_t> data(length);
  for (size_t i = 0; i < length; ++i) data[i] = uint8_t(i * 13 + 5);
  return data;
}

std::vector<uint8_t> peek_loop(uint32_t offset, size_t length) {
  std::vector<uint8_t> data(length);
  for (size_t i = 0; i < length; ++i) data[i] = pc::PeekText(offset + uint32_t(i));
  return data;
}

void poke_loop(uint32_t offset, const std::vector<uint8_t>& data) {
  for (size_t i = 0; i < data.size(); ++i) pc::PokeText(offset + uint32_t(i), data[i]);
}

class TextBlock : public testing::TestWithParam<RegisterState> {
 protected:
  void SetUp() override {
    pc::SetVideoMode(0x03);
    GetParam().set();
  }
};

// Blocks inside the window, an odd start, one running past 64 KB.
struct Span {
  uint32_t offset;
  size_t length;
};
constexpr Span Spans[] = {{160, 3840}, {1001, 77}, {0xFFF0, 64}, {0, 1}};

TEST_P(TextBlock, WriteFillAndReadMatchTheByteLoop) {
  for (const Span& span : Spans) {
    SCOPED_TRACE(span.offset);
    const std::vector<uint8_t> data = data_of(span.length);
    expect_same(run([&] { pc::WriteTextBlock(span.offset, data.data(), data.size()); return std::vector<uint8_t>(); }),
                run([&] { poke_loop(span.offset, data); return std::vector<uint8_t>(); }));
    expect_same(run([&] { pc::FillTextBlock(span.offset, 0x5A, span.length); return std::vector<uint8_t>(); }),
                run([&] { poke_loop(span.offset, std::vector<uint8_t>(span.length, 0x5A)); return std::vector<uint8_t>(); }));
    expect_same(run([&] {
                  std::vector<uint8_t> read(span.length);
                  pc::ReadTextBlock(span.offset, read.data(), read.size());
                  return read;
                }),
                run([&] { return peek_loop(span.offset, span.length); }));
  }
}

// Scrolling up and down (overlapping both ways), an odd distance, a move
// across the 64 KB wrap, a move onto itself.
TEST_P(TextBlock, MoveMatchesReadingIntoABufferThenWriting) {
  struct Move {
    uint32_t destination, source;
    size_t length;
  };
  const Move moves[] = {{0, 160, 3840}, {160, 0, 3840}, {2, 164, 3838}, {10, 13, 500}, {0xFFE0, 0x20, 200},
                        {0x40, 0xFFF0, 100}, {300, 300, 50}};
  for (const Move& move : moves) {
    SCOPED_TRACE(move.destination);
    SCOPED_TRACE(move.source);
    expect_same(run([&] { pc::MoveTextBlock(move.destination, move.source, move.length); return std::vector<uint8_t>(); }),
                run([&] {
                  poke_loop(move.destination, peek_loop(move.source, move.length));
                  return std::vector<uint8_t>();
                }));
  }
}

INSTANTIATE_TEST_SUITE_P(
    RegisterStates, TextBlock,
    testing::Values(
        RegisterState{"NormalTextMode", [] {}},
        // Writes reach plane 0 only: the exact path must leave plane 1 alone.
        RegisterState{"MapMaskPlane0", [] { OutSequencer(0x02, 0x01); }},
        RegisterState{"MapMaskAllPlanes", [] { OutSequencer(0x02, 0x0F); }},
        RegisterState{"WriteMode1", [] { OutGraphics(0x05, 0x11); }},
        RegisterState{"SetReset", [] {
                        OutGraphics(0x00, 0x05);
                        OutGraphics(0x01, 0x03);
                      }},
        RegisterState{"ReadMapPlane2", [] { OutGraphics(0x04, 0x02); }},
        RegisterState{"BitMask", [] { OutGraphics(0x08, 0x3C); }}),
    [](const testing::TestParamInfo<RegisterState>& param_info) { return std::string(param_info.param.name); });

}  // namespace
