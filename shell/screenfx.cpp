// Palettes, fonts, the wide text mode, page save and restore, and the
// scan-line glides (see screenfx.h).
#include "shell/screenfx.h"

#include <cstring>

#include "data/ormu/ormu_data.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "pc/keyboard.h"
#include "pc/ports.h"
#include "pc/vga_ports.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"

namespace {

// Drives the text screen through VGA ports, BIOS calls and direct writes to the text buffer. Both
// scrolls first place their pictures in the buffer, then let GlideScroll call ScrollToScanLine
// frame by frame, with a hook that swaps font and palette midway. The hooks take no arguments, so
// they work on the hardware state alone. Setting a text mode undoes palette, font and buffer
// contents, which decides the order of many calls here.
constexpr int RowBytes = 160;
constexpr int PageBytes = 4000;
constexpr int ScanLinesPerRow = 16;
// 65536 / 160 is 409.6, so 409 whole rows fit in 64 KB.
constexpr int BufferRows = 409;

// The one screen save area: rows 1-25 and the cursor.
struct SavedScreen {
  uint8_t cells[PageBytes];
  int cursor_column;
  int cursor_row;
};
// A second SaveScreen overwrites the first, so saves cannot be nested. Font, palette and video
// mode are not kept.
SavedScreen saved_screen;

void write_sequencer(uint8_t index, uint8_t value) {
  // The index port selects the register that the data port then writes, so the index has to go
  // first.
  pc::OutPort(pc::SequencerIndexPort, index);
  pc::OutPort(pc::SequencerDataPort, value);
}

void write_crtc(uint8_t index, uint8_t value) {
  pc::OutPort(pc::CrtcIndexPort, index);
  pc::OutPort(pc::CrtcDataPort, value);
}

// Image row k (1-based) to text buffer row k + 49, below the visible page.
void write_browser_image_below() {
  for (int k = 1; k <= 25; ++k)
    WriteScreenLine(static_cast<int16_t>(k + 49), BrowserImage + (k - 1) * RowBytes);
}

// End screen row k to buffer row k - 1; rows 24 and 25 of the pattern are
// blank, so the end screen's first row (row 0) is never shown.
void write_end_screen() {
  static const uint8_t blank_row[RowBytes] = {};
  for (int k = 1; k <= 25; ++k) {
    const uint8_t* row = k <= 23 ? EndScreen + (k - 1) * RowBytes : blank_row;
    WriteScreenLine(static_cast<int16_t>(k - 1), row);
  }
}

void show_browser_font_and_theme() {
  SelectFont(2);
  ApplyPaletteTheme(BrowserTheme);
}

void switch_to_end_screen() {
  // The colours go black before the mode change. SelectFont(1) sets text mode 3, which clears the
  // buffer and loads the BIOS palette, so theme and end screen have to follow it, although
  // ClosingScroll has already written the end screen once.
  BlackOutColours();
  SelectFont(1);
  ApplyPaletteTheme(0);
  write_end_screen();
}

}  // namespace

void SetColourRgb(uint8_t colour, uint8_t red, uint8_t green, uint8_t blue) {
  // A text colour is not itself a DAC index, hence the table. After one index write the DAC takes
  // three data bytes in the order red, green, blue.
  pc::OutPort(pc::DacWriteIndexPort, ColourDacIndex[colour & 0x0F]);
  pc::OutPort(pc::DacDataPort, red);
  pc::OutPort(pc::DacDataPort, green);
  pc::OutPort(pc::DacDataPort, blue);
}

void ApplyPaletteTheme(int theme) {
  if (theme < 0 || theme >= PaletteThemeCount) return;
  for (int colour = theme == 0 ? 0 : 1; colour < 16; ++colour) {
    const uint8_t* rgb = PaletteThemes[theme][colour];
    SetColourRgb(static_cast<uint8_t>(colour), rgb[0], rgb[1], rgb[2]);
  }
}

void BlackOutColours() {
  for (uint8_t colour = 1; colour < 16; ++colour) SetColourRgb(colour, 0, 0, 0);
}

