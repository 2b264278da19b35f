// The text viewer: start, the ANSiMation way, the scrollback way, the end.
#include "ansi/view_ansi_text.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

#include "ansi/ansi_devices.h"
#include "ansi/picture_loading.h"
#include "ansi/scrollback_view.h"
#include "ansi/view_ansi_thumbnail.h"
#include "ansi/text_file_reader.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "pc/dos.h"
#include "pc/key_codes.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"
#include "shell/config.h"
#include "shell/screenfx.h"
#include "textui/message_box.h"

namespace {

constexpr uint8_t LightGrey = 7;
constexpr uint8_t White = 15;
constexpr uint8_t Blue = 1;
constexpr uint8_t Black = 0;

bool is_vga_mode(int16_t display_mode) { return display_mode == DisplayVga350 || display_mode == DisplayVga480; }

// 80x25 with the standard font (text mode 3 again), then 80x50 with the
// 8x8 font when asked; the console's window follows the screen.
void select_text_screen(int rows) {
  SelectFont(1);
  if (rows == 50) {
    pc::LoadRomFont8x8(0);
    pc::SetWindow(1, 1, 80, 50);
  }
}

// One key, both codes of an extended key.
void read_one_key() {
  // An extended key's second code, left in the queue, would answer the next ReadKey as a key of
  // its own.
  if (pc::ReadKey() == pc::KeyExtended) pc::ReadKey();
}

// In 25-line mode the screen stays as drawn; the other modes have to go back to mode 3 first. The
// theme follows the mode set, so that the set can't undo it.
void finish(int16_t display_mode) {
  if (display_mode != 25) {
    pc::SetConsoleTextMode(3);
    pc::ClearScreen();
    SetCursorVisible(false);  // the mode set brought the cursor back
  }
  ApplyPaletteTheme(0);
}

// Each round draws one piece of at most 255 bytes, waits, then looks for the line end and a key. A
// 300-byte line takes two rounds and gets its CR LF only after the second. The caller closes the
// file.
void play_animation(TextFileReader& reader, int rows, uint8_t colour_mode, uint8_t delay) {
  select_text_screen(rows);
  // Has to follow select_text_screen, because setting mode 3 turns blinking back on.
  pc::SetBlinkEnabled(colour_mode != ColourIce);
  SetCursorVisible(false);
  ScreenAnsiDevice& screen = GetScreenAnsiDevice();
  screen.Write("\x1b[2J");
  // A delay of 10 holds each piece for 20 ms, plus the wait for the retrace.
  const uint32_t wait_ms = static_cast<uint32_t>(delay) * 2;
  uint8_t piece[MaxLinePiece];
  while (!reader.AtEnd()) {
    const size_t n = reader.ReadPiece(piece);
    screen.Write(piece, n);
    pc::Delay(wait_ms);
    pc::WaitNextRetraceStart();
    if (reader.AtLineEnd()) {
      reader.SkipLineEnd();
      screen.Write("\r\n");
      if (reader.AtEnd() || pc::KeyPressed()) break;
    } else if (pc::KeyPressed()) {
      break;  // a line without end: the key stops it inside
    }
  }
  pc::GotoXY(1, rows);
  pc::SetTextBackground(Black);
  // The line end on the bottom row scrolls the screen up by one and frees that row for the status
  // line.
  pc::ConsoleWriteLine("");
  pc::SetTextColour(White);
  pc::SetTextBackground(Blue);
  pc::ClearToEndOfLine();
  pc::GotoXY(1, rows);
  pc::ConsoleWrite(" Scrollback is OFF - Any key to exit.");
  while (pc::KeyPressed()) pc::ReadKey();
  // The queue was emptied just before, so the key that stopped the playing doesn't also close the
  // picture.
  read_one_key();
}

// Loads the whole picture, then browses it. The handle is closed here on both paths, so the caller
// must not close it again, but it still has to call finish.
void show_scrollback(uint16_t handle, TextFileReader& reader, int rows, const ConfigData& settings) {
  const uint8_t colour_mode = settings.ColourMode;
  std::unique_ptr<ScrollbackBuffer> buffer(new (std::nothrow) ScrollbackBuffer);
  if (!buffer) {
    pc::DosCloseFile(handle);
    ShowScrollbackMemoryMessage();
    return;
  }
  BufferAnsiDevice& device = GetBufferAnsiDevice();
  device.buffer = buffer.get();
  // The allocation leaves the cells unset, so the erase command fills them before loading; the
  // device must have its buffer pointer by then.
  device.Write("\x1b[2J");
  const bool io_error = LoadPictureWithSpinner(reader, device, KeyStopsLoading::Yes);
  pc::DosCloseFile(handle);
  // The shared device outlives the buffer and must not keep a pointer to it; its row is still read
  // below.
  device.buffer = nullptr;

  pc::ClearScreen();
  select_text_screen(rows);
  ApplyPaletteTheme(settings.Palette);
  SetCursorVisible(false);
  // The device's row after loading serves as the line count, held to the 1..409 that
  // ScrollbackView expects.
  const int lines = std::clamp<int>(device.row, 1, ScrollbackRows);
  pc::SetBlinkEnabled(colour_mode != ColourIce);
  pc::SetTextAttr(7);
  pc::GotoXY(1, 1);

  ScrollbackView view(*buffer, lines, rows);
  view.ScrollIn(settings.Delay, settings.ReadMode != 0);
  view.RunKeyLoop(io_error);
}

}  // namespace

