/*
 * Shows two text screens that lie one below the other in text memory, and scrolls from the first
 * to the second. The first is drawn mostly through the console, the second entirely by writing
 * cells into memory. Both are complete before the first key wait, so the scroll merely moves the
 * start of the display. While waiting, the first screen types a script into a small console window
 * and the second cycles six DAC colours. The console's window and text attribute are shared state:
 * coordinates passed to put count from the window's corner, so the full-screen window must be in
 * force.
 */
#include "pc/demo/text_scene.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "pc/clock.h"
#include "pc/console.h"
#include "pc/demo/vga_registers.h"
#include "pc/key_codes.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"

namespace vpcdemo {
namespace {

// CP437 line and block characters.
namespace glyph {
constexpr char DoubleTopLeft = '\xC9', DoubleTopRight = '\xBB', DoubleBottomLeft = '\xC8',
               DoubleBottomRight = '\xBC', DoubleHorizontal = '\xCD', DoubleVertical = '\xBA';
constexpr char TopLeft = '\xDA', TopRight = '\xBF', BottomLeft = '\xC0', BottomRight = '\xD9',
               Horizontal = '\xC4', Vertical = '\xB3';
constexpr char Light = '\xB0', Medium = '\xB1', Dark = '\xB2', Full = '\xDB';
constexpr char Square = '\xFE', MiddleDot = '\xFA', BulletDot = '\xF9';
}  // namespace glyph

constexpr int Columns = 80;
constexpr int Rows = 25;
constexpr int SecondScreenRow = 26;  // where the logo screen starts in text memory

// Waiting for the end first makes a call that begins inside a retrace wait for the next one, so a
// loop runs at most once a frame.
void frame_wait() {
  pc::WaitRetraceEnd();
  pc::WaitRetraceStart();
}

void put(int column, int row, std::string_view text, uint8_t attribute) {
  pc::SetTextAttr(attribute);
  pc::GotoXY(column, row);
  pc::ConsoleWrite(text);
}

// Characters the console takes as controls (BEL, BS, LF, CR) have glyphs
// too; they go straight into text memory.
void poke_cell(int column, int row, char character, uint8_t attribute) {
  // Two bytes a cell, character then attribute, with 1-based positions that ignore the console
  // window. Rows past 25 are valid: column 1 of row 26 is offset 4000, where the logo screen
  // begins.
  const uint32_t offset = static_cast<uint32_t>(((row - 1) * Columns + column - 1) * 2);
  pc::PokeText(offset, static_cast<uint8_t>(character));
  pc::PokeText(offset + 1, attribute);
}

void poke_text(int column, int row, std::string_view text, uint8_t attribute) {
  for (char character : text) poke_cell(column++, row, character, attribute);
}

std::string repeat(char character, int count) {
  // A negative count gives an empty string; without the clamp the cast would ask for a huge one.
  return std::string(static_cast<size_t>(std::max(0, count)), character);
}

void double_box(int left, int top, int right, int bottom, std::string_view title,
                uint8_t attribute) {
  const int width = right - left - 1;
  std::string top_line;
  top_line += glyph::DoubleTopLeft;
  top_line += repeat(glyph::DoubleHorizontal, width);
  top_line += glyph::DoubleTopRight;
  put(left, top, top_line, attribute);
  for (int row = top + 1; row < bottom; ++row) {
    put(left, row, std::string(1, glyph::DoubleVertical), attribute);
    put(right, row, std::string(1, glyph::DoubleVertical), attribute);
  }
  std::string bottom_line;
  bottom_line += glyph::DoubleBottomLeft;
  bottom_line += repeat(glyph::DoubleHorizontal, width);
  bottom_line += glyph::DoubleBottomRight;
  put(left, bottom, bottom_line, attribute);
  // The title overwrites part of the finished top border, with a blank on each side. It keeps the
  // box's background and turns bright white, so 03h becomes 0Fh.
  if (!title.empty()) {
    put(left + 2, top, " ", attribute);
    put(left + 3, top, title, static_cast<uint8_t>((attribute & 0xF0) | 0x0F));
    put(left + 3 + static_cast<int>(title.size()), top, " ", attribute);
  }
}

void single_box(int left, int top, int right, int bottom, std::string_view title,
                uint8_t attribute) {
  const int width = right - left - 1;
  put(left, top, std::string(1, glyph::TopLeft) + repeat(glyph::Horizontal, width) + glyph::TopRight,
      attribute);
  for (int row = top + 1; row < bottom; ++row) {
    put(left, row, std::string(1, glyph::Vertical), attribute);
    put(right, row, std::string(1, glyph::Vertical), attribute);
  }
  put(left, bottom,
      std::string(1, glyph::BottomLeft) + repeat(glyph::Horizontal, width) + glyph::BottomRight,
      attribute);
  if (!title.empty()) put(left + 2, top, std::string(" ") + std::string(title) + " ", 0x0E);
}

// A bar across the screen: texts between ~ marks are key names. It goes
// straight into text memory: through the console, its last cell would wrap
// the cursor and scroll the screen.
void key_bar(int row, std::string_view text) {
  std::string line = " ";
  // Holds one attribute for each character of `line`; the two must grow together, and the ~ marks
  // enter neither. In "~Esc~ quit" the letters Esc get 74h and the rest 70h.
  std::string attributes = "\x70";
  bool key = false;
  for (char character : text) {
    if (character == '~') {
      key = !key;
      continue;
    }
    line += character;
    attributes += key ? '\x74' : '\x70';
  }
  // Cuts or pads both strings to exactly 80, so the loop below can index them without a check.
  line.resize(Columns, ' ');
  attributes.resize(Columns, '\x70');
  for (int column = 1; column <= Columns; ++column) {
    poke_cell(column, row, line[column - 1], static_cast<uint8_t>(attributes[column - 1]));
  }
}

void draw_title_bar() {
  pc::SetTextAttr(0x1F);
  pc::GotoXY(1, 1);
  // Clearing fills the row with the current attribute, which paints the whole bar blue before the
  // texts go on it.
  pc::ClearToEndOfLine();
  put(3, 1, std::string(1, glyph::Square), 0x1E);
  put(5, 1, "VIRTUAL PC", 0x1F);
  put(16, 1, std::string(1, glyph::MiddleDot) + " a VGA, its BIOS and a keyboard, in C++20", 0x17);
  put(66, 1, "mode 03h", 0x1B);
}

void draw_colour_chart() {
  double_box(2, 2, 79, 12, "16 colours on 8 backgrounds", 0x03);
  static constexpr char Hex[] = "0123456789ABCDEF";
  put(4, 3, "fg", 0x08);
  for (int colour = 0; colour < 16; ++colour) {
    // Colour 0 would be black on black here, so its heading is shown in dark grey.
    put(12 + colour * 4, 3, std::string(" ") + Hex[colour] + " ", colour == 0 ? 0x08 : colour);
  }
  // Eight backgrounds, as bit 7 of the attribute is not part of the plain background colour.
  // Background 1 with colour 14 is attribute 1Eh, at column 67 of row 5.
  for (int background = 0; background < 8; ++background) {
    const int row = 4 + background;
    put(4, row, std::string("bg ") + Hex[background], 0x07);
    put(9, row, std::string(1, glyph::Vertical), 0x08);
    for (int colour = 0; colour < 16; ++colour) {
      put(11 + colour * 4, row, " Aa ", static_cast<uint8_t>(background << 4 | colour));
    }
    put(76, row, std::string(1, glyph::Vertical), 0x08);
  }
}

void draw_box_panel() {
  single_box(2, 13, 27, 23, "Lines and shades", 0x0B);
  put(4, 15, "\xDA\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xBF", 0x0F);
  // Codes 01h to 06h, 0Eh and 0Fh can go through the console because it does not take them as
  // controls, unlike 07h, 08h, 0Ah and 0Dh.
  put(4, 16, "\xB3 \x01  \xB3 \x02  \xB3", 0x0F);
  put(4, 17, "\xC3\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xB4", 0x0F);
  put(4, 18, "\xB3 \x03  \xB3 \x0E  \xB3", 0x0F);
  put(4, 19, "\xC0\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xD9", 0x0F);
  put(16, 15, "\xC9\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xBB", 0x0E);
  put(16, 16, "\xBA \x04  \xBA \x05  \xBA", 0x0E);
  put(16, 17, "\xCC\xCD\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCD\xB9", 0x0E);
  put(16, 18, "\xBA \x06  \xBA \x0F  \xBA", 0x0E);
  put(16, 19, "\xC8\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCD\xBC", 0x0E);
  // Black to dark to bright through the shade characters.
  const std::string ramp = std::string(3, glyph::Light) + std::string(3, glyph::Medium) +
                           std::string(3, glyph::Dark) + std::string(2, glyph::Full);
  const uint8_t colours[3] = {1, 4, 2};
  for (int i = 0; i < 3; ++i) {
    put(4, 20 + i, ramp, colours[i]);
    // The second ramp goes on where the first ends: the colour is now the background and its
    // bright form the foreground, 19h for blue.
    put(15, 20 + i, ramp, static_cast<uint8_t>(colours[i] << 4 | (colours[i] + 8)));
  }
}

// The characters `first` to `last` in a row from (column, row).
void put_codes(int column, int row, int first, int last, uint8_t attribute) {
  std::string codes;
  for (int code = first; code <= last; ++code) codes += static_cast<char>(code);
  put(column, row, codes, attribute);
}

void draw_glyph_panel() {
  single_box(28, 13, 49, 23, "Code page 437", 0x0B);
  // The 32 control-code glyphs, then a slice of the rest.
  for (int code = 0; code < 32; ++code) {
    const int column = 30 + (code % 16);
    const int row = 15 + code / 16;
    // Code 0 has a blank glyph, so 7Fh stands in its place. The attributes run through 09h..0Fh.
    poke_cell(column, row, static_cast<char>(code == 0 ? 0x7F : code), static_cast<uint8_t>(0x09 + code % 7));
  }
  put_codes(30, 18, 0xE0, 0xEF, 0x0F);  // Greek
  put_codes(30, 19, 0xF0, 0xFD, 0x07);  // maths
  put_codes(30, 21, 0x80, 0x8F, 0x0E);  // accented letters
  put_codes(30, 22, 0x90, 0x9F, 0x06);
}

struct TerminalLine {
  uint8_t attribute;
  // Must not be empty: step() writes a character before it looks for the end of the string.
  const char* text;
};

// What the console window types, over and over.
constexpr TerminalLine TerminalScript[] = {
    {0x07, "C:\\>ver\r\n"},
    {0x0F, "Virtual PC BIOS, VGA 256 KB\r\n"},
    {0x07, "C:\\>mode\r\n"},
    {0x0B, "80x25 colour, 9-dot, 70 Hz\r\n"},
    {0x07, "C:\\>type window.txt\r\n"},
    {0x0A, "This is a console window: text wraps at its right edge and the window "
           "scrolls by itself, leaving the rest of the screen alone.\r\n"},
    {0x07, "C:\\>time\r\n"},
    {0x0E, "Ticks: 18.2 a second\r\n"},
    {0x07, "C:\\>echo \x03 \x04 \x05 \x06\r\n"},
    {0x0C, "\x03 \x04 \x05 \x06\r\n"},
};

// Types the terminal script into the console window one character per
// couple of frames; each call is one step.
class TerminalPanel {
 public:
  // The inside of the window, 28 columns by 9 rows; the frame lies one cell further out on each
  // side.
  static constexpr int Left = 51, Top = 14, Right = 78, Bottom = 22;

