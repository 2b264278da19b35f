// ScanDirectory, FreeFileList and the drawing of the list and its gauge.
#include "shell/filelist.h"

#include <string>

#include "pc/console.h"
#include "pc/dos.h"
#include "pc/machine.h"
#include "pc/video_memory.h"
#include "sauce/sauce.h"
#include "shell/config.h"
#include "shell/screenfx.h"
#include "textui/message_box.h"

// Builds the list of drives, directories and files, and paints it with its gauge straight into
// text memory. ScanDirectory replaces the old array and fills the new one through add_entry, which
// advances EntryCount, so the order of the add calls is the order on screen. The drawing functions
// only read that shared state. A rescan leaves TopIndex and CursorRow alone, so the caller has to
// bring them into line with the new count.
FileEntry* FileList = nullptr;
uint8_t EntryCount = 0;
uint8_t TopIndex = 1;
uint8_t CursorRow = 1;

namespace {

constexpr int FirstListRow = 18;
constexpr uint8_t GaugeColour = 9;

void add_entry(std::string_view name, std::string_view description, uint8_t is_directory) {
  // Counting up first makes the first entry number 1. There is no check for room here: the
  // directory and file loops stop at MaxFileEntries, and the drives are at most 26.
  ++EntryCount;
  FileEntry& entry = FileList[EntryCount];
  entry.Name = name;
  entry.Description = description;
  entry.Author = " ";
  entry.Tagged = 0;
  entry.IsDirectory = is_directory;
}

void add_drives() {
  // Both diskette drives are listed without asking DOS for their disk space, so they appear even
  // when empty.
  for (char letter : {'A', 'B'})
    add_entry(std::string{letter, ':'}, std::string("[Diskette ") + letter + ":]", 1);
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    pc::DosDiskSpace space;
    if (pc::DosGetDiskSpace(letter, space) != pc::DosOk || space.total_bytes == 0) continue;
    pc::DosMediaInfo media;
    std::string type;
    // If the media query fails, type stays empty and the drive is still listed, as "[Drive C: ]".
    if (pc::DosGetMediaInfo(letter, media) == pc::DosOk)
      type = FileSystemTypeName(media.file_system_type).str();
    add_entry(std::string{letter, ':'}, std::string("[Drive ") + letter + ": " + type + "]", 1);
  }
}

void add_directories() {
  pc::DosSearchRecord found;
  for (uint16_t result = pc::DosFindFirst("*.*", pc::DosAttributeDirectory, found);
       result == pc::DosOk && EntryCount < MaxFileEntries; result = pc::DosFindNext(found)) {
    // A DOS search for directories also returns ordinary files, so the attribute is compared
    // again. The test is for equality: a directory with a further attribute bit is left out.
    if (found.attribute == pc::DosAttributeDirectory) add_entry(found.name, "[Directory]", 1);
  }
}

void add_files() {
  // An empty first mask (a damaged settings file) lists everything.
  const std::string mask = ConfigRecord.FileMasks[0].empty() ? "*.*" : ConfigRecord.FileMasks[0].str();
  pc::DosSearchRecord found;
  for (uint16_t result = pc::DosFindFirst(mask, pc::DosAttributeArchive, found);
       result == pc::DosOk && EntryCount < MaxFileEntries; result = pc::DosFindNext(found)) {
    // Equality again: a file is listed only when the archive bit is its sole attribute.
    if (found.attribute != pc::DosAttributeArchive) continue;
    add_entry(found.name, " ", 0);
    // The name has no path, so this reads from the current directory. The result lies in the
    // shared SharedSauce and is copied before the next file is read.
    if (ReadSauce(found.name)) {
      FileEntry& entry = FileList[EntryCount];
      entry.Description = std::string_view(SharedSauce.Title, sizeof SharedSauce.Title);
      entry.Author = std::string_view(SharedSauce.Author, sizeof SharedSauce.Author);
    }
  }
}

