// Drawing ANSI art: a canvas of character cells, a layer of half-block
// pixels on top of it, and the encoder that turns a canvas into the bytes
// of an .ANS file the way art editors write them (an attribute sequence
// only where the attribute changes, cursor-forward over runs of black
// blanks, CR LF behind a line shorter than the width and none behind a full
// one, since a full line already wraps).
//
// Colours are the 16 text colours; a background of 8..15 is an iCE colour
// (the blink bit), shown bright when the viewer switches blinking off.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ansi_art {

// CP437 characters the scenes use.
constexpr uint8_t Light = 0xB0;   // light shade
constexpr uint8_t Medium = 0xB1;  // medium shade
constexpr uint8_t Dark = 0xB2;    // dark shade
constexpr uint8_t Full = 0xDB;    // full block
constexpr uint8_t UpperHalf = 0xDF;
constexpr uint8_t LowerHalf = 0xDC;

inline uint8_t attribute_of(int foreground, int background) {
  return static_cast<uint8_t>((foreground & 15) | ((background & 15) << 4));
}

struct ArtCell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
};

class ArtCanvas {
 public:
  // `ice`: backgrounds 8..15 may be used (the picture needs iCE colours).
  ArtCanvas(int width, int height, bool ice = false);

  int width() const { return width_; }
  int height() const { return height_; }
  // 0-based; cells outside the canvas are ignored.
  void Put(int x, int y, uint8_t character, uint8_t attribute);
  const ArtCell& At(int x, int y) const { return cells_[static_cast<size_t>(y * width_ + x)]; }
  void Text(int x, int y, std::string_view text, uint8_t attribute);
  // Centred text on row y.
  void CentredText(int y, std::string_view text, uint8_t attribute);

  // Half-block pixels: the canvas seen as width x (2 x height) pixels of
  // colours 0..15; setting one redraws its cell with the half blocks.
  void Pixel(int x, int py, int colour);
  int PixelAt(int x, int py) const;

 private:
  int width_;
  int height_;
  bool ice_;
  std::vector<ArtCell> cells_;
  std::vector<int8_t> pixels_;  // -1: the cell is not a pixel cell
};

// A shaded blend of colour `from` (0.0) to colour `to` (1.0) in one cell.
ArtCell shade(int from, int to, double amount);

// Block letters five pixels high (letters, digits and a few signs).
int block_text_width(std::string_view text);
void draw_block_text(ArtCanvas& canvas, int x, int py, std::string_view text,
                     const std::vector<int>& row_colours);

// The canvas as ANSI bytes, starting from attribute 7 at the top-left
// corner. Lines of a canvas wider than 80 columns always end in CR LF: the
// viewers drop what lies beyond column 80 until the line's end.
std::string encode_ansi(const ArtCanvas& canvas);

// The 128-byte SAUCE record, preceded by the end-of-file mark 1Ah.
struct SauceFields {
  std::string title;
  std::string author;
  std::string group;
  std::string date;  // CCYYMMDD
  uint8_t data_type = 1;
  uint8_t file_type = 1;
  uint16_t tinfo1 = 80;
  uint16_t tinfo2 = 25;
  uint8_t flags = 0;
};
std::string sauce_record(const SauceFields& fields, uint32_t file_size);

}  // namespace ansi_art