  void draw_frame() {
    single_box(Left - 1, Top - 1, Right + 1, Bottom + 1, "Console window", 0x0B);
    pc::SetWindow(Left, Top, Right, Bottom);
    pc::SetTextAttr(0x07);
    pc::ClearScreen();
    // Back to the full screen, so that later positions count from the screen's corner again.
    pc::SetWindow(1, 1, Columns, Rows);
  }

  // Every second call types one character, about 35 a second at 70 frames. The call leaves the
  // small window and the line's attribute set, so the caller has to restore the window before
  // using screen coordinates.
  void step() {
    if (++tick_ % 2 != 0) return;
    const TerminalLine& line = TerminalScript[line_];
    pc::SetWindow(Left, Top, Right, Bottom);
    // The cursor is kept in x_ and y_, relative to the window, and read back after each character
    // because the console may have wrapped or scrolled.
    pc::GotoXY(x_, y_);
    pc::SetTextAttr(line.attribute);
    pc::ConsoleWriteChar(line.text[position_]);
    x_ = pc::WhereX();
    y_ = pc::WhereY();
    if (line.text[++position_] == '\0') {
      position_ = 0;
      // After the last line the script starts again. Each line brings its own CR and LF, so
      // nothing has to be added between them.
      line_ = (line_ + 1) % std::size(TerminalScript);
    }
  }

