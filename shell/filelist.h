// The browser's list: the drives of the machine, the subdirectories of the
// current directory and its files, at most 230 entries, shown six rows at a
// time over the browser's background image with a position gauge beside.
//
// `FileList` is indexed from 1 (entry 0 is unused) and holds `EntryCount`
// entries: the diskette drives A: and B:, the other drives in letter order,
// the directories, then the plain files, each group in the order DOS gives.
// The window shows entries `TopIndex` .. `TopIndex` + 5 with row `CursorRow`
// (1..6) highlighted.
#pragma once
#include <cstdint>

#include "shell/short_string.h"

constexpr int MaxFileEntries = 230;
constexpr int ListRows = 6;

struct FileEntry {
  ShortString<12> Name;         // "A:" for drives; the 8.3 name as DOS gives it
  ShortString<35> Description;  // "[Directory]", "[Drive C: EXT4]", the SAUCE title
  ShortString<20> Author;       // the SAUCE author, or " "
  uint8_t Tagged = 0;
  uint8_t IsDirectory = 0;  // drives and directories
};

extern FileEntry* FileList;  // [0 .. MaxFileEntries], 1-based
extern uint8_t EntryCount;
extern uint8_t TopIndex;
extern uint8_t CursorRow;

// Build the list of the current drive and directory. Ends the program with
// "Dos version error" on DOS below 4; shows a message box when no directory
// and no file was found.
void ScanDirectory();
void FreeFileList();

// The browser's video set-up, theme 7 and background image.
void DrawBrowserScreen();
// The six list rows.
void DrawFileList();
// The gauge in columns 79-80, rows 17-23. `position` is one more than the
// highlighted index, `count` the number of entries.
void DrawPositionGauge(uint16_t position, uint16_t count);

// What the gauge shows, apart from the drawing.
struct GaugeState {
  int percent = 0;               // rounded, ties to even
  int marker_row = 18;           // 18..22, the row with the half-block pair
  uint8_t marker_char = 0;       // 223 upper half, 220 lower half
  uint8_t top_attribute = 0;     // 49h (red) at the first entry, else 19h
  uint8_t bottom_attribute = 0;  // 49h past the last entry, else 19h
};
GaugeState ComputeGauge(uint16_t position, uint16_t count);

// The file-system type as the drive's description shows it: the 8
// characters cut before the first blank at positions 2..8.
ShortString<8> FileSystemTypeName(const char type[8]);
