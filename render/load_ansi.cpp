// ANSI, ASCII and ANSiMation pictures through the viewer's own interpreter
// and picture device, read by the viewer's rule: up to the first 1Ah, a CR
// (with an LF right after it) ends a line, a lone LF is content. Unlike the
// viewer's 409-line scrollback the picture may be MaxPictureRows tall; it
// ends at its last row that anything was written to. An ANSiMation's
// frames all land in the one picture, so what remains is its last frame.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ansi/buffer_ansi_device.h"
#include "render/art_loaders.h"

bool LoadAnsi(const uint8_t* data, size_t size, int line_width, bool ascii_colours, ArtPicture& picture,
              std::string& error) {
  if (line_width < 1 || line_width > 255) {
    error = "ANSI width " + std::to_string(line_width) + " is not 1..255";
    return false;
  }
  const int columns = std::max(line_width, 80);
  // The tallest canvas of the widest picture, fresh zeroed memory as the
  // device's erase leaves it (the device starts where its erase does): the
  // system maps pages only for the rows written, and neither the erase nor
  // the search for the last row below touches the others. It is kept for
  // the next picture and made zero again where written; given back, its
  // pages would be cleared again for whatever memory comes next.
  static uint8_t* const cells = [] {
    void* memory = std::calloc(static_cast<size_t>(MaxPictureRows) * 255 * 2, 1);
    if (memory == nullptr) throw std::bad_alloc();
    return static_cast<uint8_t*>(memory);
  }();
  BufferAnsiDevice device;
  device.Prepare(CellPicture{cells, MaxPictureRows, columns, true}, static_cast<uint8_t>(line_width), ascii_colours);
  struct ZeroWhereWritten {
    const BufferAnsiDevice& device;
    size_t row_bytes;
    ~ZeroWhereWritten() { std::memset(cells, 0, static_cast<size_t>(device.WrittenRows()) * row_bytes); }
  } zero_afterwards{device, static_cast<size_t>(columns) * 2};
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
  // The last row with anything in it, compared a row at a time with a
  // blank one, from the last row written.
  int rows = 0;
  const size_t row_bytes = static_cast<size_t>(columns) * 2;
  static const uint8_t blank[255 * 2] = {};
  for (int r = std::min(device.WrittenRows(), MaxPictureRows); r >= 1; --r) {
    if (std::memcmp(cells + static_cast<size_t>(r - 1) * row_bytes, blank, row_bytes) != 0) {
      rows = r;
      break;
    }
  }
  picture.Columns = columns;
  picture.Rows = std::max(rows, 1);
  picture.Cells.assign(cells, cells + static_cast<size_t>(picture.Rows) * row_bytes);
  return true;
}
