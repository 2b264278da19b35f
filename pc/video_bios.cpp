// Video BIOS: mode set, cursor, fonts, blink, adapter information and the
// data area. Text output and scrolling live in bios/video_text_output.cpp.
#include "pc/video_bios.h"

#include "pc/bios/video_bios_internal.h"
#include "pc/bios/video_mode_tables.h"
#include "pc/runtime/machine_internal.h"
#include "pc/vga/rom_fonts.h"
#include "pc/vga/vga.h"
#include "pc/vga_ports.h"
#include "pc/video_memory.h"

namespace pc {
namespace bios {

VideoState& Video() {
  static VideoState state;
  return state;
}

int ScreenRows() { return Video().data.rows_minus_one + 1; }
int ScreenColumns() { return Video().data.columns; }

// Cursor emulation: programs give CGA-style lines (0-7 of an 8-line cell);
// in taller cells the BIOS moves an underline to the bottom of the cell and
// scales bigger cursors to half or full blocks.
void ProgramCursorShape(uint8_t start_line, uint8_t end_line) {
  if (Video().graphics) return;
  int start = start_line;
  int end = end_line;
  int bottom = Video().data.character_height - 1;
  bool plain = (start & 0xE0) || (end & 0xE0);  // off or out of range: as given
  if (!plain && bottom > 7) {
    if (end < start) {  // wrapping shape: a block from `end` down
      if (end != 0) {
        start = end;
        end = bottom;
      }
    } else if (end > 3) {
      if (start + 2 < end) {
        if (start > 2) start = (bottom + 1) / 2;
        end = bottom;
      } else {
        start = bottom - (end - start);
        end = bottom;
        if (bottom > 12) {
          --start;
          --end;
        }
      }
    }
  }
  WriteCrtc(0x0A, uint8_t((ReadCrtc(0x0A) & 0xC0) | (start & 0x3F)));
  WriteCrtc(0x0B, uint8_t((ReadCrtc(0x0B) & 0xE0) | (end & 0x1F)));
}

void ProgramCursorLocation() {
  const BiosVideoData& d = Video().data;
  uint16_t location = uint16_t(d.page_start / 2 + d.cursor_row * d.columns + d.cursor_column);
  WriteCrtc(0x0E, uint8_t(location >> 8));
  WriteCrtc(0x0F, uint8_t(location));
}

namespace {

void load_default_dac() {
  DefaultDacEntry entries[256];
  MakeDefaultDac(entries);
  vga::WritePort(DacPixelMaskPort, 0xFF);
  vga::WritePort(DacWriteIndexPort, 0x00);
  for (const DefaultDacEntry& e : entries) {
    vga::WritePort(DacDataPort, e.red);
    vga::WritePort(DacDataPort, e.green);
    vga::WritePort(DacDataPort, e.blue);
  }
}

void program_registers(const VideoModeTable& t) {
  WriteSequencer(SequencerReset, 0x01);  // synchronous reset while the clock changes
  for (int i = 0; i < 4; ++i) WriteSequencer(uint8_t(i + 1), t.sequencer[i]);
  vga::WritePort(MiscOutputWritePort, t.misc_output);
  WriteSequencer(SequencerReset, 0x03);
  WriteCrtc(0x11, t.crtc[0x11] & 0x7F);  // unlock 00h-07h
  for (int i = 0; i < 25; ++i) WriteCrtc(uint8_t(i), t.crtc[i]);
  vga::ResetAttributeFlipFlop();
  for (int i = 0; i < 20; ++i) {
    vga::WritePort(AttributeControllerPort, uint8_t(i));
    vga::WritePort(AttributeControllerPort, t.attribute[i]);
  }
  vga::WritePort(AttributeControllerPort, 0x14);
  vga::WritePort(AttributeControllerPort, 0x00);
  vga::WritePort(AttributeControllerPort, AttributePaletteAddressSource);  // palette back to the display
  for (int i = 0; i < 9; ++i) WriteGraphics(uint8_t(i), t.graphics_controller[i]);
}

void clear_memory(const VideoModeTable& t) {
  if (!t.graphics) {
    for (uint32_t offset = 0; offset < 0x8000; offset += 2) {
      PokeText(offset, ' ');
      PokeText(offset + 1, 0x07);
    }
    return;
  }
  // Write mode 0 with the map mask at all planes: zero everywhere.
  FillGraphicsBlock(0, 0, 0x10000);
}

void set_mode(uint8_t requested) {
  const VideoModeTable* table = bios::FindVideoModeTable(requested & 0x7F);
  if (table == nullptr) return;  // a mode this adapter lacks: nothing changes
  program_registers(*table);
  if (!(requested & 0x80)) clear_memory(*table);
  load_default_dac();
  VideoState& v = Video();
  v.graphics = table->graphics;
  v.data = BiosVideoData{};
  v.data.video_mode = table->mode;
  v.data.columns = table->columns;
  v.data.page_size = table->page_size;
  v.data.page_start = 0;
  v.data.cursor_column = 0;
  v.data.cursor_row = 0;
  v.data.cursor_start_line = 0x06;
  v.data.cursor_end_line = 0x07;
  v.data.crtc_port = CrtcIndexPort;
  v.data.rows_minus_one = uint8_t(table->rows - 1);
  v.data.character_height = table->character_height;
  if (table->graphics) {
    v.graphics_font = table->character_height == 14 ? vga::RomFont8x14 : vga::RomFont8x16;
  } else {
    WriteGlyphsToPlane2(vga::RomFont8x16, 16, 0, 256, 0);
    v.graphics_font = vga::RomFont8x16;
  }
  ProgramCursorLocation();
}

// AX=1112h/1114h: the font, then the CRTC and the data area for the rows
// the new cell height gives on the same 400 scan lines.
void load_rom_font_and_recalculate(const uint8_t* glyphs, int height, uint8_t block) {
  WriteGlyphsToPlane2(glyphs, height, block, 256, 0);
  VideoState& v = Video();
  if (v.graphics) return;
  int lines = (ReadCrtc(0x12) | (ReadCrtc(0x07) & 0x02) << 7 | (ReadCrtc(0x07) & 0x40) << 3) + 1;
  int rows = lines / height;
  WriteCrtc(0x09, uint8_t((ReadCrtc(0x09) & 0xE0) | (height - 1)));
  WriteCrtc(0x14, uint8_t((ReadCrtc(0x14) & 0xE0) | (height - 1)));
  v.data.character_height = uint16_t(height);
  v.data.rows_minus_one = uint8_t(rows - 1);
  v.data.page_size = uint16_t(rows * v.data.columns * 2);
  if (v.data.cursor_row >= rows) v.data.cursor_row = uint8_t(rows - 1);
  ProgramCursorShape(v.data.cursor_start_line, v.data.cursor_end_line);
  ProgramCursorLocation();
}

}  // namespace
}  // namespace bios

using bios::Video;

void SetVideoMode(uint8_t mode) {
  detail::NoteVideoModeSet();
  bios::set_mode(mode);
}

uint8_t GetVideoMode() { return Video().data.video_mode; }

void SetCursorShape(uint8_t start_line, uint8_t end_line) {
  Video().data.cursor_start_line = start_line;
  Video().data.cursor_end_line = end_line;
  bios::ProgramCursorShape(start_line, end_line);
}

void SetCursorPosition(uint8_t row, uint8_t column) {
  Video().data.cursor_row = row;
  Video().data.cursor_column = column;
  bios::ProgramCursorLocation();
}

void GetCursorPosition(uint8_t& row, uint8_t& column) {
  row = Video().data.cursor_row;
  column = Video().data.cursor_column;
}

void SetPaletteRegister(uint8_t index, uint8_t value) {
  if (index > 0x0F) return;
  bios::WriteAttribute(index, value & 0x3F);
}

void SetBlinkEnabled(bool blink) {
  uint8_t mode_control = bios::ReadAttribute(0x10);
  bios::WriteAttribute(0x10, blink ? uint8_t(mode_control | 0x08) : uint8_t(mode_control & ~0x08));
}

void LoadUserFont(const uint8_t* glyphs, uint8_t bytes_per_char, uint8_t block, uint16_t count,
                  uint16_t first) {
  if (glyphs == nullptr || bytes_per_char == 0) return;
  bios::WriteGlyphsToPlane2(glyphs, bytes_per_char, block & 0x07, count, first);
}

void LoadRomFont8x8(uint8_t block) { bios::load_rom_font_and_recalculate(vga::RomFont8x8, 8, block & 0x07); }

void LoadRomFont8x16(uint8_t block) {
  bios::load_rom_font_and_recalculate(vga::RomFont8x16, 16, block & 0x07);
}

EgaInformation GetEgaInformation() {
  EgaInformation info;  // registers unchanged: no EGA or VGA
  if (vga::CgaClassAdapter()) return info;
  info.bh = 0;     // colour
  info.bl = 3;     // 256 KB
  info.ch = 0;
  info.cl = 0x09;  // switch setting: enhanced colour display
  return info;
}

BiosVideoData GetBiosVideoData() { return Video().data; }

const uint8_t* GetRomFont8x16() { return vga::RomFont8x16; }
const uint8_t* GetRomFont8x8() { return vga::RomFont8x8; }

}  // namespace pc