 private:
  size_t line_ = 0;
  size_t position_ = 0;
  int x_ = 1, y_ = 1;
  unsigned tick_ = 0;
};

void draw_first_screen(TerminalPanel& terminal) {
  // The mode comes first: the cell offsets and layouts that follow assume 80 columns.
  pc::SetConsoleTextMode(3);
  pc::SetTextAttr(0x07);
  pc::ClearScreen();
  draw_title_bar();
  draw_colour_chart();
  draw_box_panel();
  draw_glyph_panel();
  terminal.draw_frame();
  key_bar(Rows, "~Any key~ scroll down  \xFA  ~Esc~ quit  \xFA  smooth scrolling by the CRT controller");
}

// ---- The logo screen, rows 26..50 of text memory --------------------------

constexpr std::array<const char*, 7> LetterV = {"X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."};
constexpr std::array<const char*, 7> LetterP = {"XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."};
constexpr std::array<const char*, 7> LetterC = {".XXX.", "X...X", "X....", "X....", "X....", "X...X", ".XXX."};

constexpr uint8_t FirstCycleColour = 9;  // colours 9..14 carry the rainbow
constexpr int CycleColours = 6;

void draw_logo_screen() {
  const int top = SecondScreenRow;
  // The rows below the first screen are blanked by hand, because the console's clear works on its
  // window alone.
  for (int row = top; row < top + Rows; ++row) poke_text(1, row, repeat(' ', Columns), 0x07);
  // A quiet starfield.
  uint32_t seed = 0x2545F491;
  for (int i = 0; i < 90; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const int column = 1 + static_cast<int>((seed >> 8) % Columns);
    // The modulus of 24 keeps stars out of row 50, which belongs to the key bar. The logo and the
    // texts are written later and cover the stars they meet.
    const int row = top + static_cast<int>((seed >> 16) % (Rows - 1));
    const char stars[] = {glyph::MiddleDot, glyph::MiddleDot, glyph::BulletDot, '+', '*'};
    const uint8_t shades[] = {0x08, 0x08, 0x07, 0x08, 0x0F};
    const int kind = static_cast<int>((seed >> 24) % 5);
    poke_cell(column, row, stars[kind], shades[kind]);
  }
  // "VPC" with pixels of two cells, a shadow below and to the right.
  const std::array<const char*, 7>* letters[] = {&LetterV, &LetterP, &LetterC};
  constexpr int LogoLeft = 23;
  constexpr int LogoTop = 4;
  // The whole shadow goes down before the letters. In a single pass, the shadow of one pixel would
  // cover parts of letter pixels already drawn.
  for (int pass = 0; pass < 2; ++pass) {
    for (int letter = 0; letter < 3; ++letter) {
      for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 5; ++x) {
          if ((*letters[letter])[y][x] != 'X') continue;
          // A pixel is two cells wide and letters start 12 columns apart, so the logo spans
          // columns 23 to 56 without its shadow.
          const int column = LogoLeft + letter * 12 + x * 2;
          const int row = top + LogoTop + y;
          if (pass == 0) {
            poke_text(column + 1, row + 1, repeat(glyph::Medium, 2), 0x08);
          } else {
            // The colour follows the diagonal x + y: x = 1, y = 2 gives 9 + 3 = 12. As letter * 6
            // is a multiple of CycleColours, each letter has the same pattern.
            const uint8_t colour =
                static_cast<uint8_t>(FirstCycleColour + (letter * 6 + x + y) % CycleColours);
            poke_text(column, row, repeat(glyph::Full, 2), colour);
          }
        }
      }
    }
  }
  // `row` counts from 1 within the logo screen, so 14 means row 39 of text memory. A text of 19
  // characters starts at column 31.
  auto centred = [&](int row, std::string_view text, uint8_t attribute) {
    poke_text(1 + (Columns - static_cast<int>(text.size())) / 2, top + row - 1, text, attribute);
  };
  centred(14, "V I R T U A L   P C", 0x0F);
  centred(16, "VGA registers and planes \xFA BIOS video and keyboard \xFA IRQ 1 \xFA timer \xFA speaker", 0x07);
  centred(18, "The scroll you just saw moved the CRTC start address a row at a time", 0x08);
  centred(19, "and the preset row scan a scan line at a time, in the vertical retrace.", 0x08);
  centred(20, "The logo's rainbow is six DAC entries, rewritten every frame.", 0x08);
  key_bar(top + Rows - 1, "~Any key~ 640x480 planar graphics  \xFA  ~Esc~ quit");
}

