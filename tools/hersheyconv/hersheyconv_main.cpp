// hersheyconv: builds the graphics library's stroked fonts from Hershey
// fonts and writes them as one C++ source.
//
//   hersheyconv --config FONTS.txt --fonts DIR --output FILE.cpp
//
// The configuration has one line per font and any number of width lines
// (blank lines and lines starting with '#' are skipped):
//
//   font SYMBOL FILE.jhf CAP DESCENDER DIVISOR WIDTH_OFFSET ORIGIN
//   width SYMBOL CODE WIDTH      (CODE in hex; FIRST-LAST for a range)
//   shift SYMBOL CODE DX         (moves the glyph DX coordinate units right)
//
// A Hershey glyph (y down, baseline at y = 9, a left and a right bearing)
// becomes a glyph of the library's font units: y up from the baseline, x = 0
// at its leftmost point (ORIGIN "leftmost") or at its left bearing
// ("bearing"). Coordinates stay in Hershey units; DIVISOR of them make one
// font unit (so a small face keeps its detail at large sizes). The advance
// is (right bearing - origin) / DIVISOR, rounded, plus WIDTH_OFFSET, unless
// a width line gives it. CAP and DESCENDER are
// the font's heights above and below the baseline in font units.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Point {
  int x, y;
  bool draw;  // a line from the previous point, else a move
};

struct Glyph {
  std::vector<Point> points;
  int width = 0;
};

struct FontRecipe {
  std::string symbol, file;
  int cap = 0, descender = 0, divisor = 1, width_offset = 0;
  bool bearing_origin = false;
  std::map<int, int> widths;
  std::map<int, int> shifts;
};

constexpr int FirstCode = 32, LastCode = 126;

bool read_records(const std::string& path, std::vector<std::string>& records) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line, current;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (current.empty() && line.find_first_not_of(' ') == std::string::npos) continue;
    current += line;
    if (current.size() < 8) continue;
    const int vertices = std::stoi(current.substr(5, 3));
    if (int(current.size()) >= 8 + 2 * vertices) {
      records.push_back(current);
      current.clear();
    }
  }
  return true;
}

Glyph convert(const std::string& record, const FontRecipe& recipe) {
  Glyph glyph;
  const int vertices = std::stoi(record.substr(5, 3));
  const int right = record[9] - 'R';
  std::vector<Point> raw;
  bool pen_up = true;
  for (int v = 1; v < vertices; ++v) {
    const char cx = record[size_t(8 + 2 * v)], cy = record[size_t(9 + 2 * v)];
    if (cx == ' ' && cy == 'R') {
      pen_up = true;
      continue;
    }
    raw.push_back({cx - 'R', 9 - (cy - 'R'), !pen_up});
    pen_up = false;
  }
  int min_x = 0;
  if (recipe.bearing_origin) {
    min_x = record[8] - 'R';
  } else if (!raw.empty()) {
    min_x = raw[0].x;
    for (const Point& p : raw) min_x = std::min(min_x, p.x);
  } else {
    min_x = record[8] - 'R';  // an empty glyph (space) spans its bearings
  }
  for (Point p : raw) {
    p.x -= min_x;
    glyph.points.push_back(p);
  }
  glyph.width = int(std::lround(double(right - min_x) / recipe.divisor)) + recipe.width_offset;
  return glyph;
}

