/*
 * Holds a picture as character cells with a second layer of half-block pixels, and serialises the
 * cells to bytes. Put and Pixel are the two ways in: Put replaces a cell and forgets its pixels,
 * while Pixel rebuilds the cell from its two stored pixels, so the later call decides what a cell
 * shows. Text and the block letters go through these two. encode_ansi reads only the cells and
 * tracks the attribute the terminal holds at each point; sauce_record works from its arguments
 * alone.
 */
#include "tools/ansi_art/art_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "sauce/sauce.h"

namespace ansi_art {

// Each cell owns two pixel entries, the upper at 2 * i and the lower at 2 * i + 1.
ArtCanvas::ArtCanvas(int width, int height, bool ice)
    : width_(width),
      height_(height),
      ice_(ice),
      cells_(static_cast<size_t>(width * height)),
      pixels_(static_cast<size_t>(width * height * 2), -1) {}

void ArtCanvas::Put(int x, int y, uint8_t character, uint8_t attribute) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = static_cast<size_t>(y * width_ + x);
  cells_[i] = {character, attribute};
  // Without this, a later Pixel on the cell would bring back the half it held before the character
  // was put.
  pixels_[2 * i] = -1;
  pixels_[2 * i + 1] = -1;
}

void ArtCanvas::Text(int x, int y, std::string_view text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Put clips each character on its own, so text that runs past the right edge is cut and does
    // not wrap.
    Put(x + static_cast<int>(i), y, static_cast<uint8_t>(text[i]), attribute);
  }
}

void ArtCanvas::CentredText(int y, std::string_view text, uint8_t attribute) {
  // An odd remainder goes to the right: 67 characters on 80 columns start at 6 and leave 7 behind.
  // Text wider than the canvas starts at a negative column and loses characters at both ends.
  Text((width_ - static_cast<int>(text.size())) / 2, y, text, attribute);
}

int ArtCanvas::PixelAt(int x, int py) const {
  if (x < 0 || py < 0 || x >= width_ || py >= height_ * 2) return 0;
  const size_t i = static_cast<size_t>((py / 2) * width_ + x);
  const int8_t p = pixels_[2 * i + (py & 1)];
  // A cell without pixels reads as its background in both halves. Without iCE the top bit means
  // blink and is masked off, so attribute 0x9F reads as colour 1, with iCE as 9.
  return p >= 0 ? p : (cells_[i].attribute >> 4) & (ice_ ? 15 : 7);
}

void ArtCanvas::Pixel(int x, int py, int colour) {
  if (x < 0 || py < 0 || x >= width_ || py >= height_ * 2) return;
  const size_t i = static_cast<size_t>((py / 2) * width_ + x);
  // The first pixel in a cell gives both halves the old background, so the half not being set
  // keeps its colour. The character that stood there is lost.
  if (pixels_[2 * i] < 0) {
    const int8_t background = static_cast<int8_t>(PixelAt(x, py & ~1));
    pixels_[2 * i] = background;
    pixels_[2 * i + 1] = background;
  }
  pixels_[2 * i + (py & 1)] = static_cast<int8_t>(colour & 15);
  const int top = pixels_[2 * i];
  const int bottom = pixels_[2 * i + 1];
  ArtCell& cell = cells_[i];
  if (top == bottom) {
    // A bright colour without iCE cannot be a background, so 12 becomes a full block with
    // attribute 0x0C instead of a blank.
    cell = top < 8 || ice_ ? ArtCell{' ', attribute_of(7, top)} : ArtCell{Full, attribute_of(top, 0)};
  } else if (bottom < 8 || ice_) {
    cell = {UpperHalf, attribute_of(top, bottom)};
  } else if (top < 8) {
    // Swapping the halves moves the bright colour to the foreground: top 1 and bottom 12 give a
    // lower half block with attribute 0x1C.
    cell = {LowerHalf, attribute_of(bottom, top)};
  } else {
    // Only the cell is dimmed, a bottom of 12 showing as 4; pixels_ still holds 12 for later
    // calls.
    cell = {UpperHalf, attribute_of(top, bottom & 7)};  // no bright background without iCE
  }
}

// `from` is the background and `to` the foreground, so a `from` of 8..15 sets the blink bit. The
// amount is rounded to quarters: 0.6 gives 2.4, hence level 2, the medium shade.
ArtCell shade(int from, int to, double amount) {
  static const uint8_t steps[] = {' ', Light, Medium, Dark, Full};
  const int level = std::clamp(static_cast<int>(std::lround(amount * 4.0)), 0, 4);
  if (level == 4) return {Full, attribute_of(to, from)};
  return {steps[level], attribute_of(to, from)};
}

// ---- Block letters ---------------------------------------------------------