void SelectFont(int which) {
  if (which == 2)
    pc::LoadUserFont(GetOrmuFont(), 16, 0, 256, 0);
  else
    pc::SetConsoleTextMode(3);
}

void SaveScreen() {
  pc::ReadTextBlock(0, saved_screen.cells, PageBytes);
  saved_screen.cursor_column = pc::WhereX();
  saved_screen.cursor_row = pc::WhereY();
}

void RestoreScreen() {
  pc::WriteTextBlock(0, saved_screen.cells, PageBytes);
  pc::GotoXY(saved_screen.cursor_column, saved_screen.cursor_row);
}

void SetupWideTextMode() {
  pc::SetCursorShape(0x08, 0x00);
  // The sequencer is held in reset while the character width and dot clock change, and released
  // only afterwards; switching the clock while it runs can disturb display memory.
  write_sequencer(pc::SequencerReset, 0x01);         // synchronous reset
  write_sequencer(pc::SequencerClockingMode, 0x03);  // 8-dot characters
  pc::OutPort(pc::MiscOutputWritePort, 0x63);        // 25 MHz dot clock, 400 lines
  write_sequencer(pc::SequencerReset, 0x03);         // run
  // The low five bits hold the scan lines a row less one, here 15.
  write_crtc(pc::CrtcMaxScanLine, 0x4F);             // 16 scan lines a row
}

void ClearTextBuffer() {
  pc::SetVideoMode(3);
  pc::FillTextBlock(0, 0, 16000);
}

void ClearPage(uint16_t offset) { pc::FillTextBlock(offset, 0, PageBytes); }

void DrawBrowserImage(uint16_t offset) { pc::WriteTextBlock(offset, BrowserImage, PageBytes); }

void ScrollToScanLine(uint16_t scan_line) {
  pc::WaitNextRetraceEnd();
  const uint16_t start = static_cast<uint16_t>((scan_line / ScanLinesPerRow) * 80);
  // Interrupts are off so that no handler can come between the two halves of the address.
  pc::DisableInterrupts();
  write_crtc(pc::CrtcStartAddressHigh, static_cast<uint8_t>(start >> 8));
  write_crtc(pc::CrtcStartAddressLow, static_cast<uint8_t>(start & 0xFF));
  pc::EnableInterrupts();
  // The VGA takes over the start address at the vertical retrace, so the fine part waits for it;
  // written earlier, it could show with the old row and make the picture jump.
  pc::WaitNextRetraceStart();
  pc::OutPort(pc::CrtcIndexPort, pc::CrtcPresetRowScan);
  const uint8_t preset = pc::InPort(pc::CrtcDataPort);
  // Only the low five bits are the row scan; the upper three are kept as read.
  pc::OutPort(pc::CrtcDataPort, static_cast<uint8_t>((preset & 0xE0) | (scan_line % ScanLinesPerRow)));
}

void SetKeyboardRepeat(uint8_t delay_code, uint8_t rate_code) { pc::SetTypematicRate(delay_code, rate_code); }

void WriteScreenLine(int16_t row, const uint8_t* row_text) {
  // write_end_screen relies on this test, as it passes row 0 for its first line.
  if (row < 1 || row > BufferRows) return;
  pc::WriteTextBlock(static_cast<uint32_t>((row - 1) * RowBytes), row_text, RowBytes);
}

void OpeningScroll() {
  write_browser_image_below();
  GlideScroll(OpeningGlide, show_browser_font_and_theme);
  ScrollToScanLine(0);
}

void ClosingScroll() {
  write_browser_image_below();
  // The display moves down to the browser's image first, so that the end screen is written to rows
  // that are not being shown.
  ScrollToScanLine(800);
  write_end_screen();
  GlideScroll(ClosingGlide, switch_to_end_screen);
  // GlideScroll returns its last position without showing it, and that need not be 0, so the
  // display is set to the top here.
  ScrollToScanLine(0);
}
