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
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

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

// The registers the pipeline depends on, packed: the eight bytes from
// enable set/reset to the bit mask in one load, the ones it does not
// depend on (colour compare, read map, memory map, colour don't care)
// masked out, set/reset in colour compare's place.
inline uint64_t WritePipelineKey(const GraphicsController& g) {
  static_assert(offsetof(GraphicsController, bit_mask) - offsetof(GraphicsController, enable_set_reset) == 7);
  static_assert(offsetof(GraphicsController, color_compare) == offsetof(GraphicsController, enable_set_reset) + 1);
  uint64_t bytes;
  std::memcpy(&bytes, &g.enable_set_reset, sizeof bytes);
  // In memory order: enable set/reset, colour compare, rotate/function,
  // read map, mode, miscellaneous, colour don't care, bit mask.
  constexpr uint64_t used = std::bit_cast<uint64_t>(std::array<uint8_t, 8>{0xFF, 0, 0xFF, 0, 0x03, 0, 0, 0xFF});
  constexpr int compare_shift = std::endian::native == std::endian::little ? 8 : 48;
  return (bytes & used) | uint64_t(g.set_reset) << compare_shift;
}

WritePipeline PrepareWritePipeline(const GraphicsController& g);

namespace pipeline_detail {

inline uint32_t every_plane(uint8_t byte) { return uint32_t(byte) * 0x01010101u; }

inline uint8_t rotate_right(uint8_t value, int count) {
  return count == 0 ? value : uint8_t(value >> count | value << (8 - count));
}

// Bits 0-3 of a value as the bytes FFh / 00h of planes 0-3 (write mode 2).
struct PlaneExpansion {
  uint32_t words[16];
  constexpr PlaneExpansion() : words() {
    for (int bits = 0; bits < 16; ++bits) {
      for (int p = 0; p < 4; ++p)
        if (bits >> p & 1) words[bits] |= 0xFFu << (8 * p);
    }
  }
};
inline constexpr PlaneExpansion Expansion;

}  // namespace pipeline_detail

// Bits 0-3 of `bits` as the bytes FFh / 00h of planes 0-3.
inline uint32_t ExpandPlanes(uint8_t bits) { return pipeline_detail::Expansion.words[bits & 0x0F]; }

// Plane p's byte (bits 8p..8p+7) of what a write of `data` delivers, given
// the latches in the same layout, for a pipeline of write mode `Mode` and
// function `F`.
template <int Mode, LogicalFunction F>
[[gnu::always_inline]] inline uint32_t WritePlanesAs(const WritePipeline& w, uint32_t latches, uint8_t data) {
  using namespace pipeline_detail;
  uint8_t mask = w.bit_mask;
  uint32_t value;
  if constexpr (Mode == 1) {
    return latches;
  } else if constexpr (Mode == 2) {
    value = ExpandPlanes(data);
  } else if constexpr (Mode == 3) {
    mask &= rotate_right(data, w.rotate);
    value = w.set_reset;
  } else {
    value = (every_plane(rotate_right(data, w.rotate)) & ~w.enabled) | (w.set_reset & w.enabled);
  }
  if constexpr (F == LogicalFunction::And) value &= latches;
  if constexpr (F == LogicalFunction::Or) value |= latches;
  if constexpr (F == LogicalFunction::Xor) value ^= latches;
  const uint32_t masked = every_plane(mask);
  return (value & masked) | (latches & ~masked);
}

// Calls body(mode, function) with the pipeline's write mode and function
// as std::integral_constant values, so that a loop inside the body is
// compiled once for each pair, without a choice per byte.
template <typename Body>
inline decltype(auto) WithPipelineKind(const WritePipeline& w, Body&& body) {
  auto with_function = [&](auto mode) -> decltype(auto) {
    using F = LogicalFunction;
    switch (w.function) {
      case F::And: return body(mode, std::integral_constant<F, F::And>{});
      case F::Or: return body(mode, std::integral_constant<F, F::Or>{});
      case F::Xor: return body(mode, std::integral_constant<F, F::Xor>{});
      case F::Replace:
      default: return body(mode, std::integral_constant<F, F::Replace>{});
    }
  };
  switch (w.mode) {
    case 1: return with_function(std::integral_constant<int, 1>{});
    case 2: return with_function(std::integral_constant<int, 2>{});
    case 3: return with_function(std::integral_constant<int, 3>{});
    case 0:
    default: return with_function(std::integral_constant<int, 0>{});
  }
}

// WritePlanesAs for the pipeline's own mode and function. Inline: the
// memory window calls it on every write.
inline uint32_t WritePlanes(const WritePipeline& w, uint32_t latches, uint8_t data) {
  return WithPipelineKind(w, [&](auto mode, auto function) {
    return WritePlanesAs<decltype(mode)::value, decltype(function)::value>(w, latches, data);
  });
}

// The byte the write pipeline delivers to `plane`, read from the registers.
uint8_t WriteReference(const GraphicsController& g, const uint8_t latches[4], int plane, uint8_t data);

}  // namespace pc::vga