namespace {

// Glyphs differ in width, but each needs five rows of equal length: callers measure the first row
// and index the others by it.
const std::map<char, std::vector<const char*>>& block_font() {
  static const std::map<char, std::vector<const char*>> font = {
      {'A', {".##.", "#..#", "####", "#..#", "#..#"}},
      {'C', {".###", "#...", "#...", "#...", ".###"}},
      {'D', {"###.", "#..#", "#..#", "#..#", "###."}},
      {'E', {"####", "#...", "###.", "#...", "####"}},
      {'F', {"####", "#...", "###.", "#...", "#..."}},
      {'G', {".###", "#...", "#.##", "#..#", ".###"}},
      {'H', {"#..#", "#..#", "####", "#..#", "#..#"}},
      {'I', {"###", ".#.", ".#.", ".#.", "###"}},
      {'K', {"#..#", "#.#.", "##..", "#.#.", "#..#"}},
      {'L', {"#...", "#...", "#...", "#...", "####"}},
      {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
      {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}},
      {'O', {".##.", "#..#", "#..#", "#..#", ".##."}},
      {'P', {"###.", "#..#", "###.", "#...", "#..."}},
      {'R', {"###.", "#..#", "###.", "#.#.", "#..#"}},
      {'S', {".###", "#...", ".##.", "...#", "###."}},
      {'T', {"#####", "..#..", "..#..", "..#..", "..#.."}},
      {'U', {"#..#", "#..#", "#..#", "#..#", ".##."}},
      {'V', {"#...#", "#...#", ".#.#.", ".#.#.", "..#.."}},
      {'W', {"#...#", "#...#", "#.#.#", "##.##", "#...#"}},
      {'Y', {"#...#", ".#.#.", "..#..", "..#..", "..#.."}},
      {'0', {".##.", "#..#", "#..#", "#..#", ".##."}},
      {'1', {".#", "##", ".#", ".#", ".#"}},
      {'5', {"####", "#...", "###.", "...#", "###."}},
      {'6', {".##.", "#...", "###.", "#..#", ".##."}},
      {'8', {".##.", "#..#", ".##.", "#..#", ".##."}},
      {'X', {"#..#", "#..#", ".##.", "#..#", "#..#"}},
      {' ', {"..", "..", "..", "..", ".."}},
      {'!', {"#", "#", "#", ".", "#"}},
      {'.', {".", ".", ".", ".", "#"}},
  };
  return font;
}

}  // namespace

int block_text_width(std::string_view text) {
  int width = 0;
  for (char c : text) {
    auto it = block_font().find(c);
    if (it == block_font().end()) continue;
    width += static_cast<int>(std::strlen(it->second[0])) + 1;
  }
  // Drops the gap behind the last letter: "HI" is 4 + 1 + 3 = 8. Characters missing from the font
  // add nothing, just as draw_block_text skips them, so centring stays right.
  return width > 0 ? width - 1 : 0;
}

void draw_block_text(ArtCanvas& canvas, int x, int py, std::string_view text,
                     const std::vector<int>& row_colours) {
  for (char c : text) {
    auto it = block_font().find(c);
    if (it == block_font().end()) continue;
    const auto& rows = it->second;
    const int w = static_cast<int>(std::strlen(rows[0]));
    for (int r = 0; r < 5; ++r) {
      for (int k = 0; k < w; ++k) {
        if (rows[static_cast<size_t>(r)][k] == '#') {
          // A list shorter than five colours repeats down the rows; an empty one would divide by
          // zero. Pixels marked '.' are left untouched.
          canvas.Pixel(x + k, py + r, row_colours[static_cast<size_t>(r) % row_colours.size()]);
        }
      }
    }
    x += w + 1;
  }
}

// ---- Encoding --------------------------------------------------------------

