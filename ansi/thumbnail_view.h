// The scrolling miniature of a loaded ScrollbackBuffer (see
// view_ansi_thumbnail.h): its geometry and the scroll steps, apart from the
// file loading and the keys, so that tests and benchmarks drive it directly.
#pragma once
#include <cstdint>

#include "ansi/scrollback_buffer.h"

struct ThumbnailGeometry {
  uint8_t video_mode;  // BIOS mode 10h or 12h
  int visible_lines;   // V
};
constexpr int ThumbnailLeft = 240;        // X, the picture's left edge
constexpr uint16_t ThumbnailLineBytes = 320;  // one text line of video memory

// 350 → mode 10h, 88 lines; anything else (480) → mode 12h, 120 lines.
ThumbnailGeometry ThumbnailGeometryFor(int16_t display_mode);

class ThumbnailView {
 public:
  // `lines` is L (1..409); buffer line 409 must be blank (the view draws it).
  ThumbnailView(const ScrollbackBuffer& buffer, int lines, const ThumbnailGeometry& geometry)
      : buffer_(buffer), lines_(lines), visible_(geometry.visible_lines), drawn_(geometry.visible_lines) {}

  // Rows 0..V, each only while it is within the picture; start address 0.
  void DrawFirstScreen();
  // View mode: scroll-down steps until a key is held or the end is reached.
  void AutoScroll();
  // The held-key loop until Esc or Enter is held.
  void RunKeyLoop();

  bool CanScrollDown() const { return drawn_ <= lines_; }
  bool CanScrollUp() const { return drawn_ > visible_; }
  void ScrollDown();
  void ScrollUp();
  // Home: the planes cleared, the first V + 10 rows drawn, start address 0.
  void ShowTop();

  int Drawn() const { return drawn_; }  // C
  uint16_t Start() const { return start_; }  // S

 private:
  // Row `row` of video memory from buffer line `line` (colour 0 beyond 409).
  void draw_row(int row, int line);

  const ScrollbackBuffer& buffer_;
  int lines_;
  int visible_;
  int drawn_;           // C
  uint16_t start_ = 0;  // S, wraps at 64 KB
};
