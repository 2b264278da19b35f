// ViewIdf: decoding, the register set-up, the scroll-in and the keys.
#include "ansi/view_idf.h"

#include <cstring>
#include <memory>
#include <new>

#include "ansi/dos_file_bytes.h"
#include "ansi/screen_rows.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "pc/dos.h"
#include "pc/key_codes.h"
#include "pc/ports.h"
#include "pc/vga_ports.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"
#include "shell/config.h"
#include "shell/screenfx.h"
#include "textui/message_box.h"

// load_picture refills this with the ROM glyphs before each decode, so glyphs from an earlier
// picture do not show through where the new file's font is cut short.
uint8_t IdfFont[IdfFontBytes];

namespace {

constexpr int ScreenRows = 25;
constexpr int LastTopRow = IdfShownRows - ScreenRows;  // 175
constexpr int PageSteps = 25;
constexpr uint8_t SequencerMemoryMode = 0x04;
constexpr uint8_t GraphicsMiscellaneous = 0x06;
constexpr uint32_t GlyphSlotBytes = 32;
constexpr int GlyphRows = 16;

// The index and data ports are adjacent, so one word write sets both, with the index in the low
// byte and the value in the high byte. Index 04h with value 06h goes out as 0604h.
void write_sequencer(uint8_t index, uint8_t value) {
  pc::OutPortWord(pc::SequencerIndexPort, static_cast<uint16_t>(index | value << 8));
}
void write_graphics(uint8_t index, uint8_t value) {
  pc::OutPortWord(pc::GraphicsIndexPort, static_cast<uint16_t>(index | value << 8));
}

// The 16 colours into the DAC entries of the attribute colours.
void load_palette(const uint8_t palette[IdfPaletteBytes]) {
  for (int colour = 0; colour < 16; ++colour) {
    // The index is sent again for each colour because it comes from a table, and the next entry
    // need not follow on from the last.
    pc::OutPort(pc::DacWriteIndexPort, ColourDacIndex[colour]);
    for (int c = 0; c < 3; ++c) pc::OutPort(pc::DacDataPort, palette[colour * 3 + c]);
  }
}

// Plane 2 opened at A000h, the 256 glyphs copied in, text addressing back.
void load_font_into_plane_2(const uint8_t font[IdfFontBytes]) {
  // Map mask 4 sends writes to plane 2 alone, where the VGA keeps its text fonts. Memory mode 6
  // turns odd/even addressing off, so neighbouring addresses stay in that plane. Write mode 0 and
  // the full bit mask let the font bytes through unchanged.
  write_sequencer(pc::SequencerMapMask, 0x04);
  write_sequencer(SequencerMemoryMode, 0x06);
  write_graphics(pc::GraphicsEnableSetReset, 0x00);
  write_graphics(pc::GraphicsMode, 0x00);
  write_graphics(GraphicsMiscellaneous, 0x04);
  write_graphics(pc::GraphicsBitMask, 0xFF);
  for (uint32_t code = 0; code < 256; ++code) {
    for (int row = 0; row < GlyphRows; ++row) {
      // Glyph slots lie 32 bytes apart in the plane, but the font packs 16 bytes to a glyph. Row 2
      // of code 65 goes from font byte 1042 to offset 2082.
      pc::PokeGraphics(code * GlyphSlotBytes + static_cast<uint32_t>(row), font[code * GlyphRows + row]);
    }
  }
  // No text may be drawn before these four writes are done: until then the B800h window does not
  // lead to planes 0 and 1, which hold the characters and attributes.
  write_graphics(pc::GraphicsMode, 0x10);
  write_graphics(GraphicsMiscellaneous, 0x0E);
  write_sequencer(pc::SequencerMapMask, 0x03);
  write_sequencer(SequencerMemoryMode, 0x03);
}

// The canvas is indexed column first, so a row is not contiguous in it and is gathered into
// character and attribute pairs before one block write.
void copy_canvas_row(const IdfCanvas& canvas, int canvas_row, int screen_row) {
  uint8_t row[2 * IdfColumns];
  for (int x = 0; x < IdfColumns; ++x) {
    row[2 * x] = canvas.cells[x][canvas_row][0];
    row[2 * x + 1] = canvas.cells[x][canvas_row][1];
  }
  pc::WriteTextBlock(static_cast<uint32_t>(screen_row) * sizeof row, row, sizeof row);
}

// `top` must stay within 0..LastTopRow, or the 25 rows would run past the shown part of the
// canvas. Both callers stop at those limits.
void draw_screen(const IdfCanvas& canvas, int top) {
  for (int row = 0; row < ScreenRows; ++row) copy_canvas_row(canvas, top + row, row);
}

// One frame: the next retrace, whatever the display is doing now.
void wait_for_vertical_retrace() {
  pc::WaitRetraceEnd();
  pc::WaitRetraceStart();
}

void scroll_in(const IdfCanvas& canvas, uint32_t delay_ms) {
  pc::GotoXY(1, 1);
  // Each canvas row lands on the bottom screen line, and the rows before it rise as the top one is
  // deleted. After 25 passes canvas rows 0..24 are in place, the same view as draw_screen with top
  // 0.
  for (int i = 0; i < ScreenRows; ++i) {
    pc::Delay(delay_ms);
    DeleteTopRow();
    wait_for_vertical_retrace();
    copy_canvas_row(canvas, i, ScreenRows - 1);
  }
}

// Returns the top row reached, from which the key loop carries on. The key test comes after the
// step, so one row scrolls even if a key is already waiting. That key is not read here:
// run_key_loop gets it first, so Esc during the scroll leaves the viewer.
int auto_scroll(const IdfCanvas& canvas, uint32_t delay_ms) {
  int top = 0;
  do {
    pc::Delay(delay_ms);
    wait_for_vertical_retrace();
    ++top;
    draw_screen(canvas, top);
  } while (top != LastTopRow && !pc::KeyPressed());
  return top;
}

void run_key_loop(const IdfCanvas& canvas, int top, uint32_t page_wait_ms) {
  for (;;) {
    draw_screen(canvas, top);
    char key = pc::ReadKey();
    if (key == pc::KeyEscape) return;
    // An extended key arrives as two reads, the prefix and then the scan code. Both must be taken
    // here, or the scan code would pass for an ordinary key on the next round.
    if (key != pc::KeyExtended) continue;
    switch (static_cast<uint8_t>(pc::ReadKey())) {
      case pc::ScanHome: top = 0; break;
      case pc::ScanUp: if (top > 0) --top; break;
      case pc::ScanEnd: top = LastTopRow; break;
      case pc::ScanDown: if (top < LastTopRow) ++top; break;
      case pc::ScanPgUp:
        // A page is walked a row at a time so that it scrolls rather than jumps, and the limit can
        // end it early: PgUp from row 10 takes 10 steps, not 25.
        for (int i = 0; i < PageSteps && top > 0; ++i) {
          --top;
          draw_screen(canvas, top);
          pc::Delay(page_wait_ms);
        }
        break;
      case pc::ScanPgDn:
        for (int i = 0; i < PageSteps && top < LastTopRow; ++i) {
          ++top;
          draw_screen(canvas, top);
          pc::Delay(page_wait_ms);
        }
        break;
      default: break;
    }
  }
}

// A cut or unreadable file keeps the ROM glyphs where its font is missing.
void load_picture(std::string_view file_name, IdfCanvas& canvas) {
  std::memcpy(IdfFont, pc::GetRomFont8x16(), IdfFontBytes);
  uint16_t handle = 0;
  if (pc::DosOpenFile(file_name, pc::DosAccess::Read, handle) != pc::DosOk) {
    // A file that cannot be opened raises no error. The viewer shows an empty canvas in the
    // standard colours and still waits for Esc.
    canvas = IdfCanvas{};
    std::memcpy(canvas.palette, StandardTextPalette, IdfPaletteBytes);
    return;
  }
  uint32_t size = 0;
  if (pc::DosGetFileSize(handle, size) != pc::DosOk) size = 0;
  DosFileBytes bytes(handle);
  DecodeIdf(bytes, size, canvas, IdfFont);
  pc::DosCloseFile(handle);
}

}  // namespace

