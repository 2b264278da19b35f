/*
 * Keeps one global image and its length in step: both change together, and a null image gets
 * length 0.
 */
#include "rip/rip_clipboard.h"

#include <utility>

RipClipboardRecord RipClipboard;

void ReleaseRipClipboard() {
  RipClipboard.Image.reset();
  RipClipboard.Length = 0;
}

void StoreRipClipboard(std::unique_ptr<uint8_t[]> image, size_t length) {
  RipClipboard.Image = std::move(image);
  RipClipboard.Length = RipClipboard.Image ? length : 0;
}
