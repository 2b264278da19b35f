/*
 * Turns a picture into one sixel string. Pixels become palette indices first, and everything after
 * works on those indices: the palette is written out, then the picture goes band by band, with one
 * pass over the same line for each colour present. The passes set different dots, so their order
 * does not change the picture.
 */
#include "pc/display/terminal_sixel.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace pc::display {
namespace {

// Keeps the indices within a uint8_t.
constexpr size_t MaxColours = 256;

// 3 bits of red and green, 2 of blue, each spread back over 0..255.
uint32_t fewer_bits(uint32_t rgb) {
  // Eight bits in all leave at most 256 colours, so a reduced picture always fits the palette. A
  // red of 200 keeps its top bits, 6, and becomes 6 * 255 / 7 = 218.
  const uint32_t r = (rgb >> 21 & 7) * 255 / 7, g = (rgb >> 13 & 7) * 255 / 7, b = (rgb >> 6 & 3) * 255 / 3;
  return r << 16 | g << 8 | b;
}

// Each pixel's palette index; the palette in the order colours first appear.
std::vector<uint32_t> index_colours(const PixelPicture& picture, std::vector<uint8_t>& indices, bool reduce) {
  std::vector<uint32_t> palette;
  std::unordered_map<uint32_t, uint8_t> index_of;
  indices.resize(picture.pixels.size());
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const uint32_t rgb = reduce ? fewer_bits(picture.pixels[i]) : picture.pixels[i] & 0xFFFFFF;
    auto found = index_of.find(rgb);
    if (found == index_of.end()) {
      // An empty palette tells the caller there were too many colours; `indices` is then only
      // partly filled and must be made again.
      if (palette.size() == MaxColours) return {};
      found = index_of.emplace(rgb, static_cast<uint8_t>(palette.size())).first;
      palette.push_back(rgb);
    }
    indices[i] = found->second;
  }
  return palette;
}

void append_number(std::string& out, int n) { out += std::to_string(n); }

// `count` sixels `c`: repeated with ! when that is shorter.
void append_run(std::string& out, char c, int count) {
  // Three sixels take as many characters as "!3" and the sixel, so the short form pays from four
  // on.
  if (count > 3) {
    out += '!';
    append_number(out, count);
    out += c;
  } else {
    out.append(static_cast<size_t>(count), c);
  }
}

// Sixel colours are percentages; adding 127 rounds, so 170 gives 67 rather than 66.
int percent(uint32_t rgb, int shift) { return (static_cast<int>(rgb >> shift & 0xFF) * 100 + 127) / 255; }

}  // namespace

std::string EncodeSixel(const PixelPicture& picture) {
  std::vector<uint8_t> indices;
  std::vector<uint32_t> palette = index_colours(picture, indices, false);
  // A picture without pixels also has an empty palette, but needs no second try.
  if (palette.empty() && !picture.pixels.empty()) palette = index_colours(picture, indices, true);
  // The 1 in second place leaves undrawn dots as they are, and 1;1 after the quote asks for square
  // pixels.
  std::string out = "\x1bP0;1;0q\"1;1;";
  append_number(out, picture.width);
  out += ';';
  append_number(out, picture.height);
  for (size_t i = 0; i < palette.size(); ++i) {
    out += '#';
    append_number(out, static_cast<int>(i));
    out += ";2;";
    append_number(out, percent(palette[i], 16));
    out += ';';
    append_number(out, percent(palette[i], 8));
    out += ';';
    append_number(out, percent(palette[i], 0));
  }
  std::vector<uint8_t> bits(static_cast<size_t>(picture.width));
  std::vector<bool> in_band(palette.size());
  for (int top = 0; top < picture.height; top += 6) {
    if (top > 0) out += '-';
    // The last band may be shorter: 200 rows make 33 full bands and one of two rows.
    const int band_rows = std::min(6, picture.height - top);
    std::fill(in_band.begin(), in_band.end(), false);
    for (int y = top; y < top + band_rows; ++y)
      for (int x = 0; x < picture.width; ++x) in_band[indices[static_cast<size_t>(y) * picture.width + x]] = true;
    bool first = true;
    for (size_t colour = 0; colour < palette.size(); ++colour) {
      if (!in_band[colour]) continue;
      std::fill(bits.begin(), bits.end(), 0);
      for (int k = 0; k < band_rows; ++k) {
        const uint8_t* row = &indices[static_cast<size_t>(top + k) * picture.width];
        for (int x = 0; x < picture.width; ++x)
          if (row[x] == colour) bits[x] |= static_cast<uint8_t>(1 << k);
      }
      // Empty sixels at the end of the line draw nothing: left out.
      int end = picture.width;
      while (end > 0 && bits[end - 1] == 0) --end;
      // Goes back to the left edge of the same band, so the next colour is drawn over it.
      if (!first) out += '$';
      first = false;
      out += '#';
      append_number(out, static_cast<int>(colour));
      for (int x = 0; x < end;) {
        int run = 1;
        while (x + run < end && bits[x + run] == bits[x]) ++run;
        // Bit 0 is the top row. Rows 0 and 2 give 5, sent as character 68, "D"; all six rows give
        // "~".
        append_run(out, static_cast<char>(63 + bits[x]), run);
        x += run;
      }
    }
  }
  // Without this terminator the terminal would take the output that follows as picture data.
  out += "\x1b\\";
  return out;
}

}  // namespace pc::display
