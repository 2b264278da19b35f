// kwazapp's three packed pictures, built from data/kwazapp/*.screen by
// tools/screenpack into the kwazapp_data library.
#pragma once
#include <cstdint>

namespace appgen {

extern const uint8_t TitlePicture[];
extern const uint16_t TitlePictureLength;
extern const uint8_t FormPicture[];
extern const uint16_t FormPictureLength;
extern const uint8_t ClosingPicture[];
extern const uint16_t ClosingPictureLength;

}  // namespace appgen
