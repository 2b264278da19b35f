// The picture the monitor shows for the VGA's current state, for programs
// that make pictures of the screen themselves (the art renderer): blinking
// characters and the cursor in their visible phase.
#pragma once
#include "pc/frame.h"

namespace pc {

void ScanOutScreen(Frame& frame);

}  // namespace pc
