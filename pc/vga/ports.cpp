// Port decoding of the VGA: 3C0h-3CFh and the colour addresses 3D4h, 3D5h,
// 3DAh. Every write counts as a change of the picture; reads of 3DAh let
// machine time run to the next retrace edge.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pc/runtime/core_clients.h"
#include "pc/runtime/machine_internal.h"
#include "pc/settings/machine_settings.h"
#include "pc/vga/card.h"
#include "pc/vga/vga.h"
#include "pc/vga_ports.h"

namespace pc::vga {
namespace {

// Input status 1: machine time first passes to the next retrace edge of the
// runtime's frame clock, then the bits tell the state there, so a loop
// polling for an edge ends after one or two reads and spins no host time.
// On a VGA, display disabled (bit 0) is reported for the vertical blank only.
//
// In real time a sleep wakes later than the retrace (64 us) lasts, so the
// read answers the state at the edge it waited for, and after a retrace it
// reported, the next read within a frame answers its end: a "wait while
// set, then until set" loop takes one frame, as on the hardware.
// Without an EGA or VGA (VPC_ADAPTER=cga) programs check for snow: before
// each write to text memory they poll bit 0 for the horizontal blank of a
// scan line. There bit 0 follows every scan line (its last HorizontalBlankUs
// blanked), so those waits last microseconds instead of frames; the vertical
// retrace keeps the frame clock's edges.
constexpr uint64_t ScanLineUs = 32;  // about 449 lines at 70 Hz, 525 at 60 Hz
constexpr uint64_t HorizontalBlankUs = 6;

bool in_horizontal_blank(uint64_t us) { return us % ScanLineUs >= ScanLineUs - HorizontalBlankUs; }

uint8_t read_cga_status() {
  const uint64_t now = pc::detail::NowUs();
  const uint64_t line_start = now - now % ScanLineUs;
  const uint64_t horizontal_edge =
      in_horizontal_blank(now) ? line_start + ScanLineUs : line_start + ScanLineUs - HorizontalBlankUs;
  pc::detail::WaitUntilUs(std::min(pc::detail::NextRetraceEdgeUs(), horizontal_edge));
  if (pc::detail::InVerticalRetrace()) return VerticalRetraceBit | DisplayDisabledBit;
  return in_horizontal_blank(pc::detail::NowUs()) ? DisplayDisabledBit : 0;
}

uint8_t read_input_status(VgaCard& card) {
  card.attribute.expecting_data = false;
  if (CgaClassAdapter()) return read_cga_status();
  static uint64_t reported_retrace_end_us = 0;
  const bool real_time = pc::detail::GetTimeMode() == pc::detail::TimeMode::Real;
  if (real_time && reported_retrace_end_us != 0) {
    const uint64_t retrace_end = reported_retrace_end_us;
    reported_retrace_end_us = 0;
    if (pc::detail::NowUs() < retrace_end + pc::detail::RetraceLengthUs + 20000) {
      pc::detail::WaitUntilUs(retrace_end);
      return 0;
    }
  }
  const uint64_t edge = pc::detail::NextRetraceEdgeUs();
  const bool entering_retrace = !pc::detail::InVerticalRetrace();
  pc::detail::WaitUntilUs(edge);
  if (!real_time) return pc::detail::InVerticalRetrace() ? VerticalRetraceBit | DisplayDisabledBit : 0;
  if (!entering_retrace) return 0;
  reported_retrace_end_us = edge + pc::detail::RetraceLengthUs;
  return VerticalRetraceBit | DisplayDisabledBit;
}

}  // namespace

void ResetAttributeFlipFlop() { Card().attribute.expecting_data = false; }

uint8_t PeekInputStatus() {
  if (pc::detail::InVerticalRetrace()) return VerticalRetraceBit | DisplayDisabledBit;
  return CgaClassAdapter() && in_horizontal_blank(pc::detail::NowUs()) ? DisplayDisabledBit : 0;
}

bool CgaClassAdapter() { return pc::detail::Settings().adapter == pc::detail::AdapterKind::Cga; }

uint8_t ReadPort(uint16_t port) {
  VgaCard& card = Card();
  switch (port) {
    case 0x3C0: return card.attribute.address;
    case 0x3C1: return card.attribute.ReadData();
    case 0x3C2: return 0x10;  // input status 0: switch sense
    case 0x3C4: return card.sequencer.index;
    case 0x3C5: return card.sequencer.ReadData();
    case 0x3C6: return card.dac.pel_mask;
    case 0x3C7: return card.dac.State();
    case 0x3C8: return card.dac.write_index;
    case 0x3C9: return card.dac.ReadData();
    case 0x3CA: return card.general.feature_control;
    case 0x3CC: return card.general.misc_output;
    case 0x3CE: return card.graphics.index;
    case 0x3CF: return card.graphics.ReadData();
    case 0x3D4: return card.crtc.index;
    case 0x3D5: return card.crtc.ReadData();
    case 0x3DA: return read_input_status(card);
    default: return 0xFF;
  }
}

namespace {

// The ports other than the sequencer's and graphics controller's.
[[gnu::noinline]] void write_other_port(VgaCard& card, uint16_t port, uint8_t value) {
  const uint64_t changes_before = card.change_count;
  auto data_write = [&card](auto& unit, uint8_t v) {
    const uint8_t before = unit.ReadData();
    unit.WriteData(v);
    if (unit.ReadData() != before) ++card.change_count;
  };
  auto plain_write = [&card](uint8_t& reg, uint8_t v) {
    if (reg != v) ++card.change_count;
    reg = v;
  };
  switch (port) {
    case 0x3C0:
      card.attribute.Write(value);
      ++card.change_count;
      break;
    case 0x3C2:
      plain_write(card.general.misc_output, value);
      pc::detail::SetFrameRateHz(GetRefreshHz());  // the sync polarity sets the line count
      break;
    case 0x3C6: plain_write(card.dac.pel_mask, value); break;
    case 0x3C7:
      card.dac.SetReadIndex(value);
      ++card.change_count;
      break;
    case 0x3C8:
      card.dac.SetWriteIndex(value);
      ++card.change_count;
      break;
    case 0x3C9:
      card.dac.WriteData(value);
      ++card.change_count;
      break;
    case 0x3D4: card.crtc.index = value; break;
    case 0x3D5: data_write(card.crtc, value); break;
    case 0x3DA: plain_write(card.general.feature_control, value); break;
    default: break;
  }
  card.register_changes += card.change_count - changes_before;
}

}  // namespace

// Counts a change only when the write changed what the picture may depend
// on: index registers never do, and a data register written with the value
// it holds changes nothing (a program that sets the same cursor position
// again and again is no busier than one that does not).
// The sequencer and the graphics controller first, without the general
// bookkeeping: a driver programs them before nearly every write.
void WritePort(uint16_t port, uint8_t value) {
  VgaCard& card = Card();
  ++card.register_writes;
  auto count_change = [&card](bool changed) {
    card.change_count += changed;
    card.register_changes += changed;
  };
  switch (port) {
    case 0x3C4: card.sequencer.index = value; return;
    case 0x3C5: count_change(card.sequencer.WriteData(value)); return;
    case 0x3CE: card.graphics.index = value; return;
    case 0x3CF: count_change(card.graphics.WriteData(value)); return;
    default: write_other_port(card, port, value); return;
  }
}

void WritePortWord(uint16_t port, uint16_t value) {
  const uint8_t index = uint8_t(value & 0xFF), data = uint8_t(value >> 8);
  VgaCard& card = Card();
  auto count_change = [&card](bool changed) {
    card.change_count += changed;
    card.register_changes += changed;
  };
  switch (port) {
    case 0x3C4:
      card.register_writes += 2;
      card.sequencer.index = index;
      count_change(card.sequencer.WriteData(data));
      return;
    case 0x3CE:
      card.register_writes += 2;
      card.graphics.index = index;
      count_change(card.graphics.WriteData(data));
      return;
    default:
      WritePort(port, index);
      WritePort(uint16_t(port + 1), data);
      return;
  }
}

}  // namespace pc::vga
