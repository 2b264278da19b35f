// The device-driver layer: pixels and spans into the VGA planes of the
// 16-colour modes through the graphics controller and sequencer, as a VGA
// driver programs them: single pixels in write mode 3 (colour from
// set/reset, the CPU byte selecting the pixels), pattern spans in write
// mode 0 with set/reset clearing the planes the colour does not use, image
// planes through the map mask, the function select for XOR/AND/OR, a latch
// read before every write that keeps pixels. Coordinates are screen
// coordinates already clipped by the caller; each writer puts back what it
// changed of the BIOS's register defaults when it goes out of scope.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc::graph::detail {

constexpr int BytesPerRow = 80;

enum class Function : uint8_t { Replace = 0, And = 1, Or = 2, Xor = 3 };

// Pixels of one colour, combined by one function. Pixels plotted one
// after the other into the same byte are written together (one latch read
// and one write for the byte). The writes wait in a queue and reach the
// card in order, each reading its byte first: a caller that plots the
// same pixel again (exclusive-or must see both) separates the two, and one
// that reaches video memory another way while the writer lives flushes.
class PixelWriter {
 public:
  PixelWriter(int colour, Function function);
  ~PixelWriter();
  PixelWriter(const PixelWriter&) = delete;
  PixelWriter& operator=(const PixelWriter&) = delete;
  void Plot(int x, int y) { PlotBits(uint32_t(y) * BytesPerRow + uint32_t(x >> 3), uint8_t(0x80 >> (x & 7))); }
  // The pixels of `bits` in the byte at `offset`: as Plot of each of them.
  void PlotBits(uint32_t offset, uint8_t bits) {
    if (offset != pending_offset_) {
      Queue();
      pending_offset_ = offset;
    }
    pending_bits_ |= bits;
  }
  // As Plot of pixels x0..x1 (x0 <= x1) of row y, left to right.
  void PlotRun(int y, int x0, int x1);
  void Flush();
  // Pixels plotted from now on are written apart from those before.
  void Separate() { Queue(); }
  // Pixels x0..x1 (x0 <= x1) of row y.
  void Span(int y, int x0, int x1);

 private:
  // Moves the pending byte to the queue of latched writes, which goes to
  // the card in one call when full or flushed (the same writes in the same
  // order, without a call per byte).
  void Queue() {
    if (pending_offset_ == NoOffset) return;
    queued_offsets_[queued_] = pending_offset_;
    queued_bits_[queued_] = pending_bits_;
    pending_offset_ = NoOffset;
    pending_bits_ = 0;
    if (++queued_ == QueueSize) WriteQueue();
  }
  void WriteQueue();
  static constexpr uint32_t NoOffset = ~uint32_t(0);
  static constexpr int QueueSize = 64;
  uint32_t pending_offset_ = NoOffset;
  uint8_t pending_bits_ = 0;
  int queued_ = 0;
  uint32_t queued_offsets_[QueueSize];
  uint8_t queued_bits_[QueueSize];
};

// Opaque pattern fills: set bits of the pattern row in the colour, clear
// bits in 0, always replacing. The pattern is aligned to screen x.
// A pixel's value depends only on where it is, so the order of the writes
// leaves the same picture: whole bytes go at once, the partial bytes at
// the spans' edges wait in a queue and go grouped by their bit mask, one
// register change a group instead of two a span.
class PatternWriter {
 public:
  PatternWriter(const uint8_t rows[8], int colour);
  ~PatternWriter();
  PatternWriter(const PatternWriter&) = delete;
  PatternWriter& operator=(const PatternWriter&) = delete;
  void Span(int y, int x0, int x1);

 private:
  void SetMask(uint8_t mask);
  void QueueEdge(uint32_t offset, uint8_t data, uint8_t mask) {
    queued_offsets_[queued_] = offset;
    queued_data_[queued_] = data;
    queued_masks_[queued_] = mask;
    if (++queued_ == QueueSize) WriteQueue();
  }
  void WriteQueue();
  static constexpr int QueueSize = 256;
  uint8_t rows_[8];
  uint8_t mask_ = 0xFF;
  int queued_ = 0;
  uint32_t queued_offsets_[QueueSize];
  uint8_t queued_data_[QueueSize];
  uint8_t queued_masks_[QueueSize];
};

// The value 0..15 of one pixel.
int ReadPixel(int x, int y);
// Reads of one plane.
class PlaneReader {
 public:
  explicit PlaneReader(int plane);
  ~PlaneReader();
  PlaneReader(const PlaneReader&) = delete;
  PlaneReader& operator=(const PlaneReader&) = delete;
  // Bytes [first_byte, first_byte + count) of rows y .. y + rows - 1 into
  // out, out + out_pitch, ...
  void ReadRows(int y, int rows, int first_byte, int count, uint8_t* out, size_t out_pitch) const;
};
// Bytes of row y where a bit is set for every pixel equal to `colour`
// (colour compare read).
void ReadColourMatch(int colour, int y, int first_byte, int count, uint8_t* out);
// Combines `data` into plane `plane` at byte `byte` of row y, only the bits
// in `mask`, with the function (latches read first).
class PlaneWriter {
 public:
  explicit PlaneWriter(Function function);
  ~PlaneWriter();
  PlaneWriter(const PlaneWriter&) = delete;
  PlaneWriter& operator=(const PlaneWriter&) = delete;
  void SelectPlane(int plane);
  void Write(int y, int byte, uint8_t data, uint8_t mask);
  // Byte `byte` of rows y .. y + count - 1, data[0], data[stride], ...,
  // only the bits in `mask`.
  void WriteColumn(int y, int count, int byte, const uint8_t* data, size_t stride, uint8_t mask);
  // Bytes byte .. byte + count - 1 of rows y .. y + rows - 1, every bit,
  // from data, data + data_pitch, ...
  void WriteRows(int y, int rows, int byte, const uint8_t* data, size_t data_pitch, int count);

 private:
  bool replace_;
  uint8_t mask_ = 0xFF;
};

}  // namespace pc::graph::detail
