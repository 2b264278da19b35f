// The Unicode character that has the shape of a glyph a program drew
// itself: a block element for a solid rectangle (rows at the bottom or
// top, a centred band, columns at a side, a quadrant), a triangle for a
// glyph whose feature is a diagonal edge, and a braille dot for a dot
// running round a ring (a spinner's frame, the dot where the frame has it).
#pragma once
#include <cstdint>

namespace pc::display {

// The character for `glyph` (`height` rows of 8 dots), or 0 when it is
// none of these shapes.
char32_t ShapeOfGlyph(const uint8_t* glyph, int height);

}  // namespace pc::display