// Cells straight into the buffer, so that every byte shows as its glyph
// (control codes and zero bytes of titles included).
void put_cell(int column, int row, uint8_t character, uint8_t attribute) {
  // Two bytes a cell, character then attribute: column 3 of row 18 is at 17 * 160 + 2 * 2 = 2724.
  const uint32_t offset = static_cast<uint32_t>((row - 1) * 160 + (column - 1) * 2);
  pc::PokeText(offset, character);
  pc::PokeText(offset + 1, attribute);
}

// `text` in a field of `width` cells, padded with blanks.
void put_cells(int column, int row, std::string_view text, size_t width, uint8_t attribute) {
  for (size_t i = 0; i < width; ++i)
    put_cell(column + static_cast<int>(i), row, i < text.size() ? static_cast<uint8_t>(text[i]) : ' ', attribute);
}

}  // namespace

void ScanDirectory() {
  const pc::DosVersion version = pc::DosGetVersion();
  if (version.major < 4 || version.major == 10) {
    pc::ConsoleWrite("Dos version error\a\r\n");
    pc::Halt(1);
  }
  // Freeing first lets a rescan reuse this function without losing the old array; on the first
  // call the pointer is null and delete[] does nothing.
  FreeFileList();
  FileList = new FileEntry[MaxFileEntries + 1];
  EntryCount = 0;
  add_drives();
  const uint8_t drive_count = EntryCount;
  add_directories();
  add_files();
  // A: and B: are always in the list, so an empty disk shows as a count that has not grown past
  // the drives, not as zero. The drives stay listed for choosing another.
  if (EntryCount == drive_count)
    MessageBox("No files could be found on this disk(ette). Be sure it is ready.",
               "Hit any key to choose another drive.", 0, true);
}

void FreeFileList() {
  delete[] FileList;
  // The null pointer makes DrawFileList take its blank branch, and makes a second call do nothing.
  FileList = nullptr;
  EntryCount = 0;
}

void DrawBrowserScreen() {
  SetupWideTextMode();
  ApplyPaletteTheme(BrowserTheme);
  DrawBrowserImage(0);
}

void DrawFileList() {
  for (int r = 0; r < ListRows; ++r) {
    const int row = FirstListRow + r;
    const int index = TopIndex + r;
    if (index > EntryCount || FileList == nullptr) {
      put_cells(2, row, "", 75, 0x07);
      continue;
    }
    const FileEntry& entry = FileList[index];
    put_cell(2, row, entry.Tagged ? 't' : ' ', 0x07);
    const uint8_t background = r == CursorRow - 1 ? 1 : 0;
    const uint8_t colour = entry.IsDirectory ? 11 : 15;
    // Background in the high four bits, text colour in the low: a highlighted directory gets 0x1B,
    // a file 0x1F, and without the highlight 0x0B and 0x0F.
    const auto attribute = static_cast<uint8_t>(background << 4 | colour);
    put_cells(3, row, entry.Name.view(), 12, attribute);
    // Columns 15-17 and 54-56 between the fields are not written, so the highlight is broken there
    // and the background image stays.
    put_cells(18, row, entry.Description.view(), 36, attribute);
    put_cells(57, row, entry.Author.view(), 21, attribute);
  }
}

void DrawPositionGauge(uint16_t position, uint16_t count) {
  // With entry 5 of 10 highlighted, position is 6: 60 percent, which puts the upper half block in
  // row 21.
  const GaugeState gauge = ComputeGauge(position, count);
  put_cell(79, 17, 1, gauge.top_attribute);
  put_cell(80, 17, 2, gauge.top_attribute);
  const uint8_t band_attribute = 0x10 | GaugeColour;
  for (int row = FirstListRow; row <= 22; ++row) {
    const uint8_t character = row == gauge.marker_row ? gauge.marker_char : ' ';
    put_cell(79, row, character, band_attribute);
    put_cell(80, row, character, band_attribute);
  }
  put_cell(79, 23, 13, gauge.bottom_attribute);
  put_cell(80, 23, 14, gauge.bottom_attribute);
}
