/*
 * Builds RIPscrip text and icon images in memory. The drawing methods turn their arguments into a
 * command letter and fixed-width base-36 digits and hand the string to Command(), which alone
 * opens, fills and splits the '!' lines. text_ gathers the output, while line_length_ counts the
 * characters on the open line; at 0 the next command must start a new one. PlainText() and
 * Finish() close an open line. EncodeIcon() uses none of this state and packs pixels into bit
 * planes.
 */
#include "tools/rip_art/rip_writer.h"

#include <algorithm>

namespace rip_art {

namespace {

constexpr size_t MaxLineLength = 78;
constexpr char Digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Takes value and width pairs, for commands whose parameters differ in width; twos() covers those
// where each one has two digits.
std::string join(std::initializer_list<std::pair<int, int>> values) {
  std::string text;
  for (auto [value, width] : values) text += MegaNum(value, width);
  return text;
}

std::string twos(std::initializer_list<int> values) {
  std::string text;
  for (int value : values) text += MegaNum(value, 2);
  return text;
}

// '|' and '\\' in a text parameter, each behind a '\\'.
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '|' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string MegaNum(int value, int width) {
  // limit is 36^width and has to fit an int, so width may be 5 at most.
  int limit = 1;
  for (int i = 0; i < width; ++i) limit *= 36;
  value = std::clamp(value, 0, limit - 1);
  std::string text(static_cast<size_t>(width), '0');
  // Filled from the last digit backwards: 639 at width 2 leaves remainder 27 (R), then 17 (H),
  // giving "HR".
  for (int i = width - 1; i >= 0; --i, value /= 36) text[static_cast<size_t>(i)] = Digits[value % 36];
  return text;
}

void RipWriter::Command(std::string_view command) {
  // A command that does not fit goes to a new line; one longer than a line
  // is continued with '\' line ends (never inside a '\' escape pair).
  if (line_length_ > 0 && line_length_ + 1 + command.size() > MaxLineLength) {
    text_ += "\r\n";
    line_length_ = 0;
  }
  // Also reached on the very first command and after PlainText(), since both leave the length at
  // 0.
  if (line_length_ == 0) {
    text_ += '!';
    line_length_ = 1;
  }
  text_ += '|';
  ++line_length_;
  for (size_t i = 0; i < command.size(); ++i) {
    // An escape pair is measured and written as one unit. A '\' that ends the command has no
    // partner and counts as a single character.
    const bool pair = command[i] == '\\' && i + 1 < command.size();
    // The last column is kept for the '\' that continues the line. A 90-character command without
    // escapes on a fresh line puts 75 characters after "!|", then the '\' as the 78th; the other
    // 15 follow on a line with no '!' of its own.
    if (line_length_ + (pair ? 2 : 1) > MaxLineLength - 1) {
      text_ += "\\\r\n";
      line_length_ = 0;
    }
    text_ += command[i];
    ++line_length_;
    if (pair) {
      text_ += command[++i];
      ++line_length_;
    }
  }
}

void RipWriter::PlainText(std::string_view text) {
  // The open line must end first, or the text would become part of its last command.
  if (line_length_ > 0) text_ += "\r\n";
  line_length_ = 0;
  text_ += text;
  text_ += "\r\n";
}

void RipWriter::Line(int x0, int y0, int x1, int y1) { Command("L" + twos({x0, y0, x1, y1})); }
void RipWriter::Rectangle(int x0, int y0, int x1, int y1) { Command("R" + twos({x0, y0, x1, y1})); }
void RipWriter::Bar(int x0, int y0, int x1, int y1) { Command("B" + twos({x0, y0, x1, y1})); }
void RipWriter::Circle(int x, int y, int radius) { Command("C" + twos({x, y, radius})); }
void RipWriter::Arc(int x, int y, int start, int end, int radius) {
  Command("A" + twos({x, y, start, end, radius}));
}
void RipWriter::PieSlice(int x, int y, int start, int end, int radius) {
  Command("I" + twos({x, y, start, end, radius}));
}
void RipWriter::EllipticalArc(int x, int y, int start, int end, int x_radius, int y_radius, char letter) {
  Command(std::string(1, letter) + twos({x, y, start, end, x_radius, y_radius}));
}
void RipWriter::FilledEllipse(int x, int y, int x_radius, int y_radius) {
  Command("o" + twos({x, y, x_radius, y_radius}));
}
void RipWriter::EllipticalPie(int x, int y, int start, int end, int x_radius, int y_radius) {
  Command("i" + twos({x, y, start, end, x_radius, y_radius}));
}
void RipWriter::Bezier(Point p1, Point p2, Point p3, Point p4, int count) {
  Command("Z" + twos({p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, count}));
}
void RipWriter::points(char letter, const std::vector<Point>& list) {
  std::string command(1, letter);
  // The count has two digits and is clamped at 1295 while the points are all written, so a list
  // must not be longer than that.
  command += MegaNum(static_cast<int>(list.size()));
  for (const Point& p : list) command += twos({p.x, p.y});
  Command(command);
}
void RipWriter::Polygon(const std::vector<Point>& list) { points('P', list); }
void RipWriter::FilledPolygon(const std::vector<Point>& list) { points('p', list); }
void RipWriter::Polyline(const std::vector<Point>& list) { points('l', list); }
void RipWriter::FloodFill(int x, int y, int border) { Command("F" + twos({x, y, border})); }
void RipWriter::Pixel(int x, int y) { Command("X" + twos({x, y})); }
void RipWriter::Colour(int colour) { Command("c" + twos({colour})); }
void RipWriter::LineStyle(int style, int pattern, int thickness) {
  // The pattern gets four digits because two stop at 1295; a 16-bit value such as FFFFh becomes
  // "1EKF".
  Command("=" + join({{style, 2}, {pattern, 4}, {thickness, 2}}));
}
void RipWriter::FillStyle(int pattern, int colour) { Command("S" + twos({pattern, colour})); }
void RipWriter::FillPattern(const uint8_t rows[8], int colour) {
  std::string command = "s";
  for (int i = 0; i < 8; ++i) command += MegaNum(rows[i]);
  Command(command + MegaNum(colour));
}
void RipWriter::WriteMode(int mode) { Command("W" + twos({mode})); }
void RipWriter::PaletteEntry(int colour, int value) { Command("a" + twos({colour, value})); }
void RipWriter::Palette(const int values[16]) {
  std::string command = "Q";
  for (int i = 0; i < 16; ++i) command += MegaNum(values[i]);
  Command(command);
}
void RipWriter::TextStyle(int font, int direction, int size) { Command("Y" + twos({font, direction, size})); }
void RipWriter::Text(int x, int y, std::string_view text) { Command("@" + twos({x, y}) + escaped(text)); }
void RipWriter::Viewport(int x0, int y0, int x1, int y1) { Command("v" + twos({x0, y0, x1, y1})); }
void RipWriter::ClearViewport() { Command("E"); }
void RipWriter::Reset() { Command("*"); }
void RipWriter::CopyToClipboard(int x0, int y0, int x1, int y1) { Command("1C" + twos({x0, y0, x1, y1})); }
void RipWriter::PasteClipboard(int x, int y, int mode) { Command("1P" + twos({x, y, mode})); }
void RipWriter::Icon(int x, int y, int mode, bool keep, std::string_view file_name) {
  // The flag is a single digit, unlike the two-digit numbers before it, and the name comes last
  // because it has no length and runs to the end of the command.
  Command("1I" + twos({x, y, mode}) + (keep ? "1" : "0") + "00" + escaped(file_name));
}
void RipWriter::CopyRegion(int x0, int y0, int x1, int y1, int line) {
  Command("1G" + twos({x0, y0, x1, y1}) + "00" + MegaNum(line));
}

std::string RipWriter::Finish() {
  // Closing only an open line makes a second call harmless: it returns the same text again. The
  // text is kept, so later commands are added after it.
  if (line_length_ > 0) text_ += "\r\n";
  line_length_ = 0;
  return text_;
}

std::string EncodeIcon(const IconPicture& picture) {
  std::string bytes;
  // Low byte first: 639 is stored as 7Fh 02h.
  auto word = [&bytes](int value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
  };
  word(picture.width - 1);
  word(picture.height - 1);
  // Rounded up to whole bytes, so a picture 10 pixels wide takes 2 bytes per plane row.
  const int row_bytes = (picture.width + 7) / 8;
  for (int y = 0; y < picture.height; ++y) {
    // Each plane holds one bit of the colour: a pixel of colour 10 (1010 in binary) sets its bit
    // in planes 3 and 1.
    for (int plane = 3; plane >= 0; --plane) {
      for (int b = 0; b < row_bytes; ++b) {
        uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = b * 8 + bit;
          // The leftmost pixel is the top bit. The width test comes first, so the padding bits
          // stay 0 and no pixel of the next row, or past the end of the vector, is read.
          if (x < picture.width && (picture.pixels[static_cast<size_t>(y * picture.width + x)] >> plane & 1))
            byte = static_cast<uint8_t>(byte | (0x80 >> bit));
        }
        bytes += static_cast<char>(byte);
      }
    }
  }
  bytes += std::string(2, '\0');
  return bytes;
}

}  // namespace rip_art
