// Two pictures of the demo pack for the taller views: a dive from the sky
// to the sea floor, as tall as the scrollback holds (for the VGA miniature's
// auto-scroll), and a lighthouse that fills an 80x50 screen.
#pragma once

#include "tools/ansi_art/art_canvas.h"

namespace ansi_art {

// 408 rows: with the line end behind the last row the picture is 409 lines.
ArtCanvas dive_canvas();
// 49 rows: 50 lines, one 80x50 screen.
ArtCanvas lighthouse_canvas();

}  // namespace ansi_art
