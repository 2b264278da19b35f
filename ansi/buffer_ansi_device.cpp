#include "ansi/buffer_ansi_device.h"

#include <algorithm>
#include <cstring>

#include "ansi/ansi_attributes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Characters into consecutive cells, each followed by `attribute`. Blocks
// of 16, 8 or 4 cells are interleaved at once; the last block of a run
// overlaps the one before it instead of finishing cell by cell.
void store_cells(uint8_t* cells, const uint8_t* chars, size_t count, uint8_t attribute) {
#if defined(__SSE2__)
  const __m128i attributes = _mm_set1_epi8(static_cast<char>(attribute));
  auto block16 = [&](size_t i) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + 2 * i), _mm_unpacklo_epi8(c, attributes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + 2 * i + 16),
                     _mm_unpackhi_epi8(c, attributes));
  };
  auto block8 = [&](size_t i) {
    const __m128i c = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(chars + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + 2 * i), _mm_unpacklo_epi8(c, attributes));
  };
  auto block4 = [&](size_t i) {
    uint32_t four;
    std::memcpy(&four, chars + i, 4);
    const __m128i c = _mm_cvtsi32_si128(static_cast<int>(four));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(cells + 2 * i), _mm_unpacklo_epi8(c, attributes));
  };
  if (count >= 16) {
    size_t i = 0;
    for (; i + 16 <= count; i += 16) block16(i);
    if (i < count) block16(count - 16);
    return;
  }
  if (count >= 8) {
    block8(0);
    block8(count - 8);
    return;
  }
  if (count >= 4) {
    block4(0);
    block4(count - 4);
    return;
  }
  if (count > 0) {
    // 1 to 3 cells: the first, middle and last, without a loop.
    auto cell = [&](size_t i) {
      cells[2 * i] = chars[i];
      cells[2 * i + 1] = attribute;
    };
    cell(0);
    cell(count / 2);
    cell(count - 1);
  }
#else
  for (size_t i = 0; i < count; ++i) {
    cells[2 * i] = chars[i];
    cells[2 * i + 1] = attribute;
  }
#endif
}

}  // namespace

void BufferAnsiDevice::Prepare(ScrollbackBuffer* target, uint8_t width, bool ascii_colours) {
  Prepare(CellPicture{nullptr, ScrollbackRows, ScrollbackColumns}, width, ascii_colours);
  store_rows_ = ScrollbackStoreRows;
  buffer = target;
}

void BufferAnsiDevice::Prepare(const CellPicture& target, uint8_t width, bool ascii_colours) {
  buffer = nullptr;
  cells_ = target.bytes;
  rows_ = target.rows;
  store_rows_ = target.rows;
  columns_ = target.columns;
  written_rows_ = target.zeroed ? 0 : target.rows;
  column = 1;
  row = 1;
  saved_column = 1;
  saved_row = 1;
  attribute = 7;
  line_width = width;
  ascii = ascii_colours;
  zero_rows_buffer_ = nullptr;
  // The remembered cursor moves hold their count as this width cuts it.
  if (width != quick_width_) {
    interpreter_.ForgetRememberedSequences();
    quick_width_ = width;
  }
}

// The store rule for a run of characters, cut into the pieces that land on
// one row: each character goes to the cursor cell and advances the column,
// and the character at column `line_width` wraps to column 1 of the next
// row. Outside the stored rows (1..408 of a ScrollbackBuffer) or beyond the
// last column characters are dropped and the cursor stays.
void BufferAnsiDevice::StoreRun(const uint8_t* chars, size_t count) {
  const int width = line_width;
  // The usual case: the run fits on the row before column W (and within
  // column 80), so it is stored in one piece and nothing wraps.
  const int limit = width <= columns_ ? width : columns_ + 1;
  if (row >= 1 && row <= store_rows_ && column >= 1 &&
      static_cast<size_t>(column) + count <= static_cast<size_t>(limit)) {
    if (cells() != nullptr) {
      store_cells(row_cells(row) + (column - 1) * 2, chars, count, attribute);
      note_stored(row, 2 * (column - 1 + static_cast<int>(count)));
    }
    column = static_cast<int16_t>(column + static_cast<int>(count));
    return;
  }
  while (count > 0) {
    if (row < 1) row = 1;
    if (column < 1) column = 1;
    if (row > store_rows_ || column > columns_) return;
    int col = column;
    size_t stored;
    bool wraps;
    if (col >= width) {
      stored = 1;
      wraps = true;
    } else if (width <= columns_) {
      const size_t room = static_cast<size_t>(width - col + 1);
      stored = std::min(count, room);
      wraps = stored == room;
    } else {
      // Past the last column the column still advances once, then characters drop.
      stored = std::min(count, static_cast<size_t>(columns_ + 1 - col));
      wraps = false;
    }
    if (cells() != nullptr) {
      store_cells(row_cells(row) + (col - 1) * 2, chars, stored, attribute);
      note_stored(row, 2 * (col - 1 + static_cast<int>(stored)));
    }
    chars += stored;
    count -= stored;
    if (wraps) {
      column = 1;
      row = clamp_to_int16(row + 1);
    } else {
      column = static_cast<int16_t>(col + static_cast<int>(stored));
    }
  }
}

