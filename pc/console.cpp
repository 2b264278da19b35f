// The console library: state, cursor handling and the control characters.
// Cells reach the screen through pc/console/screen_access.h.
//
// The cursor lives in the BIOS (page 0): every operation reads it from
// there and puts it back, so programs that mix console output with BIOS
// calls or their own cursor moves stay consistent, as they did on DOS.
#include "pc/console.h"

#include <algorithm>

#include "pc/clock.h"
#include "pc/console/console_internal.h"
#include "pc/console/screen_access.h"
#include "pc/key_codes.h"
#include "pc/keyboard.h"
#include "pc/runtime/machine_internal.h"
#include "pc/console/terminal.h"
#include "pc/speaker.h"
#include "pc/video_bios.h"

namespace pc {
namespace {

constexpr uint32_t BeepFrequencyHz = 800;
constexpr uint32_t BeepDurationMs = 100;
constexpr uint8_t BlinkBit = 0x80;

struct ConsoleState {
  bool started = false;
  console::ScreenRect window;  // 0-based screen coordinates, inclusive
  uint8_t text_attr = 0x07;
  uint8_t normal_attr = 0x07;
  console::ScreenAccess access;
  bool scan_code_pending = false;  // the second half of an extended key
  uint8_t pending_scan_code = 0;
};

ConsoleState state;

void full_screen_window() {
  state.window = {0, 0, console::screen_columns() - 1, console::screen_rows() - 1};
}

// The console starts at its first use: the attribute under the cursor then
// becomes the normal attribute, and the window is the whole screen. Snow
// checking starts on exactly when a colour adapter answers the EGA
// information request as no EGA or VGA would (a CGA, whose memory shows
// snow when written while displayed).
ConsoleState& console_state() {
  if (!state.started) {
    state = ConsoleState{};
    state.started = true;
    state.normal_attr = static_cast<uint8_t>(ReadCharAttr() >> 8);
    state.text_attr = state.normal_attr;
    state.access.check_snow = GetVideoMode() != 7 && GetEgaInformation().bh == 0xFF;
    full_screen_window();
    detail::AddShutdownHook(detail::ResetConsoleState);
  }
  return state;
}

struct Cursor {
  int row = 0;
  int column = 0;
};

Cursor read_cursor() {
  uint8_t row = 0;
  uint8_t column = 0;
  GetCursorPosition(row, column);
  return {row, column};
}

void write_cursor(Cursor cursor) {
  SetCursorPosition(static_cast<uint8_t>(cursor.row), static_cast<uint8_t>(cursor.column));
}

void beep() {
  SoundOn(BeepFrequencyHz);
  DelayMs(BeepDurationMs);
  SoundOff();
}

// One character at `cursor`: controls move it, everything else is a cell;
// past the right edge the cursor wraps, past the bottom the window scrolls.
void put_character(ConsoleState& s, Cursor& cursor, uint8_t character) {
  switch (character) {
    case 7:
      beep();
      return;
    case 8:
      if (cursor.column > s.window.left) --cursor.column;
      return;
    case 10:
      ++cursor.row;
      break;
    case 13:
      cursor.column = s.window.left;
      return;
    default:
      console::put_cell(s.access, cursor.row, cursor.column, character, s.text_attr);
      if (++cursor.column > s.window.right) {
        cursor.column = s.window.left;
        ++cursor.row;
      }
      break;
  }
  if (cursor.row > s.window.bottom) {
    console::scroll_rect_up(s.access, s.window, s.text_attr);
    cursor.row = s.window.bottom;
  }
}

console::ScreenRect rows_from_cursor(const ConsoleState& s) {
  console::ScreenRect rect = s.window;
  rect.top = std::clamp(read_cursor().row, s.window.top, s.window.bottom);
  return rect;
}

}  // namespace

namespace detail {
void ResetConsoleState() { state = ConsoleState{}; }
}  // namespace detail

uint8_t GetTextAttr() { return console_state().text_attr; }
void SetTextAttr(uint8_t attribute) { console_state().text_attr = attribute; }

// Colours 16..31 stand for blinking colours 0..15, as 128 + colour does.
void SetTextColour(uint8_t colour) {
  ConsoleState& s = console_state();
  const uint8_t blink = (colour & 0xF0) ? BlinkBit : 0;
  s.text_attr = static_cast<uint8_t>((s.text_attr & 0x70) | (colour & 0x0F) | blink);
}

void SetTextBackground(uint8_t colour) {
  ConsoleState& s = console_state();
  s.text_attr = static_cast<uint8_t>((s.text_attr & 0x8F) | ((colour & 0x07) << 4));
}

uint8_t GetNormalAttr() { return console_state().normal_attr; }
void SetNormalVideo() {
  ConsoleState& s = console_state();
  s.text_attr = s.normal_attr;
}

void SetConsoleTextMode(uint8_t mode) {
  ConsoleState& s = console_state();
  SetVideoMode(mode);
  full_screen_window();
  s.text_attr = s.normal_attr;
  ClearScreen();
}

void SetWindow(int left, int top, int right, int bottom) {
  ConsoleState& s = console_state();
  if (left < 1 || top < 1 || left > right || top > bottom ||
      right > console::screen_columns() || bottom > console::screen_rows()) {
    return;
  }
  s.window = {left - 1, top - 1, right - 1, bottom - 1};
  write_cursor({s.window.top, s.window.left});
}

void GotoXY(int column, int row) {
  ConsoleState& s = console_state();
  const int screen_column = s.window.left + column - 1;
  const int screen_row = s.window.top + row - 1;
  if (column < 1 || row < 1 || screen_column > s.window.right || screen_row > s.window.bottom) {
    return;
  }
  write_cursor({screen_row, screen_column});
}

int WhereX() { return read_cursor().column - console_state().window.left + 1; }
int WhereY() { return read_cursor().row - console_state().window.top + 1; }

void ConsoleWrite(std::string_view text) {
  ConsoleState& s = console_state();
  if (text.empty()) return;
  Cursor cursor = read_cursor();
  const Cursor start = cursor;
  for (char character : text) {
    put_character(s, cursor, static_cast<uint8_t>(character));
  }
  write_cursor(cursor);
  if (!detail::VideoModeWasSet()) {
    detail::EchoToTerminal(text, {start.row, start.column}, {cursor.row, cursor.column});
  }
}

void ConsoleWriteChar(char character) { ConsoleWrite(std::string_view(&character, 1)); }

void ConsoleWriteLine(std::string_view text) {
  ConsoleWrite(text);
  ConsoleWrite("\r\n");
}

void ClearScreen() {
  ConsoleState& s = console_state();
  console::blank_rect(s.access, s.window, s.text_attr);
  write_cursor({s.window.top, s.window.left});
}

void ClearToEndOfLine() {
  ConsoleState& s = console_state();
  const Cursor cursor = read_cursor();
  console::blank_cells(s.access, cursor.row, cursor.column, s.window.right, s.text_attr);
}

void InsertLine() {
  ConsoleState& s = console_state();
  console::scroll_rect_down(s.access, rows_from_cursor(s), s.text_attr);
}

void DeleteLine() {
  ConsoleState& s = console_state();
  console::scroll_rect_up(s.access, rows_from_cursor(s), s.text_attr);
}

char ReadKey() {
  ConsoleState& s = console_state();
  if (s.scan_code_pending) {
    s.scan_code_pending = false;
    return static_cast<char>(s.pending_scan_code);
  }
  const uint16_t key = ReadKeyStroke();
  const uint8_t character = static_cast<uint8_t>(key & 0xFF);
  if (character == KeyExtended) {
    s.scan_code_pending = true;
    s.pending_scan_code = static_cast<uint8_t>(key >> 8);
  }
  return static_cast<char>(character);
}

bool KeyPressed() {
  ConsoleState& s = console_state();
  uint16_t key = 0;
  return s.scan_code_pending || PeekKeyStroke(key);
}

// Extended keys and control characters other than Backspace and Enter are
// not part of a line and are dropped. Enter moves to the next line, as line
// input on the console always did.
std::string ReadConsoleLine(size_t max_length) {
  std::string line;
  for (;;) {
    const uint8_t key = static_cast<uint8_t>(ReadKey());
    if (key == KeyExtended) {
      ReadKey();
    } else if (key == KeyEnter) {
      ConsoleWrite("\r\n");
      return line;
    } else if (key == KeyBackspace) {
      if (!line.empty()) {
        line.pop_back();
        ConsoleWrite("\b \b");
      }
    } else if (key >= KeySpace && line.size() < max_length) {
      line.push_back(static_cast<char>(key));
      ConsoleWriteChar(static_cast<char>(key));
    }
  }
}

void Delay(uint32_t ms) { DelayMs(ms); }
void SoundOn(uint32_t frequency_hz) { SpeakerOn(frequency_hz); }
void SoundOff() { SpeakerOff(); }

void SetDirectVideo(bool on) { console_state().access.direct_video = on; }
bool GetDirectVideo() { return console_state().access.direct_video; }
void SetCheckSnow(bool on) { console_state().access.check_snow = on; }
bool GetCheckSnow() { return console_state().access.check_snow; }

int ScreenColumns() { return console::screen_columns(); }
int ScreenRows() { return console::screen_rows(); }

void PutScreenCell(int column, int row, uint8_t character, uint8_t attribute) {
  console::put_cell(console_state().access, row, column, character, attribute);
}

void BlankScreenCells(int row, int first_column, int last_column, uint8_t attribute) {
  console::blank_cells(console_state().access, row, first_column, last_column, attribute);
}

void ScrollScreenRowsUp(int top, int bottom, uint8_t attribute) {
  console::scroll_rect_up(console_state().access, {0, top, console::screen_columns() - 1, bottom}, attribute);
}

}  // namespace pc
