#include "ansi/thumbnail_view.h"

#include "ansi/key_state_table.h"
#include "ansi/mini_cells.h"
#include "ansi/planar_pixels.h"
#include "pc/clock.h"
#include "pc/key_codes.h"

namespace {

constexpr int PageSteps = 25;
constexpr uint32_t HomeClearBytes = 65000;
// What a scroll-down step paints black right of the picture, and a
// scroll-up step left of it (72 cells of the space pattern). 64 KB of video
// memory are 819.2 pixel rows, so a line drawn one wrap of the memory
// earlier shows 128 pixels to the right of the picture's place (and one
// drawn a wrap later 128 pixels to the left): the clears wipe those
// remnants. The right one runs to X + 287, the remnant's last pixel (the
// right pixel of column 80), so no stale column of pixels stays behind.
constexpr int RightClearFirst = ThumbnailLeft + 160;
constexpr int RightClearLast = ThumbnailLeft + 287;
constexpr int LeftClearFirst = 96;
constexpr int LeftClearLast = ThumbnailLeft - 1;

}  // namespace

ThumbnailGeometry ThumbnailGeometryFor(int16_t display_mode) {
  if (display_mode == 350) return {0x10, 88};
  return {0x12, 120};
}

void ThumbnailView::draw_row(int row, int line) {
  const int y = 4 * row;
  if (line > ScrollbackRows) {
    for (int k = 0; k < 4; ++k) FillPixelSpan(ThumbnailLeft, y + k, 2 * ScrollbackColumns, 0);
    return;
  }
  DrawMiniCells(ThumbnailLeft, y, buffer_.Row(line), ScrollbackColumns);
}

void ThumbnailView::DrawFirstScreen() {
  for (int r = 0; r <= visible_; ++r) {
    if (r <= lines_) draw_row(r, r + 1);
  }
  drawn_ = visible_;
  start_ = 0;
}

void ThumbnailView::ScrollDown() {
  start_ = static_cast<uint16_t>(start_ + ThumbnailLineBytes);
  ++drawn_;
  draw_row(drawn_, drawn_ + 1);
  for (int k = 0; k < 4; ++k) {
    FillPixelSpan(RightClearFirst, 4 * drawn_ + k, RightClearLast - RightClearFirst + 1, 0);
  }
  SetDisplayStart(start_);
}

void ThumbnailView::ScrollUp() {
  --drawn_;
  const int top = drawn_ - visible_;
  draw_row(top, top + 1);
  for (int k = 0; k < 4; ++k) FillPixelSpan(LeftClearFirst, 4 * top + k, LeftClearLast - LeftClearFirst + 1, 0);
  start_ = static_cast<uint16_t>(start_ - ThumbnailLineBytes);
  SetDisplayStart(start_);
}

void ThumbnailView::ShowTop() {
  ClearPlanes(HomeClearBytes);
  start_ = 0;
  SetDisplayStart(start_);
  for (int r = 0; r <= visible_ + 9; ++r) draw_row(r, r + 1);
  drawn_ = visible_;
}

void ThumbnailView::AutoScroll() {
  do {
    if (CanScrollDown()) ScrollDown();
  } while (!AnyKeyHeld() && drawn_ < lines_ && drawn_ < ScrollbackRows);
}

void ThumbnailView::RunKeyLoop() {
  while (!KeyHeld(pc::ScanEscape) && !KeyHeld(pc::ScanEnter)) {
    const int before = drawn_;
    const uint16_t start_before = start_;
    if (KeyHeld(pc::ScanHome) && drawn_ > visible_) ShowTop();
    if (KeyHeld(pc::ScanUp) && CanScrollUp()) ScrollUp();
    if (KeyHeld(pc::ScanPgUp)) {
      for (int i = 0; i < PageSteps && CanScrollUp(); ++i) ScrollUp();
    }
    if (KeyHeld(pc::ScanDown) && CanScrollDown()) ScrollDown();
    if (KeyHeld(pc::ScanPgDn)) {
      for (int i = 0; i < PageSteps && CanScrollDown(); ++i) ScrollDown();
    }
    // Nothing moved: wait for the next frame (the keys change only at
    // interrupts, which come at the machine's waits).
    if (drawn_ == before && start_ == start_before) {
      pc::WaitRetraceEnd();
      pc::WaitRetraceStart();
    }
  }
}
