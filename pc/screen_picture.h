// The picture the monitor shows for the VGA's current state, for programs
// that make pictures of the screen themselves (the art renderer): blinking
// characters and the cursor in their visible phase.
#pragma once
#include "pc/frame.h"

namespace pc {

void ScanOutScreen(Frame& frame);
// The same picture in colour numbers, four bits a dot, into the frame's
// rows (see PaletteFrame).
void ScanOutScreen(PaletteFrame& frame);

}  // namespace pc
