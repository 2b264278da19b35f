// The BIN picture: loading, then the text view or the miniature, then the
// way out.
#include "ansi/view_bin.h"

#include <memory>
#include <new>

#include "ansi/bin_picture.h"
#include "ansi/bin_text_view.h"
#include "ansi/dos_file_bytes.h"
#include "ansi/key_state_table.h"
#include "ansi/mini_cells.h"
#include "ansi/thumbnail_view.h"
#include "pc/console.h"
#include "pc/dos.h"
#include "pc/video_bios.h"
#include "shell/config.h"
#include "shell/screenfx.h"
#include "textui/message_box.h"

namespace {

// A file that cannot be opened (or a folder) leaves the picture empty.
void load_file(std::string_view file_name, uint16_t width, BinPicture& picture) {
  uint16_t handle = 0;
  if (pc::DosOpenFile(file_name, pc::DosAccess::Read, handle) != pc::DosOk) {
    // An empty source still goes through the loader, because that is what clears the buffer and
    // sets the columns; new leaves the bytes uninitialised.
    MemoryBytes nothing(nullptr, 0);
    LoadBinPicture(nothing, width, picture);
    return;
  }
  DosFileBytes bytes(handle);
  LoadBinPicture(bytes, width, picture);
  pc::DosCloseFile(handle);
}

void show_miniature(const BinPicture& picture, int16_t display_mode, int palette_theme) {
  pc::SetVideoMode(ThumbnailGeometryFor(display_mode).video_mode);
  ApplyPaletteTheme(palette_theme);
  // Rows are placed 4 apart, so row 10 goes in at 40. An incomplete last row is not counted in
  // rows and is not drawn.
  for (int r = 0; r < picture.rows; ++r) {
    DrawMiniCells(1, 4 * r, picture.bytes[r], picture.columns, BlankCells::Skip);
  }
  // An extended key arrives as 0 followed by a second code, which is read too so that it is not
  // left for the next reader.
  if (pc::ReadKey() == 0) pc::ReadKey();
  pc::SetConsoleTextMode(3);
}

void show_text(const BinPicture& picture, int16_t display_mode, uint8_t colour_mode, int palette_theme) {
  SelectFont(1);  // 80x25 text, the standard font
  // The 8x8 font doubles the screen to 50 lines, but the view still fills only the top 25.
  if (display_mode == DisplayText50) pc::LoadRomFont8x8(0);
  pc::SetWindow(1, 1, 80, 25);
  SetCursorVisible(false);
  ApplyPaletteTheme(palette_theme);
  // With blinking off, the top attribute bit selects a bright background instead.
  pc::SetBlinkEnabled(colour_mode != ColourIce);
  BinTextView view(picture);
  view.DrawFirstScreen();
  // The handler is in place only while the key loop runs, and the previous one is handed back
  // afterwards.
  const pc::InterruptHandler previous = InstallKeyStateHandler();
  view.RunKeyLoop();
  RemoveKeyStateHandler(previous);
  if (display_mode == DisplayText50) pc::SetConsoleTextMode(3);
}

}  // namespace

void ViewBin(std::string_view file_name, uint16_t width, uint8_t colour_mode, const ConfigData& settings) {
  SetCursorVisible(false);
  pc::SetTextBackground(0);
  pc::ClearScreen();
  // If the allocation fails, nothing is shown and control goes straight to restoring the cursor
  // and palette.
  std::unique_ptr<BinPicture> picture(new (std::nothrow) BinPicture);
  if (picture) {
    load_file(file_name, width, *picture);
    const int16_t display_mode = settings.DisplayMode;
    if (display_mode == DisplayVga350 || display_mode == DisplayVga480) {
      show_miniature(*picture, display_mode, settings.Palette);
    } else {
      show_text(*picture, display_mode, colour_mode, settings.Palette);
    }
  }
  picture.reset();
  SetCursorVisible(true);
  ApplyPaletteTheme(0);
}
