/*
 * Both forms of the picture come from the VGA scan-out code.
 */
#include "pc/screen_picture.h"

#include "pc/vga/vga.h"

namespace pc {

void ScanOutScreen(Frame& frame) { vga::ScanOutFrame(frame, 0); }
void ScanOutScreen(PaletteFrame& frame) { vga::ScanOutFrame(frame, 0); }

}  // namespace pc
