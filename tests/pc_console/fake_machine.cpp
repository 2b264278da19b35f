/*
 * Implements the pc:: hardware calls on one global in-memory machine, so a test can queue input,
 * run console code and then inspect the result. Block text writes end in PokeText, which logs each
 * byte as an event, while the BIOS-style character writes and scrolls change the cells directly
 * and raise counters instead. That difference shows which route the console took. Screen helpers
 * in namespace fake count rows and columns from 1; the cursor and the internal helpers count from
 * 0. Reset has to come first in a case, because keys, events, counters and cells otherwise carry
 * over from the one before.
 */
#include "tests/pc_console/fake_machine.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "pc/clock.h"
#include "pc/console/console_internal.h"
#include "pc/console/terminal.h"
#include "pc/keyboard.h"
#include "pc/ports.h"
#include "pc/runtime/machine_internal.h"
#include "pc/speaker.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"

namespace fake {

Machine machine;

namespace {
// Takes a 0-based row and column. A cell is two bytes, character then attribute, so with 80
// columns row 1, column 2 starts at (80 + 2) * 2 = 164. The result is not masked, so callers must
// stay within the 64 KB array.
uint32_t offset_of(int row, int column) {
  return static_cast<uint32_t>((row * machine.columns + column) * 2);
}
// Both edges are inclusive, and a window whose bottom lies above its top writes nothing. No event
// is logged.
void blank(int top, int left, int bottom, int right, uint8_t attribute) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      machine.text[offset_of(r, c)] = ' ';
      machine.text[offset_of(r, c) + 1] = attribute;
    }
}
void copy_row(int from, int to, int left, int right) {
  std::memmove(&machine.text[offset_of(to, left)], &machine.text[offset_of(from, left)],
               static_cast<size_t>(right - left + 1) * 2);
}
}  // namespace

void Reset(uint8_t attribute, int columns, int rows) {
  // Destroying and rebuilding the object in place gives each field its default initialiser again
  // while references to the global stay usable.
  machine.~Machine();
  new (&machine) Machine();
  // The size must be set before blanking, since offset_of multiplies by machine.columns.
  machine.columns = columns;
  machine.rows = rows;
  blank(0, 0, rows - 1, columns - 1, attribute);
  pc::detail::ResetConsoleState();
}

std::string RowText(int row) {
  std::string text;
  for (int c = 0; c < machine.columns; ++c) text.push_back(static_cast<char>(machine.text[offset_of(row - 1, c)]));
  return text;
}
uint8_t CharAt(int column, int row) { return machine.text[offset_of(row - 1, column - 1)]; }
uint8_t AttrAt(int column, int row) { return machine.text[offset_of(row - 1, column - 1) + 1]; }
// Leaves no 'w' in the log, so preparing a screen does not disturb an event check. Offsets are
// linear: "ab" placed at column 80 of an 80-column screen puts the 'b' in column 1 of the next
// row.
void Fill(int column, int row, const std::string& text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint32_t o = offset_of(row - 1, column - 1 + static_cast<int>(i));
    machine.text[o] = static_cast<uint8_t>(text[i]);
    machine.text[o + 1] = attribute;
  }
}

}  // namespace fake

using fake::machine;

