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
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ansi/ansi_interpreter.h"
#include "ansi/scrollback_buffer.h"

// A picture buffer of any size: `rows` rows of `columns` cells, row r
// (1-based) at byte (r - 1) x columns x 2.
struct CellPicture {
  uint8_t* bytes = nullptr;
  int rows = 0;
  int columns = 0;
  // Every byte is 0 as given (fresh memory): the erase then clears only
  // the rows stored to since, so rows never written are never touched.
  bool zeroed = false;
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

  // The two commands art repeats most, an attribute sequence without 7 or
  // 8 and a cursor-forward move, as data: one run does what either does,
  // with no branch on which it is.
  struct QuickCommand {
    // The attribute a := (a & keep) | set, each byte four times over (as
    // the lane keeps its attribute).
    uint32_t keep = 0xFFFFFFFF;
    uint32_t set = 0;
    // The columns the move goes, 2 bytes a column, as the line width it was
    // made for has it; 0 for "m".
    int32_t forward_bytes = 0;
  };
  bool MakeQuickCommand(uint8_t final, const AnsiParameters& parameters, QuickCommand& quick) const;

  // The cursor and attribute taken out of the device while the parser runs
  // quick commands and short runs on one row: kept in locals, they stay in
  // registers (a store into the cells could otherwise change the device's
  // fields, as far as the compiler knows). Closed before any other call.
  // The cursor is kept as its cell's byte offset from the run limit (the
  // line width, or column 81), negative before it, so that a run needs one
  // comparison and its cells one address.
  //
  // Art is drawn left to right into an erased picture, so a run usually
  // lands where its row holds only zeros up to the row's end: there its 16
  // cells are stored with zeros behind the run, without reading the row
  // back (a read of bytes the step before has just stored waits for that
  // store to reach the cache, which would chain every step to the last).
  struct FastLane {
    uint8_t* limit_cell;  // the cell at the limit on the cursor's row
    ptrdiff_t offset;     // the cursor's cell - limit_cell; >= 0: no run fits
    ptrdiff_t line_start;   // the offset of column 1
    // From this offset to the end of the row every byte is 0, and a store
    // of 32 bytes from here on stays on zeros (0 when that is not known).
    ptrdiff_t zero_from;
    uint8_t* zero_rows;  // the device's zero_from_, by row
    int row;
    // The attribute four times over, ready for the vector of attributes
    // (and were it spilled as a byte, reading it back as a word would wait
    // for the store).
    uint32_t attribute;

    // The column is clamped when the lane closes: every step here moves
    // right, and a store is tried after each command, which closes the
    // lane once the cursor is past the limit.
    void RunQuickCommand(const QuickCommand& quick) {
      attribute = (attribute & quick.keep) | quick.set;
      offset += quick.forward_bytes;
    }
    void CarriageReturn() { offset = line_start; }
    // The next row when it is a stored one too; false, changing nothing,
    // otherwise.
    bool LineFeed() {
      if (limit_cell == nullptr || row >= ScrollbackStoreRows) return false;
      zero_rows[row] = static_cast<uint8_t>(zero_from - line_start);
      ++row;
      limit_cell += ScrollbackRowBytes;
      TakeZeroRows();
      return true;
    }
    // zero_from of the row from the device's record. A store from past
    // byte 128 of the row reaches into the next, so such stores wait for
    // the next row to be all zero, as it is while art is drawn top down;
    // until then zero_from is at least the limit (never below what is
    // known, so that what goes back to the record stays true).
    void TakeZeroRows() {
      const ptrdiff_t known = zero_rows[row] + line_start;
      zero_from = zero_rows[row + 1] == 0 || line_start >= -128 ? known : std::max<ptrdiff_t>(known, 0);
    }
    // Stores a run of fewer than 16 characters (16 bytes readable at
    // `chars`) that ends before the limit; false, storing nothing, for any
    // other.
    bool StoreShortRun(const uint8_t* chars, size_t count);
  };
  // Quick commands hold no Ascii colour mode: false there. Nor at line
  // width 0, where a backspace leaves the cursor in column 0, before the
  // first cell the lane can address.
  bool CanOpenFastLane() const { return !ascii && line_width != 0; }
  FastLane OpenFastLane();
  void CloseFastLane(const FastLane& lane);

  bool InSequence() const { return interpreter_.InSequence(); }

  // Of a CellPicture, the rows that may hold anything but 0 are
  // 1..WrittenRows(): the reader of a tall picture looks no further.
  int WrittenRows() const { return written_rows_; }

  // The viewers' buffer, when drawing into one (set after a Prepare for a
  // ScrollbackBuffer, or through it).
  ScrollbackBuffer* buffer = nullptr;
  int16_t column = 1;
  int16_t row = 1;
  int16_t saved_column = 1;
  int16_t saved_row = 1;
  uint8_t attribute = 7;
  uint8_t line_width = 80;  // set by Prepare
  bool ascii = false;

 private:
  void clear_picture();
  // The viewers set `buffer` themselves between pictures; a CellPicture
  // comes through Prepare.
  uint8_t* cells() const { return buffer != nullptr ? buffer->bytes : cells_; }
  uint8_t* row_cells(int r) const { return cells() + static_cast<size_t>(r - 1) * columns_ * 2; }
  // Cells of row r up to byte `end` of the row were stored to: for a
  // CellPicture the rows written, for the viewers' buffer where the row's
  // zeros begin.
  void note_stored(int r, int end) {
    written_rows_ = std::max(written_rows_, r);
    if (buffer != nullptr) zero_from_[r] = static_cast<uint8_t>(std::max<int>(zero_from_[r], end));
  }