// A delay outside 0..9 gives no wait. Halves show the rounding: 3 gives 13.5 and so 14, while 5
// gives 22.5 and so 22.
uint32_t IdfRowDelayMs(int delay) {
  static constexpr uint8_t Table[10] = {0, 4, 9, 14, 18, 22, 27, 32, 36, 40};
  return delay >= 0 && delay <= 9 ? Table[delay] : 0;
}

void ViewIdf(const ViewRequest& request) {
  MessageBox("Loading .IDF file", "Please Wait..", 0, false);
  ViewIdf(request.FileName, request.Settings);
}

void ViewIdf(std::string_view file_name, const ConfigData& settings) {
  // When there is no memory for the canvas the picture is skipped, but the text mode below is
  // still set.
  std::unique_ptr<IdfCanvas> canvas(new (std::nothrow) IdfCanvas);
  if (canvas) {
    load_picture(file_name, *canvas);
    load_palette(canvas->palette);
    pc::ClearScreen();
    SetupWideTextMode();  // the cursor hidden, 8-dot cells, 16 scan lines
    load_font_into_plane_2(IdfFont);

    const uint32_t delay_ms = IdfRowDelayMs(settings.Delay);
    scroll_in(*canvas, delay_ms);
    int top = 0;
    if (settings.ReadMode == 0) top = auto_scroll(*canvas, delay_ms);
    // Paging waits 2 ms per row for each unit of Delay, so it runs faster than the automatic
    // scroll: at Delay 4 a full page waits 25 * 8 = 200 ms.
    run_key_loop(*canvas, top, static_cast<uint32_t>(settings.Delay) * 2);
    canvas.reset();
  }
  pc::SetVideoMode(3);
  pc::SetTextColour(15);
  pc::SetTextBackground(0);
}
