// EditSauce: the form, its key loop and the editing of one field (see
// sauce_editor.h).
#include "sauce/sauce_editor.h"

#include <string>

#include "data/ormu/ormu_data.h"
#include "pc/console.h"
#include "pc/key_codes.h"
#include "pc/video_memory.h"
#include "sauce/sauce_field_input.h"
#include "textui/message_box.h"

namespace {

constexpr uint8_t White = 15;
constexpr uint8_t LightCyan = 11;
constexpr uint8_t LightMagenta = 13;
constexpr uint8_t Blue = 1;
constexpr uint8_t Cyan = 3;
// Each prompt is 16 characters written from column 1, so values start in column 17. The widest,
// the 35-character title, ends in column 51, clear of the panel at 55 to 77.
constexpr int ValueColumn = 17;
constexpr int PanelColumn = 55;
constexpr int PanelWidth = 23;

enum class InputKind { Text, Date, Number };

struct FieldLayout {
  const char* Prompt;
  int Width;  // input width
  InputKind Kind;
};

// Indexed by SauceField cast to int, so the rows must keep the order of that enum.
constexpr FieldLayout Fields[SauceFieldCount] = {
    {" Title of File: ", 35, InputKind::Text}, {" Author       : ", 20, InputKind::Text},
    {" Group        : ", 20, InputKind::Text}, {" Date         : ", 8, InputKind::Date},
    {" Data Type    : ", 4, InputKind::Number}, {" File Type    : ", 4, InputKind::Number},
    {" TInfo1       : ", 5, InputKind::Number}, {" TInfo2       : ", 5, InputKind::Number},
    {" TInfo3       : ", 5, InputKind::Number}, {" TInfo4       : ", 5, InputKind::Number},
};

int row_of(int field) { return 4 + field; }

void colours(uint8_t colour, uint8_t background) {
  pc::SetTextColour(colour);
  pc::SetTextBackground(background);
}

void write_at(int column, int row, std::string_view text) {
  pc::GotoXY(column, row);
  pc::ConsoleWrite(text);
}

// Fixed-width record text with zero bytes shown as spaces.
std::string shown(const char* chars, size_t width) {
  // The width is passed explicitly because the record's character arrays are full-width and need
  // not end in a zero byte.
  std::string text(chars, width);
  for (char& c : text)
    if (c == '\0') c = ' ';
  return text;
}

// The blanks wipe what a longer value left on screen: after 255, a 7 is written as "7" and three
// spaces. Longer text is not cut.
std::string padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string field_value(SauceRecord& r, int field) {
  switch (static_cast<SauceField>(field)) {
    case SauceField::Title:
      return shown(r.Title, sizeof r.Title);
    case SauceField::Author:
      return shown(r.Author, sizeof r.Author);
    case SauceField::Group:
      return shown(r.Group, sizeof r.Group);
    case SauceField::Date: {
      const std::string d = shown(r.Date, sizeof r.Date);
      // The first two of the eight characters are not shown: "19950314" appears as "95/03/14".
      return d.substr(2, 2) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2);
    }
    case SauceField::DataType:
      return padded(IntToText(r.DataType), 4);
    case SauceField::FileType:
      return padded(IntToText(r.FileType), 4);
    // Only TInfo1 to TInfo4 get here; TInfoField returns a reference into the record, which is why
    // the parameter is not const.
    default:
      return padded(IntToText(TInfoField(r, static_cast<SauceField>(field))), 5);
  }
  return {};
}