bool read_config(const std::string& path, std::vector<FontRecipe>& fonts) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "font") {
      FontRecipe recipe;
      std::string origin;
      words >> recipe.symbol >> recipe.file >> recipe.cap >> recipe.descender >> recipe.divisor >> recipe.width_offset >> origin;
      if (!words || recipe.divisor < 1 || (origin != "leftmost" && origin != "bearing")) return false;
      recipe.bearing_origin = origin == "bearing";
      fonts.push_back(recipe);
    } else if (kind == "width" || kind == "shift") {
      std::string symbol, codes;
      int width;
      words >> symbol >> codes >> width;
      if (!words) return false;
      const size_t dash = codes.find('-');
      const int first = std::stoi(codes.substr(0, dash), nullptr, 16);
      const int last = dash == std::string::npos ? first : std::stoi(codes.substr(dash + 1), nullptr, 16);
      bool found = false;
      for (FontRecipe& recipe : fonts)
        if (recipe.symbol == symbol) {
          for (int c = first; c <= last; ++c) (kind == "width" ? recipe.widths : recipe.shifts)[c] = width;
          found = true;
        }
      if (!found) return false;
    } else if (!kind.empty()) {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string config, fonts_dir, output;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--config") config = argv[i + 1];
    else if (arg == "--fonts") fonts_dir = argv[i + 1];
    else if (arg == "--output") output = argv[i + 1];
  }
  if (config.empty() || fonts_dir.empty() || output.empty()) {
    std::fprintf(stderr, "usage: hersheyconv --config FONTS.txt --fonts DIR --output FILE.cpp\n");
    return 2;
  }
  std::vector<FontRecipe> fonts;
  if (!read_config(config, fonts)) {
    std::fprintf(stderr, "hersheyconv: bad configuration %s\n", config.c_str());
    return 1;
  }
  std::ostringstream out;
  out << "// Generated by tools/hersheyconv from the Hershey fonts of Debian's\n"
         "// hershey-fonts-data. The Hershey Fonts were originally created by\n"
         "// Dr. A. V. Hershey while working at the U. S. National Bureau of\n"
         "// Standards. The format of the Font data in this distribution was\n"
         "// originally created by James Hurt, Cognition, Inc., 900 Technology\n"
         "// Park Drive, Billerica, MA 01821 (mit-eddie!ci-dandelion!hurt).\n"
         "#include \"pc/graph/stroked_font.h\"\n\nnamespace pc::graph::detail {\n";
  for (const FontRecipe& recipe : fonts) {
    std::vector<std::string> records;
    if (!read_records(fonts_dir + "/" + recipe.file, records) || int(records.size()) < LastCode - FirstCode + 1) {
      std::fprintf(stderr, "hersheyconv: cannot read %s\n", recipe.file.c_str());
      return 1;
    }
    std::vector<Glyph> glyphs;
    for (int c = FirstCode; c <= LastCode; ++c) {
      Glyph glyph = convert(records[size_t(c - FirstCode)], recipe);
      auto w = recipe.widths.find(c);
      if (w != recipe.widths.end()) glyph.width = w->second;
      auto shift = recipe.shifts.find(c);
      if (shift != recipe.shifts.end())
        for (Point& p : glyph.points) p.x += shift->second;
      glyphs.push_back(glyph);
    }
    out << "\nnamespace {\nconst StrokePoint " << recipe.symbol << "Points[] = {\n";
    std::vector<int> starts;
    int index = 0;
    for (const Glyph& glyph : glyphs) {
      starts.push_back(index);
      out << " ";
      for (const Point& p : glyph.points) {
        out << " {" << p.x << ", " << p.y << ", " << (p.draw ? 1 : 0) << "},";
        ++index;
      }
      out << "\n";
    }
    starts.push_back(index);
    out << "  {0, 0, 0}};\nconst uint16_t " << recipe.symbol << "Starts[] = {";
    for (size_t i = 0; i < starts.size(); ++i) out << (i % 16 == 0 ? "\n   " : "") << " " << starts[i] << ",";
    out << "};\nconst uint8_t " << recipe.symbol << "Widths[] = {";
    for (size_t i = 0; i < glyphs.size(); ++i) out << (i % 16 == 0 ? "\n   " : "") << " " << glyphs[i].width << ",";
    out << "};\n}  // namespace\n\nconst StrokedFontData " << recipe.symbol << " = {" << recipe.cap << ", "
        << recipe.descender << ", " << recipe.divisor << ", " << FirstCode << ", " << LastCode << ", "
        << recipe.symbol << "Points, " << recipe.symbol << "Starts, " << recipe.symbol << "Widths};\n";
  }
  out << "\n}  // namespace pc::graph::detail\n";
  std::ofstream file(output);
  file << out.str();
  return file ? 0 : 1;
}
