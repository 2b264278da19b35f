/*
 * Unpacks run-length coded text screens and fades the palette around them. One decoding loop
 * interprets the codes and passes each cell to a callback, so text memory and a plain buffer
 * follow the same rules. The fades keep no progress of their own: each step reads the live DAC
 * entries, moves them by one unit and writes them back. SavePalette has to run before the first
 * FadeOut, because FadeIn climbs towards the values it stored.
 */
#include "appgen/packed_screen.h"

#include "appgen/packed_screen_codes.h"
#include "pc/clock.h"
#include "pc/ports.h"
#include "pc/vga_ports.h"
#include "pc/video_memory.h"

namespace appgen {
namespace {

constexpr uint32_t RowBytes = 160;

// The decoder proper; `put(offset, character, attribute)` stores one cell.
template <typename PutCell>
void decode_with(const uint8_t* source, size_t length, uint32_t start, PutCell put) {
  uint8_t attribute = 0;
  uint32_t position = start;
  uint32_t row_start = start;
  size_t i = 0;
  auto next = [&](uint8_t& value) {
    if (i >= length) return false;
    value = source[i++];
    return true;
  };
  uint8_t b = 0;
  while (next(b)) {
    if (b >= FirstCharacter) {
      put(position, b, attribute);
      position += 2;
    } else if (b <= LastForegroundCode) {
      attribute = static_cast<uint8_t>((attribute & 0xF0) | b);
    } else if (b <= LastBackgroundCode) {
      // The mask keeps the blink bit and the foreground: code 14h turns attribute 87h into C7h.
      attribute = static_cast<uint8_t>((attribute & 0x8F) | ((b - BackgroundCode) << 4));
    } else if (b == NewLineCode) {
      row_start += RowBytes;
      // Counted from the start of the row, not from the current cell. After 80 characters the
      // position is already 160 and a new line leaves it there, so a full row is not followed by
      // an empty one.
      position = row_start;
    } else if (b == BlankRunCode) {
      uint8_t n = 0;
      if (!next(n)) break;
      // The count is one less than the run, so 0 gives one cell and 255 gives 256; `k` is an int
      // so that it can pass 255 and end the loop.
      for (int k = 0; k <= n; ++k, position += 2) put(position, 0x20, attribute);
    } else if (b == CharacterRunCode) {
      uint8_t n = 0, c = 0;
      if (!next(n) || !next(c)) break;  // a run cut off by the length
      for (int k = 0; k <= n; ++k, position += 2) put(position, c, attribute);
    } else if (b == BlinkToggleCode) {
      attribute ^= 0x80;
    }
    // 1Ch..1Fh: ignored.
  }
}

// Components are 6-bit, at most 63, so 64 steps are enough to take any of them to 0 or back to its
// saved value.
constexpr int FadeSteps = 64;

}  // namespace

uint8_t SavedPalette[256][3];

void Decode(const uint8_t* source, uint32_t destination, size_t length) {
  decode_with(source, length, destination, [](uint32_t offset, uint8_t character, uint8_t attribute) {
    pc::PokeText(offset, character);
    pc::PokeText(offset + 1, attribute);
  });
}

void DecodeToCells(const uint8_t* source, size_t length, uint8_t* cells, size_t cells_size) {
  decode_with(source, length, 0, [&](uint32_t offset, uint8_t character, uint8_t attribute) {
    // Both bytes of a cell must fit, so a buffer of odd size keeps its last byte unchanged.
    if (offset + 1 < cells_size) {
      cells[offset] = character;
      cells[offset + 1] = attribute;
    }
  });
}

void WaitForRetrace() {
  pc::WaitNextRetraceEnd();
  pc::WaitNextRetraceStart();
}

void ReadPaletteEntry(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue) {
  // The DAC hands out red, green and blue in turn after the index is set, so the three reads must
  // keep this order.
  pc::OutPort(pc::DacReadIndexPort, index);
  red = pc::InPort(pc::DacDataPort);
  green = pc::InPort(pc::DacDataPort);
  blue = pc::InPort(pc::DacDataPort);
}

void WritePaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  pc::OutPort(pc::DacWriteIndexPort, index);
  pc::OutPort(pc::DacDataPort, red);
  pc::OutPort(pc::DacDataPort, green);
  pc::OutPort(pc::DacDataPort, blue);
}

void SavePalette() {
  for (int i = 0; i < 256; ++i) {
    ReadPaletteEntry(static_cast<uint8_t>(i), SavedPalette[i][0], SavedPalette[i][1], SavedPalette[i][2]);
  }
}

void FadeOut() {
  for (int step = 0; step < FadeSteps; ++step) {
    WaitForRetrace();
    for (int i = 1; i < 256; ++i) {
      uint8_t rgb[3];
      ReadPaletteEntry(static_cast<uint8_t>(i), rgb[0], rgb[1], rgb[2]);
      for (uint8_t& c : rgb) {
        // Components drop by equal units, not in proportion: one at 10 is dark after 10 steps, one
        // at 40 after 40.
        if (c > 0) --c;
      }
      WritePaletteEntry(static_cast<uint8_t>(i), rgb[0], rgb[1], rgb[2]);
    }
  }
}

void FadeIn() {
  for (int step = 0; step < FadeSteps; ++step) {
    WaitForRetrace();
    for (int i = 0; i < 256; ++i) {
      uint8_t rgb[3];
      ReadPaletteEntry(static_cast<uint8_t>(i), rgb[0], rgb[1], rgb[2]);
      for (int c = 0; c < 3; ++c) {
        // Stopping at the saved value lets dim components finish early and wait for the rest: a
        // saved 20 is reached from 0 at step 20 and then holds.
        if (rgb[c] < SavedPalette[i][c]) ++rgb[c];
      }
      WritePaletteEntry(static_cast<uint8_t>(i), rgb[0], rgb[1], rgb[2]);
    }
  }
}

}  // namespace appgen
