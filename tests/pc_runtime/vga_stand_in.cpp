// A stand-in for the VGA and video BIOS while the real units are not in the
// pc library yet: 80x25 text memory, the cursor, the retrace bit on the
// runtime's frame clock, and a frame that is one pixel per cell.
#include <cstdio>
#include <cstring>
#include <string>

#include "pc/display/display.h"
#include "pc/frame.h"
#include "pc/runtime/machine_internal.h"
#include "pc/vga/vga.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"

namespace {
// The full 64 KB, so an offset masked to 16 bits stays inside the array. The screen is the first
// 4000 bytes, with the character at the even offset of a cell and its attribute at the odd one.
uint8_t text_memory[0x10000];
// Counts writes, not differences: poking the value already there still adds one. Cursor moves are
// not counted.
uint64_t changes = 0;
uint8_t cursor_row = 0, cursor_column = 0;

// Blanks the visible cells and leaves the bytes from 4000 on as they were. The whole clear counts
// as one change.
void clear_text() {
  for (int i = 0; i < 80 * 25; ++i) {
    text_memory[2 * i] = ' ';
    text_memory[2 * i + 1] = 0x07;
  }
  changes++;
}
}  // namespace

namespace pc {

// The mask wraps large offsets, so 0x10000 reads byte 0.
uint8_t PeekText(uint32_t offset) { return text_memory[offset & 0xFFFF]; }
void PokeText(uint32_t offset, uint8_t value) {
  text_memory[offset & 0xFFFF] = value;
  changes++;
}

// The mode number is ignored: the screen stays 80x25 and GetBiosVideoData goes on reporting mode
// 3.
void SetVideoMode(uint8_t) {
  clear_text();
  cursor_row = cursor_column = 0;
  detail::NoteVideoModeSet();
}
void SetCursorPosition(uint8_t row, uint8_t column) {
  cursor_row = row;
  cursor_column = column;
}
BiosVideoData GetBiosVideoData() {
  BiosVideoData data{};
  data.video_mode = 3;
  data.columns = 80;
  data.cursor_row = cursor_row;
  data.cursor_column = cursor_column;
  data.rows_minus_one = 24;
  data.character_height = 16;
  return data;
}

// Writes a binary PPM whatever the path's extension is. False means that the file could not be
// opened.
bool WriteFramePng(const Frame& frame, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6 %d %d 255\n", frame.width, frame.height);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      // Rows lie MaxFrameWidth apart however narrow the frame is; ScanOutFrame fills them with the
      // same stride.
      uint32_t p = frame.pixels[y * MaxFrameWidth + x];
      uint8_t rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
      std::fwrite(rgb, 1, 3, f);
    }
  }
  std::fclose(f);
  return true;
}

namespace vga {
void Reset() { clear_text(); }
bool HandlesPort(uint16_t port) { return port >= 0x3C0 && port <= 0x3DF; }
uint8_t ReadPort(uint16_t port) {
  if (port != 0x3DA) return 0xFF;
  // Each read of the status port moves the clock to the next retrace edge, so a program polling
  // for the bit to change gets there in a few reads.
  detail::WaitUntilUs(detail::NextRetraceEdgeUs());
  return detail::InVerticalRetrace() ? 0x09 : 0x00;
}
void WritePort(uint16_t, uint8_t) {}
void ScanOutFrame(Frame& frame, uint64_t frame_number) {
  frame.width = 80;
  frame.height = 25;
  for (int i = 0; i < 80 * 25; ++i) {
    // The character code becomes a grey level and the attribute is ignored: 'A' (0x41) gives
    // 0x414141.
    uint32_t shade = text_memory[2 * i] * 0x010101u;
    // The cursor blinks in spans of 16 frames: hidden in frames 0 to 15, white in 16 to 31.
    if ((frame_number / 16) % 2 && i == cursor_row * 80 + cursor_column) shade = 0xFFFFFF;
    frame.pixels[(i / 80) * MaxFrameWidth + i % 80] = shade;
  }
}
uint64_t GetChangeCount() { return changes; }
int GetRefreshHz() { return 70; }
bool ReadVisibleText(TextScreen& screen) {
  screen.columns = 80;
  screen.rows = 25;
  std::memcpy(screen.cells, text_memory, 80 * 25 * 2);
  return true;
}
}  // namespace vga

namespace display {
bool IsWindowAvailable() { return false; }
std::unique_ptr<Display> CreateWindowDisplay() { return CreateHeadlessDisplay(); }
}  // namespace display

}  // namespace pc
