// Avatar (level 0) pictures. ^L clears the picture, homes the cursor and
// sets attribute 3; ^Y c n draws character c n times; ^V starts a command:
// ^A a sets attribute a (without its blink bit), ^B turns blink on, ^C ^D
// ^E ^F move up, down, left, right, ^G clears to the end of the row, ^H r c
// moves to row r, column c (1-based). CR returns to column 1, LF starts a
// new row. A command cut short by the end of the file is dropped.
#include "render/art_loaders.h"
#include "render/cell_canvas.h"

bool LoadAvatar(const uint8_t* data, size_t size, ArtPicture& picture, std::string& /*error*/) {
  picture.Columns = 80;
  CellCanvas canvas(picture);
  canvas.attribute = 3;
  const uint8_t* p = data;
  const uint8_t* const end = data + size;
  while (p < end) {
    const uint8_t c = *p++;
    switch (c) {
      case 12:
        canvas.Clear();
        canvas.attribute = 3;
        break;
      case 13: canvas.CarriageReturn(); break;
      case 10: canvas.NewLine(); break;
      case 25:
        if (end - p < 2) return true;
        for (int i = 0; i < p[1]; ++i) canvas.Put(p[0]);
        p += 2;
        break;
      case 22: {
        if (p >= end) return true;
        const uint8_t command = *p++;
        switch (command) {
          case 1:
            if (p >= end) return true;
            canvas.attribute = *p++ & 0x7F;
            break;
          case 2: canvas.attribute |= 0x80; break;
          case 3: canvas.MoveTo(canvas.row - 1, canvas.column); break;
          case 4: canvas.MoveTo(canvas.row + 1, canvas.column); break;
          case 5: canvas.MoveTo(canvas.row, canvas.column - 1); break;
          case 6: canvas.MoveTo(canvas.row, canvas.column + 1); break;
          case 7: canvas.ClearToEndOfLine(); break;
          case 8:
            if (end - p < 2) return true;
            canvas.MoveTo(p[0] - 1, p[1] - 1);
            p += 2;
            break;
          default: break;  // unknown commands are skipped
        }
        break;
      }
      default: canvas.Put(c); break;
    }
  }
  return true;
}
