// Writing a picture as a PNG file: a PaletteImage with 4 bits a pixel, an
// RgbImage as RGB. The file appears
// whole or not at all: it is written under a temporary name in the same
// folder and renamed over the target when complete.
#pragma once
#include <string>

#include "render/render_picture.h"

bool WritePngFile(const PaletteImage& image, const std::string& path, std::string& error);
bool WritePngFile(const RgbImage& image, const std::string& path, std::string& error);
