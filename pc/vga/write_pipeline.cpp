#include "pc/vga/write_pipeline.h"

namespace pc::vga {
namespace {

uint8_t rotate_right(uint8_t value, int count) {
  return count == 0 ? value : uint8_t(value >> count | value << (8 - count));
}

uint8_t expand_bit(uint8_t bits, int plane) { return (bits >> plane & 1) ? 0xFF : 0x00; }

// Bits 0-3 of `bits` as the bytes FFh / 00h of planes 0-3.
uint32_t expand_planes(uint8_t bits) {
  uint32_t word = 0;
  for (int p = 0; p < 4; ++p) word |= uint32_t(expand_bit(bits, p)) << (8 * p);
  return word;
}

uint32_t every_plane(uint8_t byte) { return uint32_t(byte) * 0x01010101u; }

uint8_t apply_function(LogicalFunction function, uint8_t value, uint8_t latch) {
  switch (function) {
    case LogicalFunction::And: return value & latch;
    case LogicalFunction::Or: return value | latch;
    case LogicalFunction::Xor: return value ^ latch;
    case LogicalFunction::Replace:
    default: return value;
  }
}

// The 16 values of expand_planes, for write mode 2.
struct PlaneExpansion {
  uint32_t words[16];
  constexpr PlaneExpansion() : words() {
    for (int bits = 0; bits < 16; ++bits) {
      for (int p = 0; p < 4; ++p)
        if (bits >> p & 1) words[bits] |= 0xFFu << (8 * p);
    }
  }
};
constexpr PlaneExpansion Expansion;

}  // namespace

WritePipeline PrepareWritePipeline(const GraphicsController& g) {
  WritePipeline w;
  w.key = WritePipelineKey(g);
  w.mode = WriteMode(g);
  w.rotate = RotateCount(g);
  w.function = Function(g);
  w.bit_mask = g.bit_mask;
  w.set_reset = expand_planes(g.set_reset);
  w.enabled = expand_planes(g.enable_set_reset);
  return w;
}

uint32_t WritePlanes(const WritePipeline& w, uint32_t latches, uint8_t data) {
  uint8_t mask = w.bit_mask;
  uint32_t value;
  switch (w.mode) {
    case 1:
      return latches;
    case 2:
      value = Expansion.words[data & 0x0F];
      break;
    case 3:
      mask &= rotate_right(data, w.rotate);
      value = w.set_reset;
      break;
    case 0:
    default:
      value = (every_plane(rotate_right(data, w.rotate)) & ~w.enabled) | (w.set_reset & w.enabled);
      break;
  }
  switch (w.function) {
    case LogicalFunction::And: value &= latches; break;
    case LogicalFunction::Or: value |= latches; break;
    case LogicalFunction::Xor: value ^= latches; break;
    case LogicalFunction::Replace:
    default: break;
  }
  const uint32_t masked = every_plane(mask);
  return (value & masked) | (latches & ~masked);
}

uint8_t WriteReference(const GraphicsController& g, const uint8_t latches[4], int plane, uint8_t data) {
  uint8_t latch = latches[plane];
  uint8_t mask = g.bit_mask;
  uint8_t value;
  switch (WriteMode(g)) {
    case 1:
      return latch;
    case 2:
      value = expand_bit(data, plane);
      break;
    case 3:
      mask &= rotate_right(data, RotateCount(g));
      value = expand_bit(g.set_reset, plane);
      break;
    case 0:
    default:
      value = (g.enable_set_reset >> plane & 1) ? expand_bit(g.set_reset, plane)
                                                : rotate_right(data, RotateCount(g));
      break;
  }
  value = apply_function(Function(g), value, latch);
  return uint8_t((value & mask) | (latch & ~mask));
}

}  // namespace pc::vga
