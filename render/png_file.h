// Writing an RgbImage as a PNG file: 8-bit indexed when the picture has at
// most 256 colours (text art always has), RGB otherwise. The file appears
// whole or not at all: it is written under a temporary name in the same
// folder and renamed over the target when complete.
#pragma once
#include <string>

#include "render/render_picture.h"

bool WritePngFile(const RgbImage& image, const std::string& path, std::string& error);