// With scrollback on and enough memory, VGA modes get the miniature and text modes the scrollback;
// playing straight to the screen needs a text mode and scrollback off. Once the file is open, each
// path closes this handle exactly once, here or in show_scrollback.
void ViewAnsiText(const ViewRequest& request) {
  const std::string_view file_name = request.FileName;
  const ConfigData& settings = request.Settings;
  // ANSiMations always play straight onto the screen.
  const bool no_scrollback = request.Info.FileType == CharacterAnsimation || settings.ScrollbackOff != 0;
  int16_t display_mode = settings.DisplayMode;
  const uint8_t colour_mode = settings.ColourMode;
  // Only the low byte counts: 336 (150h) gives 80.
  const uint8_t line_width = static_cast<uint8_t>(request.Info.TInfo1 & 0xFF);
  BufferAnsiDevice& device = GetBufferAnsiDevice();
  // A record width of 0 (TInfo1 0 or 256) would start a new row with every
  // character; such a record counts as 80 wide, like a file without one.
  device.Prepare(nullptr, line_width == 0 ? 80 : line_width, colour_mode == ColourAscii);
  pc::SetTextColour(LightGrey);
  pc::SetTextBackground(Black);
  uint16_t handle = 0;
  if (pc::DosOpenFile(file_name, pc::DosAccess::Read, handle) != pc::DosOk) {
    pc::ConsoleWriteLine(std::string(file_name) + " doesn't exists!");
    return;
  }
  if (display_mode == 0) display_mode = 25;
  const uint32_t free_memory = pc::DosGetFreeMemory();
  const bool enough_memory = free_memory >= ScrollbackMemoryNeeded;

  if (!no_scrollback && enough_memory) {
    if (is_vga_mode(display_mode)) {
      // ViewAnsiThumbnail opens the file again by name, so this handle is given up first.
      pc::DosCloseFile(handle);
      ViewAnsiThumbnail(file_name, display_mode, settings.ReadMode != 0, settings.Palette);
      finish(display_mode);
      return;
    }
    TextFileReader reader(handle);
    show_scrollback(handle, reader, display_mode == 50 ? 50 : 25, settings);
    finish(display_mode);
    return;
  }
  if (is_vga_mode(display_mode)) {
    pc::DosCloseFile(handle);
    MessageBox("Cannot display animations", "in VGA Mode.", 0, true);
    ApplyPaletteTheme(0);
    return;
  }
  // Scrollback is still wanted here, so the first test can only have failed on free memory.
  if (!no_scrollback) {
    pc::DosCloseFile(handle);
    MessageBox("Not enough memory (needed=64000, now=" + std::to_string(free_memory) + ")",
               "for scrollback.", 0, true);
    ApplyPaletteTheme(0);
    return;
  }
  TextFileReader reader(handle);
  play_animation(reader, display_mode == 50 ? 50 : 25, colour_mode, settings.Delay);
  pc::DosCloseFile(handle);
  finish(display_mode);
}
