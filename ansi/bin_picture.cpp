/*
 * Reads a byte stream in chunks and lays it out as picture rows of fixed length. A row may be
 * spread over several chunks, so the position in the row is carried apart from the position in the
 * chunk. Each pass takes the bytes up to the nearest of chunk end, row end and mark.
 */
#include "ansi/bin_picture.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t EndOfFileMark = 0x1A;

}  // namespace

void LoadBinPicture(ByteSource& source, uint16_t width, BinPicture& picture) {
  std::memset(picture.bytes, 0, sizeof picture.bytes);
  picture.rows = 0;
  picture.columns = std::min<int>(width, BinMaxColumns);
  const size_t row_length = static_cast<size_t>(width) * 2;
  const size_t stored_length = static_cast<size_t>(picture.columns) * 2;
  if (row_length == 0) return;

  uint8_t chunk[4096];
  size_t chunk_length = 0;
  size_t chunk_position = 0;
  int row = 0;
  size_t in_row = 0;  // bytes of the current row read so far
  for (;;) {
    if (chunk_position == chunk_length) {
      chunk_length = source.Read(chunk, sizeof chunk);
      chunk_position = 0;
      if (chunk_length == 0) break;
    }
    // The bytes of this chunk up to the row's end or the mark.
    const size_t available = std::min(chunk_length - chunk_position, row_length - in_row);
    const uint8_t* from = chunk + chunk_position;
    const uint8_t* mark = static_cast<const uint8_t*>(std::memchr(from, EndOfFileMark, available));
    const size_t take = mark ? static_cast<size_t>(mark - from) : available;
    if (in_row < stored_length) {
      // At width 400 a row is 800 bytes, of which 640 are stored; the other 160 only advance
      // in_row.
      std::memcpy(picture.bytes[row] + in_row, from, std::min(take, stored_length - in_row));
    }
    in_row += take;
    chunk_position += take;
    if (mark) break;
    if (in_row == row_length) {
      if (row < BinCountedRows) ++picture.rows;
      row = std::min(row + 1, BinCountedRows);
      in_row = 0;
    }
  }
}
