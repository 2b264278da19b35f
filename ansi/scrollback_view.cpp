#include "ansi/scrollback_view.h"

#include <algorithm>

#include "pc/console.h"
#include "pc/video_memory.h"

namespace {

constexpr char KeyEsc = 27;
constexpr char KeyEnter = 13;
constexpr uint8_t ScanHome = 0x47;
constexpr uint8_t ScanUp = 0x48;
constexpr uint8_t ScanPageUp = 0x49;
constexpr uint8_t ScanEnd = 0x4F;
constexpr uint8_t ScanDown = 0x50;
constexpr uint8_t ScanPageDown = 0x51;

// The top screen row goes; the rows below move up.
void delete_top_row() {
  pc::GotoXY(1, 1);
  pc::DeleteLine();
}

// A row comes in at the top; the rows below move down.
void insert_top_row() {
  pc::GotoXY(1, 1);
  pc::InsertLine();
}

}  // namespace

void ScrollbackView::copy_line_to_row(int line, int row) {
  pc::WriteTextBlock(static_cast<uint32_t>((row - 1) * ScrollbackRowBytes), buffer_.Row(line),
                     ScrollbackRowBytes);
}

void ScrollbackView::ScrollIn(int delay, bool read_mode) {
  int i = 1;
  for (;; ++i) {
    delete_top_row();
    copy_line_to_row(i, rows_);
    if (delay > 0) pc::Delay(static_cast<uint32_t>(delay) * 5);
    if (i >= lines_) break;
    if (i > 25 && pc::KeyPressed()) break;
    if (i == 25 && read_mode) break;
  }
  top_ = i - rows_ + 1;
}

bool ScrollbackView::StepUp() {
  if (top_ < 2) return false;
  --top_;
  insert_top_row();
  copy_line_to_row(top_, 1);
  return true;
}

bool ScrollbackView::StepDown() {
  if (top_ + rows_ - 1 >= lines_) return false;
  ++top_;
  delete_top_row();
  copy_line_to_row(top_ + rows_ - 1, rows_);
  return true;
}

void ScrollbackView::RunKeyLoop(bool end_after_key) {
  for (;;) {
    const char key = pc::ReadKey();
    if (key == KeyEsc || key == KeyEnter) return;
    if (key == 0) {
      switch (static_cast<uint8_t>(pc::ReadKey())) {
        case ScanUp: StepUp(); break;
        case ScanDown: StepDown(); break;
        case ScanPageUp:
          if (top_ > 1) {
            const int target = std::max(top_ - rows_, 1);
            while (top_ > target && StepUp()) {
            }
          }
          break;
        case ScanPageDown:
          for (int step = 0; step < rows_ && StepDown(); ++step) {
          }
          break;
        case ScanEnd:
          while (StepDown()) {
          }
          break;
        case ScanHome:
          while (StepUp()) {
          }
          break;
        default: break;
      }
    }
    if (end_after_key) return;
  }
}
