// ANSI, ASCII and ANSiMation pictures through the viewer's own interpreter
// and picture device, read by the viewer's rule: up to the first 1Ah, a CR
// (with an LF right after it) ends a line, a lone LF is content. Unlike the
// viewer's 409-line scrollback the picture may be MaxPictureRows tall; it
// ends at its last row that anything was written to. An ANSiMation's
// frames all land in the one picture, so what remains is its last frame.
#include <algorithm>
#include <cstring>

#include "ansi/buffer_ansi_device.h"
#include "render/art_loaders.h"
#include "render/render_picture.h"

bool LoadAnsi(const uint8_t* data, size_t size, int line_width, bool ascii_colours, ArtPicture& picture,
              std::string& error) {
  if (line_width < 1 || line_width > 255) {
    error = "ANSI width " + std::to_string(line_width) + " is not 1..255";
    return false;
  }
  const int columns = std::max(line_width, 80);
  // The tallest canvas, cleared by the device's own erase below; only the
  // rows used are kept.
  std::vector<uint8_t, PictureAllocator<uint8_t>> cells(static_cast<size_t>(MaxPictureRows) * columns * 2);
  BufferAnsiDevice device;
  device.Prepare(CellPicture{cells.data(), MaxPictureRows, columns}, static_cast<uint8_t>(line_width), ascii_colours);
  device.Write("\x1b[2J");
  const uint8_t* p = data;
  const uint8_t* const end = std::find(data, data + size, 0x1A);
  while (p < end) {
    const uint8_t* line_end = std::find(p, end, 13);
    device.Write(p, static_cast<size_t>(line_end - p));
    p = line_end;
    if (p < end) {
      ++p;
      if (p < end && *p == 10) ++p;
    }
    device.Write("\r\n");
  }
  int rows = 0;
  const size_t row_bytes = static_cast<size_t>(columns) * 2;
  for (int r = MaxPictureRows; r >= 1; --r) {
    const uint8_t* row = cells.data() + (r - 1) * row_bytes;
    if (std::any_of(row, row + row_bytes, [](uint8_t b) { return b != 0; })) {
      rows = r;
      break;
    }
  }
  picture.Columns = columns;
  picture.Rows = std::max(rows, 1);
  picture.Cells.assign(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(picture.Rows * row_bytes));
  return true;
}
