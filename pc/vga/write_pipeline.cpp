/*
 * Works out what a CPU write leaves in the planes. One function gathers the graphics controller's
 * settings into a record for repeated writes, the other computes a single plane's byte directly
 * from the registers and latches.
 */
#include "pc/vga/write_pipeline.h"

namespace pc::vga {
namespace {

uint8_t rotate_right(uint8_t value, int count) {
  // Rotating 81h by 1 gives 40h | 80h = C0h.
  return count == 0 ? value : uint8_t(value >> count | value << (8 - count));
}

uint8_t expand_bit(uint8_t bits, int plane) { return (bits >> plane & 1) ? 0xFF : 0x00; }

uint8_t apply_function(LogicalFunction function, uint8_t value, uint8_t latch) {
  switch (function) {
    case LogicalFunction::And: return value & latch;
    case LogicalFunction::Or: return value | latch;
    case LogicalFunction::Xor: return value ^ latch;
    case LogicalFunction::Replace:
    default: return value;
  }
}

}  // namespace

WritePipeline PrepareWritePipeline(const GraphicsController& g) {
  WritePipeline w;
  w.key = WritePipelineKey(g);
  w.mode = WriteMode(g);
  w.rotate = RotateCount(g);
  w.function = Function(g);
  w.bit_mask = g.bit_mask;
  w.set_reset = ExpandPlanes(g.set_reset);
  w.enabled = ExpandPlanes(g.enable_set_reset);
  return w;
}

uint8_t WriteReference(const GraphicsController& g, const uint8_t latches[4], int plane, uint8_t data) {
  uint8_t latch = latches[plane];
  uint8_t mask = g.bit_mask;
  uint8_t value;
  switch (WriteMode(g)) {
    case 1:
      // The latch passes through whole: neither the logical function nor the bit mask applies in
      // this mode.
      return latch;
    case 2:
      value = expand_bit(data, plane);
      break;
    case 3:
      // The CPU byte narrows the mask instead of supplying the value: F0h unrotated with bit mask
      // 3Ch leaves 30h.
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
  // Set mask bits take the new value and clear ones keep the latch: value FFh, latch AAh and mask
  // 0Fh give AFh.
  return uint8_t((value & mask) | (latch & ~mask));
}

}  // namespace pc::vga
