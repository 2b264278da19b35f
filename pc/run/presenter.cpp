// Showing frames in the window: at a frame boundary, scan out only when the
// VGA reports a change or the blink phase moved (drawing again only the
// text rows that changed), and hand the frame to the display, which
// compares it with what it shows and paints only what differs. A program that waits for
// a key thus costs one scan-out per cursor phase (every 8 frames).
#include <memory>

#include "pc/run/run_state.h"
#include "pc/vga/vga.h"

namespace pc::detail {
namespace {

// The cursor toggles every 8 frames, blinking characters every 16.
constexpr uint64_t BlinkPhaseFrames = 8;

struct Presenter {
  display::Display* display = nullptr;
  bool headless = true;
  bool shown_any = false;
  uint64_t shown_change_count = 0;
  uint64_t shown_blink_phase = 0;
  std::unique_ptr<Frame> frame;
};

Presenter& presenter() {
  static Presenter p;
  return p;
}

}  // namespace

void SetRunDisplay(display::Display* display, bool headless) {
  Presenter& p = presenter();
  p.display = display;
  p.headless = headless;
  p.shown_any = false;
}

display::Display* GetRunDisplay() { return presenter().display; }

bool DisplayIsOpen() {
  const Presenter& p = presenter();
  return p.display != nullptr && !p.headless && VideoModeWasSet();
}

void PresentIfChanged(uint64_t frame_number) {
  Presenter& p = presenter();
  if (!DisplayIsOpen()) return;
  uint64_t change_count = vga::GetChangeCount();
  uint64_t blink_phase = frame_number / BlinkPhaseFrames;
  if (p.shown_any && change_count == p.shown_change_count && blink_phase == p.shown_blink_phase) return;
  if (!p.frame) p.frame = std::make_unique<Frame>();
  const vga::FrameLines drawn = vga::ScanOutFrameUpdate(*p.frame, frame_number);
  p.shown_change_count = change_count;
  p.shown_blink_phase = blink_phase;
  if (p.shown_any && drawn.count == 0) return;  // every row as it was
  p.shown_any = true;
  p.display->Present(*p.frame, drawn);
}

void PresentFirstFrame(uint64_t frame_number) {
  if (!presenter().shown_any) PresentIfChanged(frame_number);
}

uint64_t NextPresentationUs(uint64_t frame_number, uint64_t frame_end_us, uint64_t frame_period_us) {
  const Presenter& p = presenter();
  if (!DisplayIsOpen()) return NoTimeUs;
  if (!p.shown_any || vga::GetChangeCount() != p.shown_change_count) return frame_end_us;
  // Nothing changed: the next frame that matters is the next blink phase.
  uint64_t next_phase_frame = (frame_number / BlinkPhaseFrames + 1) * BlinkPhaseFrames;
  return frame_end_us + (next_phase_frame - frame_number - 1) * frame_period_us;
}

}  // namespace pc::detail
