// BufferAnsiDevice: the ANSI interpreter drawing into a picture buffer
// (the viewers' ScrollbackBuffer, or any CellPicture), with a cursor and
// attribute of its own.
//
// The owning viewer prepares each picture (Prepare, then "\x1b[2J"), writes
// the file through Write and takes the row as the picture's line count. The
// cursor may wander outside the buffer (below row 1, beyond column 80 or row
// 408); characters there are dropped, so nothing is ever written outside the
// buffer. Output wraps after column `line_width` (the picture's SAUCE width).
// For a ScrollbackBuffer "outside" means beyond column 80 or row 408 (row
// 409 is reached by the erase commands alone); a CellPicture of R rows and
// C columns stores characters on all of its rows.
//
// How this device differs from the screen: invalid parameters count 1, BEL
// is stored as character 7, the cursor moves have no window to stay in, and
// in the Ascii colour mode every attribute sequence leaves attribute 7.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ansi/ansi_interpreter.h"
#include "ansi/scrollback_buffer.h"

// A picture buffer of any size: `rows` rows of `columns` cells, row r
// (1-based) at byte (r - 1) x columns x 2.
struct CellPicture {
  uint8_t* bytes = nullptr;
  int rows = 0;
  int columns = 0;
};

class BufferAnsiDevice {
 public:
  static constexpr int16_t InvalidParameter = 1;

  // A new picture: column 1, row 1, saved position 1, 1, attribute 7.
  // `ascii_colours` is the Ascii colour mode (pictures load without colour).
  void Prepare(ScrollbackBuffer* target, uint8_t width, bool ascii_colours);
  // The same into a picture of the caller's size (rows up to 32766).
  void Prepare(const CellPicture& target, uint8_t width, bool ascii_colours);

  // Defined next to the device's operations, so the parser's calls inline.
  void Write(const uint8_t* data, size_t size);
  void Write(std::string_view text) {
    Write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  }

  // The interpreter's calls (see ansi_interpreter.h).
  void StoreRun(const uint8_t* chars, size_t count);
  void StoreShortRun(const uint8_t* chars, size_t count);
  void StoreChar(uint8_t c) { StoreRun(&c, 1); }
  void ControlByte(uint8_t c);
  void Command(uint8_t final, const AnsiParameters& parameters);

  bool InSequence() const { return interpreter_.InSequence(); }

  // The viewers' buffer, when drawing into one (set after a Prepare for a
  // ScrollbackBuffer, or through it).
  ScrollbackBuffer* buffer = nullptr;
  int16_t column = 1;
  int16_t row = 1;
  int16_t saved_column = 1;
  int16_t saved_row = 1;
  uint8_t attribute = 7;
  uint8_t line_width = 80;
  bool ascii = false;

 private:
  void clear_picture();
  // The viewers set `buffer` themselves between pictures; a CellPicture
  // comes through Prepare.
  uint8_t* cells() const { return buffer != nullptr ? buffer->bytes : cells_; }
  uint8_t* row_cells(int r) const { return cells() + static_cast<size_t>(r - 1) * columns_ * 2; }

  uint8_t* cells_ = nullptr;
  int rows_ = 0;        // rows the erase commands reach
  int store_rows_ = 0;  // rows characters land on
  int columns_ = 0;
  AnsiInterpreter<BufferAnsiDevice> interpreter_;
};
