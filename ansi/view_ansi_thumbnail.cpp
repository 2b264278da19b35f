// ViewAnsiThumbnail: the adapter question, loading, the view, the way out.
#include "ansi/view_ansi_thumbnail.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "ansi/ansi_devices.h"
#include "ansi/key_state_table.h"
#include "ansi/picture_loading.h"
#include "ansi/thumbnail_view.h"
#include "pc/console.h"
#include "pc/dos.h"
#include "pc/video_bios.h"
#include "shell/config.h"
#include "shell/screenfx.h"
#include "textui/message_box.h"

namespace {

// A BIOS without this service leaves the request's 10h in BL, which is outside 0..3.
bool vga_answers() {
  const pc::EgaInformation info = pc::GetEgaInformation();
  return info.bh <= 1 && info.bl <= 3;
}

// "y" or "n" in either case; true for yes.
bool ask_continue_without_vga() {
  pc::ConsoleWrite("Couldn't detect VGA Card, continue anyways? [y/n]");
  for (;;) {
    const char key = pc::ReadKey();
    if (key == 'y' || key == 'Y') return true;
    if (key == 'n' || key == 'N') return false;
    if (key == 0) pc::ReadKey();  // the second code of an extended key
  }
}

}  // namespace

// Loading runs in text mode, where the spinning box can show; then come the graphics mode, the
// first screen and, last, the keyboard handler. The early returns all lie before the mode set, so
// they have neither a mode nor a handler to undo.
void ViewAnsiThumbnail(std::string_view file_name, int16_t display_mode, bool read_mode, int palette_theme) {
  if (!vga_answers() && !ask_continue_without_vga()) return;
  uint16_t handle = 0;
  if (pc::DosOpenFile(file_name, pc::DosAccess::Read, handle) != pc::DosOk) {
    pc::ConsoleWriteLine(std::string(file_name) + " doesn't exists!");
    return;
  }
  BufferAnsiDevice& device = GetBufferAnsiDevice();
  // The width is fixed at 80 whatever the file's record says, because the view draws 80 columns a
  // row.
  device.Prepare(nullptr, 80, ConfigRecord.ColourMode == ColourAscii);
  std::unique_ptr<ScrollbackBuffer> buffer(new (std::nothrow) ScrollbackBuffer);
  if (!buffer) {
    pc::DosCloseFile(handle);
    ShowScrollbackMemoryMessage();
    return;
  }
  device.buffer = buffer.get();
  device.Write("\x1b[2J");
  TextFileReader reader(handle);
  LoadPictureWithSpinner(reader, device, KeyStopsLoading::No);
  pc::DosCloseFile(handle);
  device.buffer = nullptr;
  const int lines = std::clamp<int>(device.row, 1, ScrollbackRows);

  const ThumbnailGeometry geometry = ThumbnailGeometryFor(display_mode);
  pc::SetVideoMode(geometry.video_mode);
  ApplyPaletteTheme(palette_theme);
  std::memset(buffer->Row(ScrollbackRows), 0, ScrollbackRowBytes);
  ThumbnailView view(*buffer, lines, geometry);
  view.DrawFirstScreen();

  const pc::InterruptHandler previous = InstallKeyStateHandler();
  // A key that stops AutoScroll and is still held acts in the key loop at once; Esc ends both.
  if (!read_mode) view.AutoScroll();
  view.RunKeyLoop();

  pc::SetConsoleTextMode(3);
  ApplyPaletteTheme(0);
  // Nothing returns early after the install, so the previous handler is put back on every way out.
  RemoveKeyStateHandler(previous);
}
