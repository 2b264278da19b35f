/*
 * Turns the machine's current screen into files and tells whether a given text is on it. The frame
 * goes through one reused Frame into a PNG; text mode cells go through one shared TextScreen into
 * a UTF-8 dump and a raw cell dump. The capture folder has to be set before a capture, because the
 * writers return without output while it is empty. Searching and dumping both map characters with
 * ScreenGlyph, so a search matches what the dump shows.
 */
#include "pc/run/capture.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "common/utf8.h"
#include "pc/console/terminal.h"
#include "pc/frame.h"
#include "pc/runtime/machine_internal.h"

#if __has_include("pc/frame_png.h")
#include "pc/frame_png.h"
#else
namespace pc {
bool WriteFramePng(const Frame& frame, const std::string& path);
}
#endif

namespace pc::detail {
namespace {

std::string& capture_folder() {
  static std::string folder;
  return folder;
}

std::string path_of(const std::string& name) {
  const std::string& folder = capture_folder();
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// TextScreenShows and WriteTextDump both read into this one buffer, so its contents last only
// until the next of these calls.
vga::TextScreen& screen_buffer() {
  static vga::TextScreen screen;
  return screen;
}

// The row as UTF-8, all columns.
std::string render_row(const vga::TextScreen& screen, int row) {
  std::string line;
  // A cell is two bytes, character then attribute: with 80 columns, row 2 starts at byte 320.
  const uint8_t* cells = screen.cells + 2 * screen.columns * row;
  for (int column = 0; column < screen.columns; ++column) {
    utf8::Append(line, ScreenGlyph(cells[2 * column]));
  }
  return line;
}

bool row_shows_glyphs_at(const uint8_t* cells, const std::u32string& glyphs) {
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (ScreenGlyph(cells[2 * i]) != glyphs[i]) return false;
  }
  return true;
}

bool screen_shows_glyphs(const vga::TextScreen& screen, const std::u32string& glyphs) {
  const size_t columns = static_cast<size_t>(screen.columns);
  if (glyphs.empty()) return screen.rows > 0;
  if (glyphs.size() > columns) return false;
  for (int row = 0; row < screen.rows; ++row) {
    const uint8_t* cells = screen.cells + 2 * columns * static_cast<size_t>(row);
    // Adding on the left keeps the unsigned arithmetic from wrapping. With 80 columns and 5 glyphs
    // the last start tried is column 75, so a match never runs on into the next row.
    for (size_t column = 0; column + glyphs.size() <= columns; ++column) {
      if (row_shows_glyphs_at(cells + 2 * column, glyphs)) return true;
    }
  }
  return false;
}

bool write_file(const std::string& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    std::fprintf(stderr, "vpc: cannot write %s\n", path.c_str());
    return false;
  }
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

}  // namespace

void SetCaptureFolder(const std::string& folder) { capture_folder() = folder; }
const std::string& GetCaptureFolder() { return capture_folder(); }

std::string RenderTextScreen(const vga::TextScreen& screen) {
  std::string text;
  for (int row = 0; row < screen.rows; ++row) {
    std::string line = render_row(screen, row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line;
    text += '\n';
  }
  return text;
}

bool TextScreenShows(std::string_view utf8_text) {
  vga::TextScreen& screen = screen_buffer();
  if (!vga::ReadVisibleText(screen)) return false;
  // `until` asks at every frame: compare glyphs cell by cell rather than
  // building each row's UTF-8 (a text that is no valid UTF-8 takes the
  // slow way, byte by byte).
  std::u32string glyphs;
  if (utf8::Decode(utf8_text, glyphs)) return screen_shows_glyphs(screen, glyphs);
  for (int row = 0; row < screen.rows; ++row) {
    if (render_row(screen, row).find(utf8_text) != std::string::npos) return true;
  }
  return false;
}

bool WriteShot(const std::string& name) {
  if (capture_folder().empty()) return false;
  static std::unique_ptr<Frame> frame = std::make_unique<Frame>();
  vga::ScanOutFrame(*frame, GetFrameNumber());
  std::string path = path_of(name + ".png");
  if (!WriteFramePng(*frame, path)) {
    std::fprintf(stderr, "vpc: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

bool WriteTextDump(const std::string& name) {
  if (capture_folder().empty()) return false;
  vga::TextScreen& screen = screen_buffer();
  std::string text;
  // Stays 0 when there is no text screen, so stale cells in the shared buffer are not written and
  // both files come out empty. An 80 by 25 screen gives 4000.
  size_t cell_bytes = 0;
  if (vga::ReadVisibleText(screen)) {
    text = RenderTextScreen(screen);
    cell_bytes = static_cast<size_t>(2 * screen.columns * screen.rows);
  }
  // The first result is kept in a variable so that the .cells file is still attempted when the
  // .txt file fails.
  bool ok = write_file(path_of(name + ".txt"), text.data(), text.size());
  return write_file(path_of(name + ".cells"), screen.cells, cell_bytes) && ok;
}

void WriteLastCaptures() {
  if (capture_folder().empty()) return;
  WriteShot("last");
  WriteTextDump("last");
}

}  // namespace pc::detail
