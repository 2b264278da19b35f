// Which scan line of the help text a captured frame shows, found by
// matching the frame against the help rows drawn in the program's font.
#pragma once
#include <string>

// The scan line p (800..1232) whose 400 lines the frame shows, or -1 when
// no position fits (not the help, or a frame between two positions).
int HelpScanLineShown(const std::string& png_bytes);
