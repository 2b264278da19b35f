// The graphics controller's write pipeline for all four planes at once:
// one byte per plane in a 32-bit word (plane 0 in the low byte). Prepared
// once per register state (set/reset, enable set/reset, rotate/function,
// mode, bit mask), after which a write costs a few word operations instead
// of a pass through the registers per plane.
//
// WriteReference is the plain per-plane reading of the registers;
// tests/pc_vga/write_pipeline_test compares the two over random register
// states, latches and data.
#pragma once
#include <cstdint>

#include "pc/vga/graphics_controller.h"

namespace pc::vga {

struct WritePipeline {
  uint64_t key = ~uint64_t(0);  // the registers it was prepared from
  int mode = 0;                 // write mode 0-3
  int rotate = 0;
  LogicalFunction function = LogicalFunction::Replace;
  uint8_t bit_mask = 0xFF;
  uint32_t set_reset = 0;       // set/reset expanded to the planes
  uint32_t enabled = 0;         // planes that take set/reset in write mode 0
};

// The registers the pipeline depends on, packed.
inline uint64_t WritePipelineKey(const GraphicsController& g) {
  return uint64_t(g.set_reset) | uint64_t(g.enable_set_reset) << 8 | uint64_t(g.data_rotate) << 16 |
         uint64_t(g.graphics_mode & 0x03) << 24 | uint64_t(g.bit_mask) << 32;
}

WritePipeline PrepareWritePipeline(const GraphicsController& g);

// Plane p's byte (bits 8p..8p+7) of what a write of `data` delivers, given
// the latches in the same layout.
uint32_t WritePlanes(const WritePipeline& pipeline, uint32_t latches, uint8_t data);

// The byte the write pipeline delivers to `plane`, read from the registers.
uint8_t WriteReference(const GraphicsController& g, const uint8_t latches[4], int plane, uint8_t data);

}  // namespace pc::vga