namespace pc {

// Offsets wrap at 64 KB, so 0x10000 reads the same byte as 0.
uint8_t PeekText(uint32_t offset) { return machine.text[offset & 0xFFFF]; }
void PokeText(uint32_t offset, uint8_t value) {
  machine.text[offset & 0xFFFF] = value;
  // One event per byte, so a full cell written through WriteTextBlock logs two.
  machine.events.push_back('w');
}
void WriteTextBlock(uint32_t offset, const void* data, size_t length) {
  for (size_t i = 0; i < length; ++i) PokeText(static_cast<uint32_t>(offset + i), static_cast<const uint8_t*>(data)[i]);
}
void ReadTextBlock(uint32_t offset, void* data, size_t length) {
  for (size_t i = 0; i < length; ++i) static_cast<uint8_t*>(data)[i] = PeekText(static_cast<uint32_t>(offset + i));
}
void FillTextBlock(uint32_t offset, uint8_t value, size_t length) {
  for (size_t i = 0; i < length; ++i) PokeText(static_cast<uint32_t>(offset + i), value);
}
void MoveTextBlock(uint32_t destination, uint32_t source, size_t length) {
  // The whole source is read before the first write, which keeps overlapping moves correct in
  // either direction.
  std::vector<uint8_t> bytes(length);
  ReadTextBlock(source, bytes.data(), length);
  WriteTextBlock(destination, bytes.data(), length);
}

// The mode number is ignored: the size chosen in Reset stays, the screen is cleared to attribute
// 0x07 and the cursor goes home.
void SetVideoMode(uint8_t) {
  machine.video_mode_set = true;
  fake::blank(0, 0, machine.rows - 1, machine.columns - 1, 0x07);
  machine.cursor_row = machine.cursor_column = 0;
}
void SetCursorPosition(uint8_t row, uint8_t column) {
  machine.cursor_row = row;
  machine.cursor_column = column;
}
void GetCursorPosition(uint8_t& row, uint8_t& column) {
  row = machine.cursor_row;
  column = machine.cursor_column;
}
uint16_t ReadCharAttr() {
  const uint32_t o = fake::offset_of(machine.cursor_row, machine.cursor_column);
  // The character is the low byte and the attribute the high one: 'A' on 0x07 reads as 0x0741.
  return static_cast<uint16_t>(machine.text[o] | (machine.text[o + 1] << 8));
}
// The cursor stays where it was, so the caller has to move it. A count that passes the right edge
// runs on into the next row.
void WriteCharAttr(uint8_t character, uint8_t attribute, uint16_t count) {
  ++machine.bios_char_writes;
  for (uint16_t i = 0; i < count; ++i) {
    const uint32_t o = fake::offset_of(machine.cursor_row, machine.cursor_column + i);
    machine.text[o] = character;
    machine.text[o + 1] = attribute;
  }
}
void ScrollWindowUp(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right) {
  ++machine.bios_scrolls;
  // Zero lines, or at least as many as the window has rows, clears the window. For rows 0 to 4
  // that means 0 or anything from 5 up.
  if (lines == 0 || lines > bottom - top) {
    fake::blank(top, left, bottom, right, attribute);
    return;
  }
  // Rows are copied from the top down so that each source is read before it is overwritten. With
  // rows 0 to 4 and 2 lines, rows 2, 3, 4 land on 0, 1, 2, and rows 3 and 4 are then blanked.
  for (int r = top; r + lines <= bottom; ++r) fake::copy_row(r + lines, r, left, right);
  fake::blank(bottom - lines + 1, left, bottom, right, attribute);
}
void ScrollWindowDown(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                      uint8_t bottom, uint8_t right) {
  ++machine.bios_scrolls;
  if (lines == 0 || lines > bottom - top) {
    fake::blank(top, left, bottom, right, attribute);
    return;
  }
  // Runs from the bottom up for the same reason: with rows 0 to 4 and 2 lines, row 2 goes to 4, 1
  // to 3 and 0 to 2, leaving rows 0 and 1 to blank.
  for (int r = bottom; r - lines >= top; --r) fake::copy_row(r - lines, r, left, right);
  fake::blank(top, left, top + lines - 1, right, attribute);
}
uint8_t GetVideoMode() { return 3; }
EgaInformation GetEgaInformation() {
  EgaInformation information;
  if (machine.ega_or_vga) {
    information.bh = 0;
    information.bl = 3;
  }
  return information;
}
BiosVideoData GetBiosVideoData() {
  BiosVideoData data{};
  data.video_mode = 3;
  data.columns = static_cast<uint16_t>(machine.columns);
  data.cursor_row = machine.cursor_row;
  data.cursor_column = machine.cursor_column;
  // Holds the last row index, so 25 rows are reported as 24.
  data.rows_minus_one = static_cast<uint8_t>(machine.rows - 1);
  data.character_height = 16;
  data.crtc_port = 0x3D4;
  return data;
}

uint16_t ReadKeyStroke() {
  if (machine.keys.empty()) return 0x1C0D;  // Enter, so a faulty read loop ends
  const uint16_t key = machine.keys.front();
  machine.keys.pop_front();
  return key;
}
// Leaves the key in the queue for ReadKeyStroke; on an empty queue the argument is not touched.
bool PeekKeyStroke(uint16_t& key) {
  if (machine.keys.empty()) return false;
  key = machine.keys.front();
  return true;
}

// Adds up the requested time without waiting, so timed code runs at full speed.
void DelayMs(uint32_t ms) { machine.delayed_ms += ms; }
void SpeakerOn(uint32_t frequency_hz) { machine.tones.push_back(frequency_hz); }
void SpeakerOff() { machine.tones.push_back(0); }

uint8_t InPort(uint16_t port) {
  // Other ports answer 0xFF and leave no event; a status read is logged even when the queued
  // values have run out.
  if (port != 0x3DA) return 0xFF;
  machine.events.push_back('r');
  if (machine.status_values.empty()) return 0;
  const uint8_t value = machine.status_values.front();
  machine.status_values.pop_front();
  return value;
}
// Sharing one log with port reads and text writes lets a test check that a write fell between
// switching interrupts off and on.
void DisableInterrupts() { machine.events.push_back('c'); }
void EnableInterrupts() { machine.events.push_back('s'); }

namespace detail {
bool VideoModeWasSet() { return machine.video_mode_set; }
void EchoToTerminal(std::string_view text, EchoSpot, EchoSpot) { machine.echoed.append(text); }
void AddShutdownHook(ShutdownHook) {}
}  // namespace detail

}  // namespace pc
