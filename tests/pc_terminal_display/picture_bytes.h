// Pictures read back from what a terminal display wrote: the last sixel
// picture and the last kitty picture (base64 chunks, zlib-packed) as
// pixels, for tests that compare them with the frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pc/display/terminal_pixels.h"

namespace pictures {

std::vector<uint8_t> DecodeBase64(const std::string& digits);
// Empty (width 0) when there is none.
pc::display::PixelPicture LastSixel(const std::string& bytes);
pc::display::PixelPicture LastKittyPicture(const std::string& bytes);

}  // namespace pictures
