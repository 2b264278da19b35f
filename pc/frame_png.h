// Writing a Frame as a PNG picture (the frame's own size; palette indices,
// or 8-bit RGB for a frame of more than 256 colours), for screenshots and
// the headless captures.
#pragma once
#include <string>

#include "pc/frame.h"

namespace pc {

// Returns false (and leaves no partial file behind) when the file cannot be
// written.
bool WriteFramePng(const Frame& frame, const std::string& path);

// Reads a PNG written by WriteFramePng back into `frame` (any 8-bit RGB or
// RGBA PNG up to the frame's maximum size), for comparing pictures.
bool ReadFramePng(const std::string& path, Frame& frame);

}  // namespace pc
