// The device-driver layer: pixels and spans into the VGA planes of the
// 16-colour modes through the graphics controller and sequencer, as an
// EGA/VGA driver programs them (set/reset for the colour, the function
// select for XOR/AND/OR, the bit mask for the pixels of a byte, a latch
// read before each write). Coordinates are screen coordinates already
// clipped by the caller; each writer puts the registers back to the BIOS
// defaults when it goes out of scope.
#pragma once
#include <cstdint>

namespace pc::graph::detail {

constexpr int BytesPerRow = 80;

enum class Function : uint8_t { Replace = 0, And = 1, Or = 2, Xor = 3 };

// Pixels of one colour, combined by one function.
class PixelWriter {
 public:
  PixelWriter(int colour, Function function);
  ~PixelWriter();
  PixelWriter(const PixelWriter&) = delete;
  PixelWriter& operator=(const PixelWriter&) = delete;
  void Plot(int x, int y);
  // Pixels x0..x1 (x0 <= x1) of row y.
  void Span(int y, int x0, int x1);
};

// Opaque pattern fills: set bits of the pattern row in the colour, clear
// bits in 0, always replacing. The pattern is aligned to screen x.
class PatternWriter {
 public:
  PatternWriter(const uint8_t rows[8], int colour);
  ~PatternWriter();
  PatternWriter(const PatternWriter&) = delete;
  PatternWriter& operator=(const PatternWriter&) = delete;
  void Span(int y, int x0, int x1);

 private:
  void Pass(int y, int x0, int x1, uint8_t data);
  void SetMask(uint8_t mask);
  void SetPlanes(uint8_t planes);
  void SetSolid(bool solid, uint8_t colour);
  uint8_t rows_[8];
  bool solid_ = false;
  uint8_t set_reset_ = 0;
  int colour_;
  uint8_t mask_ = 0xFF;
  uint8_t planes_ = 0x0F;
};

// The value 0..15 of one pixel.
int ReadPixel(int x, int y);
// Bytes [first_byte, first_byte + count) of row y of one plane.
void ReadPlaneBytes(int plane, int y, int first_byte, int count, uint8_t* out);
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

 private:
  uint8_t mask_ = 0xFF;
};

}  // namespace pc::graph::detail
