// Writing RIPscrip: commands with their MegaNum parameters, gathered into
// '!' lines of at most 78 characters (a longer command goes on in the next
// line after a '\'), and icon files in the graphics library's image format.
//
// The demo scenes, the tests and the benchmarks all write their RIPscrip
// through this one place.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rip_art {

// `value` as `width` MegaNum digits (0..36^width - 1; others are clamped).
std::string MegaNum(int value, int width = 2);

struct Point {
  int x, y;
};

class RipWriter {
 public:
  // One raw command, without its leading '|'.
  void Command(std::string_view text);
  // A line of plain text outside RIP lines (ends the current RIP line).
  void PlainText(std::string_view text);

  void Line(int x0, int y0, int x1, int y1);
  void Rectangle(int x0, int y0, int x1, int y1);
  void Bar(int x0, int y0, int x1, int y1);
  void Circle(int x, int y, int radius);
  void Arc(int x, int y, int start, int end, int radius);
  void PieSlice(int x, int y, int start, int end, int radius);
  void EllipticalArc(int x, int y, int start, int end, int x_radius, int y_radius, char letter = 'O');
  void FilledEllipse(int x, int y, int x_radius, int y_radius);
  void EllipticalPie(int x, int y, int start, int end, int x_radius, int y_radius);
  void Bezier(Point p1, Point p2, Point p3, Point p4, int count);
  void Polygon(const std::vector<Point>& points);
  void FilledPolygon(const std::vector<Point>& points);
  void Polyline(const std::vector<Point>& points);
  void FloodFill(int x, int y, int border);
  void Pixel(int x, int y);
  void Colour(int colour);
  void LineStyle(int style, int pattern, int thickness);
  void FillStyle(int pattern, int colour);
  void FillPattern(const uint8_t rows[8], int colour);
  void WriteMode(int mode);
  void PaletteEntry(int colour, int value);
  void Palette(const int values[16]);
  void TextStyle(int font, int direction, int size);
  void Text(int x, int y, std::string_view text);  // '|' and '\' are escaped
  void Viewport(int x0, int y0, int x1, int y1);
  void ClearViewport();
  void Reset();
  void CopyToClipboard(int x0, int y0, int x1, int y1);
  void PasteClipboard(int x, int y, int mode);
  void Icon(int x, int y, int mode, bool keep, std::string_view file_name);  // escaped too
  void CopyRegion(int x0, int y0, int x1, int y1, int line);

  // The whole text, CR LF line ends.
  std::string Finish();
  size_t Size() const { return text_.size(); }

 private:
  void points(char letter, const std::vector<Point>& list);
  std::string text_;
  size_t line_length_ = 0;  // 0: no RIP line open
};

// A picture of 16-colour pixels, row by row.
struct IconPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height values 0..15
};
// The picture as an image file: width-1, height-1, then each row as four
// plane rows (plane 3 first), then two trailing bytes.
std::string EncodeIcon(const IconPicture& picture);

}  // namespace rip_art
