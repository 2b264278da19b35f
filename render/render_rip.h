// RIPscrip pictures: the viewer's scanner and commands draw the file on the
// 640x350 16-colour graphics screen, which is then scanned out. Icons are
// looked for in the current directory, as the viewer does.
#pragma once
#include <cstddef>
#include <cstdint>

#include "render/render_picture.h"

void RenderRip(const uint8_t* data, size_t size, PaletteImage& image);