// Runs before every key read and rewrites all values from SharedSauce, so edits and cursor moves
// need no redrawing of their own.
void draw_form(std::string_view file_name, int current) {
  SauceRecord& r = SharedSauce;
  colours(LightMagenta, Blue);
  write_at(1, 25, " ENTER = CHANGE - ESC = ABORT - F10 = SAVE - <DEL> REMOVE SAUCE ");
  colours(White, Blue);
  write_at(18, 2, shown(r.Version, sizeof r.Version));
  write_at(35, 2, file_name);
  for (int field = 0; field < SauceFieldCount; ++field) {
    colours(White, field == current ? Cyan : Blue);
    write_at(1, row_of(field), std::string(Fields[field].Prompt) + field_value(r, field));
  }
  const SauceHelpPanel help = SauceHelpFor(static_cast<SauceField>(current), r);
  // Screen rows count from 1 and help entries from 0; the first two rows stand out as a heading in
  // light cyan.
  for (int row = 1; row <= 14; ++row) {
    colours(row <= 2 ? LightCyan : White, Cyan);
    write_at(PanelColumn, row, padded(std::string(help[static_cast<size_t>(row - 1)]), PanelWidth));
  }
}

// Leaves the cursor on the first input cell, where the typing is to begin. The second call in
// edit_field wipes the typed text, and the next draw_form shows the stored value instead.
void blank_input(int field) {
  colours(White, Blue);
  write_at(ValueColumn, row_of(field), std::string(static_cast<size_t>(Fields[field].Width), ' '));
  pc::GotoXY(ValueColumn, row_of(field));
}

void edit_field(int field) {
  colours(LightMagenta, Blue);
  write_at(1, 1, " ENTER = CHANGE - ESC = ABORT ");
  blank_input(field);
  const std::string text = Fields[field].Kind == InputKind::Date
                               ? ReadFieldDate()
                               : ReadFieldLine(static_cast<size_t>(Fields[field].Width));
  StoreFieldInput(SharedSauce, static_cast<SauceField>(field), text);
  blank_input(field);
  // Exactly covers the 30-character hint written above.
  write_at(1, 1, std::string(30, ' '));
}

// A file that cannot be opened counts as 0 bytes.
uint32_t file_length(std::string_view file_name) {
  uint16_t handle = 0;
  uint32_t size = 0;
  if (pc::DosOpenFile(file_name, pc::DosAccess::Read, handle) != pc::DosOk) return 0;
  pc::DosGetFileSize(handle, size);
  pc::DosCloseFile(handle);
  return size;
}

}  // namespace

uint8_t EditSauce(std::string_view file_name) {
  SetCursorVisible(false);
  uint8_t result = SauceNotSaved;
  // When ReadSauce finds no record, the shared one is replaced whole, so nothing from a previously
  // read file shows up in the form. Edits change only this copy in memory; the file is written by
  // F10 or Del alone, and Esc leaves the edits in SharedSauce.
  if (!ReadSauce(file_name)) SharedSauce = NewSauceRecord(file_length(file_name), pc::DosGetDate());
  int current = 0;
  // Drawn once, before the loop, as the backdrop; draw_form later writes only its own cells over
  // it.
  pc::WriteTextBlock(0, SauceEditorScreen, SauceEditorScreenSize);
  for (;;) {
    draw_form(file_name, current);
    const uint8_t key = static_cast<uint8_t>(pc::ReadKey());
    if (key == pc::KeyEnter) {
      edit_field(current);
      continue;
    }
    if (key == pc::KeyEscape) break;
    if (key != pc::KeyExtended) continue;
    // Special keys arrive as two reads, KeyExtended and then a scan code. The second is taken even
    // for keys not handled here, or it would be mistaken for an ordinary key on the next pass.
    const uint8_t scan = static_cast<uint8_t>(pc::ReadKey());
    if (scan == pc::ScanUp) {
      // Wraps around: up from field 0 goes to 9, and down from 9 to 0.
      current = current == 0 ? SauceFieldCount - 1 : current - 1;
    } else if (scan == pc::ScanDown) {
      current = current == SauceFieldCount - 1 ? 0 : current + 1;
    } else if (scan == pc::ScanF10) {
      // Saving and removing both close the form even when they fail; the result code tells the
      // caller which it was.
      result = SaveSauce(file_name);
      break;
    } else if (scan == pc::ScanDel) {
      result = RemoveSauce(file_name);
      break;
    }
  }
  // Every way out of the loop passes here, so the cursor hidden at the start comes back.
  pc::SetTextBackground(0);
  SetCursorVisible(true);
  return result;
}
