/*
 * Converts between machine microseconds and a global line count that runs on across frames.
 * TimingOf derives the frame's shape from the card's registers; the other functions take that
 * shape and work in whole lines, where dividing by total_lines gives the frame and the remainder
 * the line within it. No state is kept between calls.
 */
#include "pc/vga/frame_timing.h"

#include "pc/vga/card.h"

namespace pc::vga {
namespace {

constexpr uint64_t UsPerSecond = 1000000;

// Global line number being displayed at `machine_us`.
uint64_t line_at(const FrameTiming& t, uint64_t machine_us) {
  return machine_us * uint64_t(t.refresh_hz) * uint64_t(t.total_lines) / UsPerSecond;
}

}  // namespace

FrameTiming TimingOf(const VgaCard& card) {
  FrameTiming t;
  t.refresh_hz = SyncPolarity(card.general) == 3 ? 60 : 70;
  int total = TotalLines(card.crtc);
  int start = RetraceStartLine(card.crtc);
  int end = RetraceEndLine(card.crtc);
  // Registers that describe no sensible frame (power-on zeros, a program's
  // odd values) fall back to the standard timing of the line count.
  if (total >= 100 && start > 0 && end <= total) {
    t.total_lines = total;
    t.retrace_start_line = start;
    t.retrace_end_line = end;
  } else if (t.refresh_hz == 60) {
    // At 70 Hz no branch is needed, since t keeps FrameTiming's defaults.
    t.total_lines = 525;
    t.retrace_start_line = 490;
    t.retrace_end_line = 492;
  }
  return t;
}

uint64_t LineStartUs(const FrameTiming& t, uint64_t line) {
  uint64_t lines_per_second = uint64_t(t.refresh_hz) * uint64_t(t.total_lines);
  return (line * UsPerSecond + lines_per_second - 1) / lines_per_second;
}

uint64_t FrameNumberAt(const FrameTiming& t, uint64_t machine_us) {
  return line_at(t, machine_us) / uint64_t(t.total_lines);
}

uint64_t RetraceStartUs(const FrameTiming& t, uint64_t frame_number) {
  return LineStartUs(t, frame_number * uint64_t(t.total_lines) + uint64_t(t.retrace_start_line));
}

bool InRetrace(const FrameTiming& t, uint64_t machine_us) {
  uint64_t line = line_at(t, machine_us) % uint64_t(t.total_lines);
  return line >= uint64_t(t.retrace_start_line) && line < uint64_t(t.retrace_end_line);
}

uint64_t NextRetraceEdgeUs(const FrameTiming& t, uint64_t machine_us) {
  uint64_t total = uint64_t(t.total_lines);
  uint64_t frame = line_at(t, machine_us) / total;
  uint64_t line = line_at(t, machine_us) % total;
  uint64_t next;
  if (line < uint64_t(t.retrace_start_line)) {
    next = frame * total + uint64_t(t.retrace_start_line);
  } else if (line < uint64_t(t.retrace_end_line)) {
    next = frame * total + uint64_t(t.retrace_end_line);
  } else {
    next = (frame + 1) * total + uint64_t(t.retrace_start_line);
  }
  uint64_t us = LineStartUs(t, next);
  return us > machine_us ? us : machine_us + 1;
}

}  // namespace pc::vga
