// A picture for the kitty graphics protocol: 24-bit pixels, zlib-packed when
// asked (pictures of art pack well), sent base64 in chunks of 4096 bytes,
// placed at the cursor without moving it, quietly (no answers). Every
// picture has the same id and placement id: a new one replaces the last.
#pragma once
#include <string>

#include "pc/display/terminal_pixels.h"

namespace pc::display {

std::string EncodeKittyPicture(const PixelPicture& picture, bool packed);
// Takes the picture away.
std::string DeleteKittyPicture();

}  // namespace pc::display