  uint8_t* cells_ = nullptr;
  int rows_ = 0;        // rows the erase commands reach
  int store_rows_ = 0;  // rows characters land on
  int columns_ = 0;
  int written_rows_ = 0;  // of a CellPicture: rows below hold only 0
  uint8_t quick_width_ = 80;  // the line width of the remembered quick commands
  // Of the viewers' buffer, by row (1..409): the byte of the row from which
  // it holds only zeros, for the fast lane's stores. Known for
  // `zero_rows_buffer_` from an erase of the whole picture on; for any other
  // buffer nothing is known (160).
  uint8_t zero_from_[ScrollbackRows + 2] = {};
  const ScrollbackBuffer* zero_rows_buffer_ = nullptr;
  AnsiInterpreter<BufferAnsiDevice> interpreter_;
};

// The run limit of the cursor's row in a ScrollbackBuffer: runs of
// columns c..c+n-1 are stored at once while c - 1 + n < limit.
inline int fast_run_limit(const ScrollbackBuffer* buffer, int row, int line_width) {
  if (buffer == nullptr || row < 1 || row > ScrollbackStoreRows) return 0;
  return line_width <= ScrollbackColumns ? line_width : ScrollbackColumns + 1;
}

inline BufferAnsiDevice::FastLane BufferAnsiDevice::OpenFastLane() {
  const int limit = fast_run_limit(buffer, row, line_width);
  FastLane lane;
  lane.limit_cell = limit > 0 ? buffer->Row(row) + 2 * limit : nullptr;
  lane.row = row;
  lane.line_start = -2 * static_cast<ptrdiff_t>(limit);
  lane.offset = lane.line_start + 2 * static_cast<ptrdiff_t>(column - 1);
  lane.attribute = attribute * 0x01010101u;
  lane.zero_rows = zero_from_;
  lane.zero_from = 0;
  if (limit > 0) {
    if (buffer != zero_rows_buffer_) [[unlikely]] {
      std::fill(std::begin(zero_from_), std::end(zero_from_), uint8_t{ScrollbackRowBytes});
      zero_rows_buffer_ = buffer;
    }
    lane.TakeZeroRows();
  }
  return lane;
}

inline void BufferAnsiDevice::CloseFastLane(const FastLane& lane) {
  if (lane.limit_cell != nullptr) {
    zero_from_[lane.row] = static_cast<uint8_t>(lane.zero_from - lane.line_start);
  }
  row = static_cast<int16_t>(lane.row);
  const int limit = fast_run_limit(buffer, row, line_width);
  column = static_cast<int16_t>(std::min(limit + lane.offset / 2 + 1, ptrdiff_t{INT16_MAX}));
  attribute = static_cast<uint8_t>(lane.attribute);
}

// For a run of n < 16 cells, the 32 bytes of its first n cells set.
struct ShortRunMaskTable {
  alignas(16) uint8_t bytes[16][32];
  constexpr ShortRunMaskTable() : bytes() {
    for (int n = 0; n < 16; ++n) {
      for (int i = 0; i < 2 * n; ++i) bytes[n][i] = 0xFF;
    }
  }
};
inline constexpr ShortRunMaskTable ShortRunMasks{};

// All 16 cells are built and stored without a branch on the length: over
// zeros as they stand, with zeros stored again behind the run, elsewhere
// blended into the row under a mask of `count` cells. The stores reach at
// most 32 bytes past the run's end, which is before the limit: into the
// next row at most, and row 408 has row 409 behind it.
inline bool BufferAnsiDevice::FastLane::StoreShortRun(const uint8_t* chars, size_t count) {
#if defined(__SSE2__)
  if (offset + 2 * static_cast<ptrdiff_t>(count) >= 0) return false;
  uint8_t* cells = limit_cell + offset;
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars));
  const __m128i attributes = _mm_shuffle_epi32(_mm_cvtsi32_si128(static_cast<int>(attribute)), 0);
  const ptrdiff_t run_end = offset + 2 * static_cast<ptrdiff_t>(count);
  if (offset >= zero_from) [[likely]] {
    // The 16 cells as they come, then 32 zero bytes from the run's end over
    // the cells of the characters behind it: both stores stay on the row's
    // zeros, and neither waits for a mask.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells), _mm_unpacklo_epi8(c, attributes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + 16), _mm_unpackhi_epi8(c, attributes));
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + 2 * count), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + 2 * count + 16), zero);
    zero_from = run_end;
  } else {
    // cells ^ ((cells ^ new) & mask): the aligned masks are operands of the
    // "and" as they stand.
    const uint8_t* mask = ShortRunMasks.bytes[count];
    auto blend = [](uint8_t* at, __m128i value, const uint8_t* keep_new) {
      const __m128i m = _mm_load_si128(reinterpret_cast<const __m128i*>(keep_new));
      const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(at),
                       _mm_xor_si128(old, _mm_and_si128(_mm_xor_si128(old, value), m)));
    };
    blend(cells, _mm_unpacklo_epi8(c, attributes), mask);
    blend(cells + 16, _mm_unpackhi_epi8(c, attributes), mask + 16);
    zero_from = std::max(zero_from, run_end);
  }
  offset = run_end;
  return true;
#else
  (void)chars;
  (void)count;
  return false;
#endif
}
