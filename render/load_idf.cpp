// IDF pictures through the viewer's own decoder: the canvas (column by
// column there) turned into rows, the file's font and palette. The picture
// is as tall as its cells reach, at most the 200 rows the viewer shows.
// Like the viewer, the picture keeps blinking colours.
#include <algorithm>
#include <cstring>
#include <memory>

#include "ansi/idf_picture.h"
#include "pc/video_bios.h"
#include "render/art_loaders.h"

bool LoadIdf(const uint8_t* data, size_t size, ArtPicture& picture, std::string& error) {
  if (size < IdfHeaderBytes) {
    error = "IDF file cut short in its header";
    return false;
  }
  auto canvas = std::make_unique<IdfCanvas>();
  std::vector<uint8_t> font(pc::GetRomFont8x16(), pc::GetRomFont8x16() + IdfFontBytes);
  MemoryBytes bytes(data, size);
  const IdfDecodeResult result = DecodeIdf(bytes, static_cast<uint32_t>(size), *canvas, font.data());
  picture.Columns = IdfColumns;
  picture.Resize(std::clamp((result.cells + IdfColumns - 1) / IdfColumns, 1, IdfShownRows));
  for (int row = 0; row < picture.Rows; ++row) {
    for (int column = 0; column < IdfColumns; ++column) {
      picture.Cell(row, column)[0] = canvas->cells[column][row][0];
      picture.Cell(row, column)[1] = canvas->cells[column][row][1];
    }
  }
  picture.FontHeight = 16;
  picture.FontGlyphs = 256;
  picture.Font = std::move(font);
  picture.HasPalette = true;
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) picture.Palette[i][c] = canvas->palette[i * 3 + c] & 0x3F;
  picture.IceKnown = true;
  picture.Ice = false;
  return true;
}
