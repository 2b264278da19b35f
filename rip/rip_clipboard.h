// The viewer's clipboard: at most one stored screen image in the graphics
// library's image format, owned by the viewer for one view.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

struct RipClipboardRecord {
  std::unique_ptr<uint8_t[]> Image;  // none when null
  size_t Length = 0;
};

extern RipClipboardRecord RipClipboard;

void ReleaseRipClipboard();
// The clipboard takes `image` (the previous one is released).
void StoreRipClipboard(std::unique_ptr<uint8_t[]> image, size_t length);
