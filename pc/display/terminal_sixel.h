// A picture as sixel graphics: a device control string with the picture's
// own colours as the palette (at most 256, fewer bits of each colour when
// there are more) and each band of six pixel rows drawn once per colour in
// it, runs of one sixel run-length encoded.
#pragma once
#include <string>

#include "pc/display/terminal_pixels.h"

namespace pc::display {

std::string EncodeSixel(const PixelPicture& picture);

}  // namespace pc::display
