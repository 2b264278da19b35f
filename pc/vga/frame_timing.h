// When frames begin and when the vertical retrace comes, in machine time.
//
// The frame rate follows the sync polarity of the miscellaneous output
// register: 60 Hz for 480-line timing, 70 Hz otherwise (400 and 350 lines).
// Within a frame the CRT controller's vertical total and retrace start/end
// say where the retrace lies (in mode 03h lines 412-413 of 449). Frame k
// begins at k / rate seconds; all times are whole microseconds, computed
// from the frame and line number so that they never drift.
#pragma once
#include <cstdint>

namespace pc::vga {

struct VgaCard;

struct FrameTiming {
  int refresh_hz = 70;
  int total_lines = 449;
  int retrace_start_line = 412;
  int retrace_end_line = 414;
};

FrameTiming TimingOf(const VgaCard& card);

// The first machine microsecond at or after the start of global line `line`
// (frame * total_lines + line within the frame).
uint64_t LineStartUs(const FrameTiming& t, uint64_t line);
uint64_t FrameNumberAt(const FrameTiming& t, uint64_t machine_us);
uint64_t RetraceStartUs(const FrameTiming& t, uint64_t frame_number);
bool InRetrace(const FrameTiming& t, uint64_t machine_us);
// The next moment after `machine_us` at which the retrace begins or ends.
uint64_t NextRetraceEdgeUs(const FrameTiming& t, uint64_t machine_us);

}  // namespace pc::vga
