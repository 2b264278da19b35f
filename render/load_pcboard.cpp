// PCBoard pictures: text in which @X followed by two hex digits sets the
// attribute (background, then foreground), @CLS@ clears the picture and
// @POS:n@ moves to column n. CR returns to column 1, LF starts a new row,
// a tab moves to the next multiple of 8. Any other @ is text.
#include <cctype>
#include <cstring>

#include "render/art_loaders.h"
#include "render/cell_canvas.h"

namespace {

int hex_value(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool starts_with(const uint8_t* p, const uint8_t* end, const char* text) {
  const size_t n = std::strlen(text);
  return static_cast<size_t>(end - p) >= n && std::memcmp(p, text, n) == 0;
}

}  // namespace

bool LoadPcBoard(const uint8_t* data, size_t size, ArtPicture& picture, std::string& /*error*/) {
  picture.Columns = 80;
  CellCanvas canvas(picture);
  const uint8_t* p = data;
  const uint8_t* const end = data + size;
  while (p < end) {
    const uint8_t c = *p;
    if (c == '@') {
      if (end - p >= 4 && (p[1] == 'X' || p[1] == 'x') && hex_value(p[2]) >= 0 && hex_value(p[3]) >= 0) {
        canvas.attribute = static_cast<uint8_t>(hex_value(p[2]) << 4 | hex_value(p[3]));
        p += 4;
        continue;
      }
      if (starts_with(p, end, "@CLS@")) {
        canvas.Clear();
        p += 5;
        continue;
      }
      if (starts_with(p, end, "@POS:")) {
        const uint8_t* q = p + 5;
        int column = 0;
        while (q < end && std::isdigit(*q) && column < 1000) column = column * 10 + (*q++ - '0');
        if (q < end && *q == '@' && q > p + 5) {
          canvas.MoveTo(canvas.row, column - 1);
          p = q + 1;
          continue;
        }
      }
    }
    ++p;
    switch (c) {
      case 13: canvas.CarriageReturn(); break;
      case 10: canvas.NewLine(); break;
      case 9:
        do canvas.Put(' '); while (canvas.column % 8 != 0 && canvas.column < picture.Columns);
        break;
      default: canvas.Put(c); break;
    }
  }
  return true;
}