// Fully saturated hue (0..1) as 6-bit DAC levels.
Rgb hue_colour(double hue) {
  // Taking off the floor lets the hue grow without limit and still wrap. Hue 0.25 gives h = 1.5,
  // so sector 1 with f = 0.5, and the result is {32, 63, 0}.
  const double h = (hue - std::floor(hue)) * 6.0;
  // The remainder catches an h that rounding has brought up to exactly 6.
  const int sector = static_cast<int>(h) % 6;
  const double f = h - std::floor(h);
  const auto level = [](double v) { return static_cast<uint8_t>(std::lround(v * 63.0)); };
  const uint8_t up = level(f);
  const uint8_t down = level(1.0 - f);
  switch (sector) {
    case 0: return {63, up, 0};
    case 1: return {down, 63, 0};
    case 2: return {0, 63, up};
    case 3: return {0, down, 63};
    case 4: return {up, 0, 63};
    default: return {63, 0, down};
  }
}

// Colours 8..15 of the default palette registers point at DAC 38h..3Fh.
void cycle_rainbow(uint64_t frame) {
  for (int i = 0; i < CycleColours; ++i) {
    // The six colours sit a sixth of the circle apart and go round once in 140 frames. They are
    // DAC entries 39h to 3Eh.
    const double hue = static_cast<double>(frame) / 140.0 + static_cast<double>(i) / CycleColours;
    SetDacColour(static_cast<uint8_t>(0x38 + FirstCycleColour - 8 + i), hue_colour(hue));
  }
}

