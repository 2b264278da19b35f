/*
 * Turns the bytes a terminal display wrote back into pixels, so that tests can compare them with a
 * frame. Both readers search backwards for the last picture's opening sequence, take the size from
 * it and fill a row-by-row array of 0xRRGGBB values. The sixel reader interprets its data as
 * drawing commands, while the kitty one joins base64 chunks, decodes them and inflates them if the
 * header says so. The functions share no state.
 */
#include "tests/pc_terminal_display/picture_bytes.h"

#include <zlib.h>

#include <cstdlib>

namespace pictures {

using pc::display::PixelPicture;

// Gathers six bits a digit and emits a byte once eight are pending. "TWE=" gives 77 and 97, and
// the two bits left at the padding are dropped.
std::vector<uint8_t> DecodeBase64(const std::string& digits) {
  std::vector<uint8_t> bytes;
  uint32_t bits = 0;
  int count = 0;
  for (char c : digits) {
    const int v = c >= 'A' && c <= 'Z'   ? c - 'A'
                  : c >= 'a' && c <= 'z' ? c - 'a' + 26
                  : c >= '0' && c <= '9' ? c - '0' + 52
                  : c == '+'             ? 62
                  : c == '/'             ? 63
                                         : -1;
    if (v < 0) break;  // padding
    bits = bits << 6 | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  return bytes;
}

PixelPicture LastSixel(const std::string& bytes) {
  PixelPicture picture;
  const size_t start = bytes.rfind("\x1bP0;1;0q\"1;1;");
  if (start == std::string::npos) return picture;
  const size_t end = bytes.find("\x1b\\", start);
  if (end == std::string::npos) return picture;
  // The introducer is 13 bytes long, so the data starts at the width.
  const std::string data = bytes.substr(start + 13, end - start - 13);
  size_t i = 0;
  // Reads digits at the shared index and leaves it on the first other character; without digits it
  // gives 0.
  auto number = [&]() {
    int n = 0;
    while (i < data.size() && data[i] >= '0' && data[i] <= '9') n = n * 10 + (data[i++] - '0');
    return n;
  };
  picture.width = number();
  ++i;
  picture.height = number();
  // No palette entry has the top byte set, so an unpainted pixel matches no colour.
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0xFFFFFFFF);
  std::vector<uint32_t> palette(256, 0);
  int colour = 0, x = 0, band = 0;
  while (i < data.size()) {
    const char c = data[i];
    if (c == '#') {
      ++i;
      colour = number();
      if (i < data.size() && data[i] == ';') {
        i += 3;  // ";2;"
        int rgb[3];
        for (int k = 0; k < 3; ++k) {
          // Sixel colours are percentages, rounded here to 0..255: 67 becomes 171.
          rgb[k] = (number() * 255 + 50) / 100;
          if (k < 2) ++i;
        }
        palette[static_cast<size_t>(colour)] = static_cast<uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
      }
      continue;
    }
    if (c == '$' || c == '-') {
      x = 0;
      // Both return to the left edge, but only '-' goes down a band of six rows.
      band += c == '-';
      ++i;
      continue;
    }
    int repeat = 1;
    if (c == '!') {
      ++i;
      repeat = number();
    }
    const int bits = data[i++] - 63;
    for (int r = 0; r < repeat; ++r, ++x) {
      for (int k = 0; k < 6; ++k) {
        const int y = band * 6 + k;
        // The last band may reach below the picture: at height 400, band 66 covers rows 396 to
        // 401.
        if ((bits >> k & 1) && y < picture.height && x < picture.width)
          picture.pixels[static_cast<size_t>(y) * picture.width + x] = palette[static_cast<size_t>(colour)];
      }
    }
  }
  return picture;
}

PixelPicture LastKittyPicture(const std::string& bytes) {
  PixelPicture picture;
  size_t at = bytes.rfind("\x1b_Ga=T,");
  if (at == std::string::npos) return picture;
  const size_t header_end = bytes.find(';', at);
  const std::string header = bytes.substr(at, header_end - at);
  picture.width = std::atoi(header.c_str() + header.find("s=") + 2);
  picture.height = std::atoi(header.c_str() + header.find("v=") + 2);
  std::string digits;
  bool more = true;
  at = header_end;
  while (more) {
    const size_t end = bytes.find("\x1b\\", at);
    digits += bytes.substr(at + 1, end - at - 1);
    const size_t next = end + 2;
    // Continuation chunks must follow directly; anything else ends the picture.
    more = bytes.compare(next, 4, "\x1b_Gm") == 0;
    at = bytes.find(';', next);
  }
  const std::vector<uint8_t> data = DecodeBase64(digits);
  std::vector<uint8_t> rgb(static_cast<size_t>(picture.width) * picture.height * 3);
  if (header.find(",o=z") != std::string::npos) {
    uLongf size = static_cast<uLongf>(rgb.size());
    if (uncompress(rgb.data(), &size, data.data(), static_cast<uLong>(data.size())) != Z_OK || size != rgb.size()) {
      return {};
    }
  } else if (data.size() == rgb.size()) {
    rgb = data;
  } else {
    return {};
  }
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    picture.pixels.push_back(static_cast<uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]));
  }
  return picture;
}

}  // namespace pictures
