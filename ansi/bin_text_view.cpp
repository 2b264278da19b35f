/*
 * Moves an 80 by 25 cell window over a loaded picture as keys are held. A vertical step shifts the
 * screen and copies in one row, while a sideways move redraws all 25. The picture is held by
 * reference, so it must outlive the view.
 */
#include "ansi/bin_text_view.h"

#include "ansi/key_state_table.h"
#include "ansi/screen_rows.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "pc/key_codes.h"
#include "pc/video_memory.h"

namespace {

constexpr int ScreenRows = 25;
constexpr int RowBytes = 160;
constexpr int GlideStart = 40;
constexpr int GlideStep = 5;

void wait_one_retrace() {
  // Waiting for the end first makes a call during a retrace wait for the next one, not return at
  // once.
  pc::WaitRetraceEnd();
  pc::WaitRetraceStart();
}

// (The console's window is the top 25 rows, so the row moves never reach
// the lower half of an 80x50 screen.)

}  // namespace

BinTextView::BinTextView(const BinPicture& picture) : picture_(picture), m_(picture.columns * 2 - 80) {
  // 80 columns give 160 - 80 = 80, the starting edge; narrower pictures are raised to it, so
  // neither scrolls sideways.
  if (m_ < 80) m_ = 80;
}

void BinTextView::copy_row(int picture_row, int screen_row) {
  pc::WriteTextBlock(static_cast<uint32_t>(screen_row * RowBytes), picture_.bytes[picture_row] + (h_ - 80),
                     RowBytes);
}

void BinTextView::redraw() {
  for (int row = 0; row < ScreenRows; ++row) copy_row(v_ + row, row);
}

void BinTextView::DrawFirstScreen() {
  h_ = 80;
  v_ = 0;
  redraw();
}

bool BinTextView::step_up() {
  if (v_ <= 0) return false;
  InsertTopRow();
  --v_;
  copy_row(v_, 0);
  return true;
}

bool BinTextView::step_down() {
  // With 25 rows or fewer the right side is at most 0, so v_ stays 0.
  if (v_ >= picture_.rows - ScreenRows) return false;
  DeleteTopRow();
  ++v_;
  copy_row(v_ + ScreenRows - 1, ScreenRows - 1);
  return true;
}

void BinTextView::set_left(int h) {
  h_ = h;
  redraw();
}

void BinTextView::glide(int direction) {
  const uint8_t other = direction < 0 ? pc::ScanRight : pc::ScanLeft;
  // At most 40 / 5 = 8 steps. While the key that began the move is still down without the other
  // one, the loop ends at once.
  for (int k = GlideStart; k > 0 && (KeyHeld(other) || !AnyKeyHeld());) {
    k -= GlideStep;
    wait_one_retrace();
    if (direction < 0) {
      if (h_ > 80) {
        set_left(h_ - 2);
      } else if (h_ < m_) {
        set_left(h_ + 2);
      }
    } else {
      if (h_ < m_) {
        set_left(h_ + 2);
      } else if (h_ > 80) {
        set_left(h_ - 2);
      }
    }
  }
}

void BinTextView::HandleHeldKeys() {
  if (!AnyKeyHeld()) return;
  if (KeyHeld(pc::ScanUp)) step_up();
  if (KeyHeld(pc::ScanPgUp)) {
    for (int i = 0; i < ScreenRows && step_up(); ++i) {
    }
  }
  if (KeyHeld(pc::ScanDown)) step_down();
  if (KeyHeld(pc::ScanPgDn)) {
    for (int i = 0; i < ScreenRows && step_down(); ++i) {
    }
  }
  if (KeyHeld(pc::ScanLeft)) {
    if (h_ > 80) {
      set_left(h_ - 2);
      glide(-1);
    } else if (h_ < m_) {
      set_left(h_ + 2);  // the bounce at the left edge
    }
  }
  if (KeyHeld(pc::ScanRight)) {
    if (h_ < m_) {
      set_left(h_ + 2);
      glide(+1);
    } else if (h_ > 80) {
      set_left(h_ - 2);  // the bounce at the right edge
    }
  }
  if (KeyHeld(pc::ScanHome) && h_ > 80) set_left(80);
  if (KeyHeld(pc::ScanEnd) && h_ != m_) set_left(m_);
}

void BinTextView::RunKeyLoop() {
  while (!KeyHeld(pc::ScanEscape)) {
    wait_one_retrace();
    HandleHeldKeys();
  }
}