void smooth_scroll(int from_line, int to_line) {
  constexpr int Frames = 84;  // 1.2 s at 70 Hz
  for (int frame = 1; frame <= Frames; ++frame) {
    // The cosine eases the movement in and out: frame 42 is exactly halfway, and frame 84 gives t
    // = 1, so the last position is `to_line` itself. The loop has no wait of its own and takes its
    // pace from ShowFromScanLine.
    const double t = (1.0 - std::cos(std::numbers::pi * frame / Frames)) / 2.0;
    ShowFromScanLine(from_line + static_cast<int>(std::lround((to_line - from_line) * t)));
  }
}

}  // namespace

bool ReadKeyIsEscape() {
  const char key = pc::ReadKey();
  // An extended key arrives as two reads. The second is taken here too, or the next wait would see
  // it as a fresh key press.
  if (key == pc::KeyExtended) {
    pc::ReadKey();
    return false;
  }
  return key == pc::KeyEscape;
}

Next RunTextScene() {
  TerminalPanel terminal;
  draw_first_screen(terminal);
  // The logo is drawn after the first screen because that one sets the video mode, and it stays
  // out of sight until the scroll.
  draw_logo_screen();
  while (!pc::KeyPressed()) {
    terminal.step();
    frame_wait();
  }
  // Undoes the small window that the last step() may have left.
  pc::SetWindow(1, 1, Columns, Rows);
  if (ReadKeyIsEscape()) return Next::Quit;

  smooth_scroll(0, (SecondScreenRow - 1) * 16);
  uint64_t frame = 0;
  while (!pc::KeyPressed()) {
    cycle_rainbow(frame++);
    frame_wait();
  }
  return ReadKeyIsEscape() ? Next::Quit : Next::Continue;
}

}  // namespace vpcdemo
