// The demo's graphics part: a 640x480 16-colour planar picture (mode 12h)
// drawn through the graphics window, with each of the VGA's ways of
// writing: write mode 0 with the map mask for the picture, write mode 2
// with the bit mask for the lettering, set/reset for the grid lines.
#pragma once
#include "pc/demo/text_scene.h"

namespace vpcdemo {

// Draws the picture and waits for a key (Esc: Quit).
Next RunGraphicsScene();

}  // namespace vpcdemo
