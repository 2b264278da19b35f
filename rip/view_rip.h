// ViewRip: a RIPscrip file drawn on the 640x350 16-colour screen.
//
// Drawing runs as fast as the file can be read; a key stops it (keys are
// watched by the viewer's own keyboard handler, so they never reach the
// keyboard buffer), and a further key returns to the browser, which shows
// "Reading Directory" and redraws. A file that cannot be opened shows
// nothing. Graphics that cannot start end the program (exit code 1).
#pragma once

#include "shell/view_request.h"

void ViewRip(const ViewRequest& request);