// A run of fewer than 16 on one row goes through the fast lane's blend.
void BufferAnsiDevice::StoreShortRun(const uint8_t* chars, size_t count) {
  // Nothing to store; and the lane's blend would address the cell before
  // the cursor's, which at column 0 is before the row.
  if (count == 0) return;
  FastLane lane = OpenFastLane();
  if (lane.StoreShortRun(chars, count)) {
    CloseFastLane(lane);
  } else {
    StoreRun(chars, count);
  }
}

void BufferAnsiDevice::ControlByte(uint8_t c) {
  switch (c) {
    case 8:  // BS
      if (column > 1) {
        --column;
      } else {
        column = line_width;
        row = clamp_to_int16(row - 1);
      }
      break;
    case 10:  // LF
      row = clamp_to_int16(row + 1);
      break;
    case 12:  // FF
      clear_picture();
      break;
    case 13:  // CR
      column = 1;
      break;
    default:  // BEL is stored as a character
      StoreChar(c);
      break;
  }
}

// ESC [ 2 J and FF: every byte of the buffer to 0, cursor and saved
// position home, attribute 7. Of a CellPicture only the rows written can
// be other than 0 (the viewers' buffer is stored to by the fast lane as
// well, and is cleared whole).
void BufferAnsiDevice::clear_picture() {
  const int rows = buffer != nullptr ? rows_ : std::min(written_rows_, rows_);
  if (cells() != nullptr) std::memset(cells(), 0, static_cast<size_t>(rows) * columns_ * 2);
  if (buffer != nullptr) {
    std::fill(std::begin(zero_from_), std::end(zero_from_), uint8_t{0});
    zero_rows_buffer_ = buffer;
  }
  written_rows_ = 0;
  column = 1;
  row = 1;
  saved_column = 1;
  saved_row = 1;
  attribute = 7;
}

// Must agree with Command below for every parameter list it accepts.
bool BufferAnsiDevice::MakeQuickCommand(uint8_t final, const AnsiParameters& parameters,
                                        QuickCommand& quick) const {
  quick = {};
  if (final == 'm') {
    uint8_t keep = 0;
    uint8_t set = 7;
    if (!parameters.text_empty && !fold_attribute_steps(parameters, keep, set)) return false;
    quick.keep = keep * 0x01010101u;
    quick.set = set * 0x01010101u;
    return true;
  }
  if (final == 'C') {
    const int n = parameters.Get(0);
    const int k = n < 1 ? 1 : n;
    quick.forward_bytes = 2 * (k > line_width ? 1 : k);
    return true;
  }
  return false;
}

void BufferAnsiDevice::Command(uint8_t final, const AnsiParameters& parameters) {
  if (final == 'm') {  // by far the most frequent command of art
    attribute = apply_attribute_sequence(attribute, parameters, 7, ascii);
    return;
  }
  const int n = parameters.Get(0);
  const int k = n < 1 ? 1 : n;
  const int width = line_width;
  switch (final) {
    case 'A':
      row = k >= row ? int16_t{1} : static_cast<int16_t>(row - k);
      break;
    case 'B':
      row = clamp_to_int16(row + k);
      break;
    case 'C':
      column = clamp_to_int16(column + (k > width ? 1 : k));
      break;
    case 'D':
      column = static_cast<int16_t>(std::max(column - (k >= width ? 0 : k), 1));
      break;
    case 'H':
    case 'F': {
      const int second = parameters.Get(1);
      row = static_cast<int16_t>(k);
      column = static_cast<int16_t>(second < 1 ? 1 : second);
      break;
    }
    case 'J':
      attribute = 7;
      if (n == 2) clear_picture();
      break;
    case 'K':
      if (cells() != nullptr && row >= 1 && row <= rows_ && column <= width) {
        const int first = std::max<int>(column, 1);
        const int last = std::min(width, columns_);
        uint8_t* cell = row_cells(row);
        note_stored(row, 2 * last);
        for (int c = first; c <= last; ++c) {
          cell[(c - 1) * 2] = ' ';
          cell[(c - 1) * 2 + 1] = 7;
        }
      }
      break;
    case 'm':
      attribute = apply_attribute_sequence(attribute, parameters, 7, ascii);
      break;
    case 's':
      saved_column = column;
      saved_row = row;
      break;
    case 'u':
      column = saved_column;
      row = saved_row;
      break;
    default:  // 'h': no effect
      break;
  }
}

__attribute__((flatten)) void BufferAnsiDevice::Write(const uint8_t* data, size_t size) { interpreter_.Write(*this, data, size); }