namespace {

// Text attributes have blue in bit 0 and red in bit 2, ANSI the reverse, so blue 1 maps to 4 and
// red 4 to 1.
constexpr int AttributeToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The attribute sequence that changes `current` into `wanted`.
std::string attribute_change(uint8_t current, uint8_t wanted) {
  std::string parameters;
  auto add = [&](int v) {
    if (!parameters.empty()) parameters += ';';
    parameters += std::to_string(v);
  };
  const bool clear_bright = (current & 0x08) && !(wanted & 0x08);
  const bool clear_blink = (current & 0x80) && !(wanted & 0x80);
  // Bright and blink are only switched off by a full reset, which also loses the colours.
  // Continuing from 0x07 makes the tests below send them again: 0x1E to 0x14 gives 0;31;44.
  if (clear_bright || clear_blink) {
    add(0);
    current = 0x07;
  }
  if ((wanted & 0x08) && !(current & 0x08)) add(1);
  if ((wanted & 0x80) && !(current & 0x80)) add(5);
  if ((wanted & 0x07) != (current & 0x07)) add(30 + AttributeToAnsi[wanted & 0x07]);
  if ((wanted & 0x70) != (current & 0x70)) add(40 + AttributeToAnsi[(wanted >> 4) & 0x07]);
  return parameters.empty() ? std::string() : "\x1b[" + parameters + "m";
}

// The foreground does not matter, but the blink bit does: a blank on background 8 is not black
// here.
bool is_black_blank(const ArtCell& cell) {
  return (cell.character == ' ' || cell.character == 0) && (cell.attribute & 0xF0) == 0;
}

// An artist keeps the colours at hand: a cell whose colours are the current
// ones the other way round is drawn with the complementary character (upper
// for lower half, light for dark shade, full block for a blank) instead of
// changing the colours.
ArtCell in_current_colours(const ArtCell& cell, uint8_t current) {
  // For example, an upper half block in 0x14 while 0x41 is current becomes a lower half block in
  // 0x41, which looks the same.
  const uint8_t swapped = static_cast<uint8_t>(((cell.attribute & 0x0F) << 4) | (cell.attribute >> 4));
  if (cell.attribute == current || swapped != current) {
    // One matching colour is enough for solid cells: a full block in the current background colour
    // can be a blank, and a blank in the current foreground colour a full block.
    if (cell.character == Full && (cell.attribute & 0x0F) == (current >> 4)) return {' ', current};
    if (cell.character == ' ' && (cell.attribute >> 4) == (current & 0x0F)) return {Full, current};
    return cell;
  }
  switch (cell.character) {
    case UpperHalf: return {LowerHalf, current};
    case LowerHalf: return {UpperHalf, current};
    case Light: return {Dark, current};
    case Dark: return {Light, current};
    case Medium: return {Medium, current};
    default: return cell;
  }
}

}  // namespace

std::string encode_ansi(const ArtCanvas& canvas) {
  // The reset makes the terminal agree with the starting value of `current`; from here on the two
  // must change together.
  std::string out = "\x1b[0m";
  uint8_t current = 0x07;
  const bool always_line_ends = canvas.width() > 80;
  for (int y = 0; y < canvas.height(); ++y) {
    // Trailing black blanks are never written; a row of nothing else ends with `last` at -1 and
    // yields just its line end.
    int last = canvas.width() - 1;
    while (last >= 0 && is_black_blank(canvas.At(last, y))) --last;
    int x = 0;
    while (x <= last) {
      const ArtCell& cell = canvas.At(x, y);
      int run = 0;
      while (x + run <= last && is_black_blank(canvas.At(x + run, y))) ++run;
      // Cursor-forward leaves the attribute alone, so `current` stays valid. Shorter runs are
      // written as characters.
      if (run >= 3) {
        out += "\x1b[" + std::to_string(run) + "C";
        x += run;
        continue;
      }
      const ArtCell drawn = in_current_colours(cell, current);
      uint8_t wanted = drawn.attribute;
      // A blank shows no foreground, a full block no background.
      if (drawn.character == ' ') wanted = static_cast<uint8_t>((wanted & 0xF0) | (current & 0x0F));
      // The unseen half is borrowed from `current` to avoid a needless sequence: a full block in
      // 0x0E under 0x1E becomes 0x1E, and nothing is sent.
      if (drawn.character == Full) wanted = static_cast<uint8_t>((wanted & 0x0F) | (current & 0xF0));
      out += attribute_change(current, wanted);
      current = wanted;
      out += static_cast<char>(drawn.character);
      ++x;
    }
    if (last < canvas.width() - 1 || always_line_ends) out += "\r\n";
  }
  // Back to attribute 7 before the last line end, so the picture ends with
  // its last row and no extra line.
  if (current != 0x07) {
    const bool line_end = out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0;
    out.insert(line_end ? out.size() - 2 : out.size(), "\x1b[0m");
  }
  return out;
}

std::string sauce_record(const SauceFields& fields, uint32_t file_size) {
  SauceRecord record{};
  // Pads with spaces and cuts text that is too long; no terminating zero is added.
  const auto field = [](char* out, std::string_view text, size_t size) {
    std::memset(out, ' ', size);
    std::memcpy(out, text.data(), std::min(text.size(), size));
  };
  std::memcpy(record.ID, "SAUCE", 5);
  std::memcpy(record.Version, "00", 2);
  field(record.Title, fields.title, sizeof record.Title);
  field(record.Author, fields.author, sizeof record.Author);
  field(record.Group, fields.group, sizeof record.Group);
  field(record.Date, fields.date, sizeof record.Date);
  record.FileSize = file_size;
  record.DataType = fields.data_type;
  record.FileType = fields.file_type;
  record.TInfo1 = fields.tinfo1;
  record.TInfo2 = fields.tinfo2;
  record.Flags = fields.flags;
  uint8_t bytes[SauceRecordSize];
  EncodeSauce(record, bytes);
  // The explicit length keeps zero bytes inside the record from ending the string early.
  return "\x1a" + std::string(reinterpret_cast<const char*>(bytes), SauceRecordSize);
}

}  // namespace ansi_art
