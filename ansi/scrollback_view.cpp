/*
 * Browses a loaded picture by moving the text screen one row at a time and copying in the line
 * that comes into view. ScrollIn has to run first: it fills the screen and sets top_, from which
 * StepUp and StepDown work out the next line. The key loop builds its longer moves from these two
 * steps, so their end checks hold for paging, Home and End as well.
 */
#include "ansi/scrollback_view.h"

#include <algorithm>

#include "ansi/screen_rows.h"
#include "pc/console.h"
#include "pc/key_codes.h"
#include "pc/video_memory.h"

void ScrollbackView::copy_line_to_row(int line, int row) {
  pc::WriteTextBlock(static_cast<uint32_t>((row - 1) * ScrollbackRowBytes), buffer_.Row(line),
                     ScrollbackRowBytes);
}

void ScrollbackView::ScrollIn(int delay, bool read_mode) {
  int i = 1;
  for (;; ++i) {
    DeleteTopRow();
    copy_line_to_row(i, rows_);
    if (delay > 0) pc::Delay(static_cast<uint32_t>(delay) * 5);
    if (i >= lines_) break;
    if (i > 25 && pc::KeyPressed()) break;
    if (i == 25 && read_mode) break;
  }
  // With 10 lines on 25 rows this gives 10 - 25 + 1 = -14; both steps then refuse, as the whole
  // picture is in view.
  top_ = i - rows_ + 1;
}

bool ScrollbackView::StepUp() {
  if (top_ < 2) return false;
  --top_;
  InsertTopRow();
  copy_line_to_row(top_, 1);
  return true;
}

bool ScrollbackView::StepDown() {
  if (top_ + rows_ - 1 >= lines_) return false;
  ++top_;
  DeleteTopRow();
  copy_line_to_row(top_ + rows_ - 1, rows_);
  return true;
}

void ScrollbackView::RunKeyLoop(bool end_after_key) {
  for (;;) {
    const char key = pc::ReadKey();
    if (key == pc::KeyEscape || key == pc::KeyEnter) return;
    if (key == pc::KeyExtended) {
      switch (static_cast<uint8_t>(pc::ReadKey())) {
        case pc::ScanUp: StepUp(); break;
        case pc::ScanDown: StepDown(); break;
        case pc::ScanPgUp:
          if (top_ > 1) {
            // From top 30 on 25 rows the target is 5, a full screen up.
            const int target = std::max(top_ - rows_, 1);
            while (top_ > target && StepUp()) {
            }
          }
          break;
        case pc::ScanPgDn:
          for (int step = 0; step < rows_ && StepDown(); ++step) {
          }
          break;
        case pc::ScanEnd:
          while (StepDown()) {
          }
          break;
        case pc::ScanHome:
          while (StepUp()) {
          }
          break;
        default: break;
      }
    }
    if (end_after_key) return;
  }
}
