// Capture files of a run: shots (NAME.png, the frame as shown), text dumps
// (NAME.txt and NAME.cells) and the last.* set written when the run ends.
//
// NAME.txt: the visible text screen in UTF-8, one line per row, each ending
// in "\n", with CP437 mapped to Unicode (common/cp437.h; 00h shows as a blank). Trailing spaces
// of a row are dropped (cells with character 00h or 20h count as spaces),
// so a line ends with its last visible character; the attributes are in
// NAME.cells. NAME.cells: the raw character/attribute bytes, row by row,
// columns x rows x 2 bytes. In graphics modes both files are empty.
#pragma once
#include <string>
#include <string_view>

#include "pc/vga/vga.h"

namespace pc::detail {

// Where captures go; empty: nowhere (shot and text are then skipped).
void SetCaptureFolder(const std::string& folder);
const std::string& GetCaptureFolder();

bool WriteShot(const std::string& name);
bool WriteTextDump(const std::string& name);
void WriteLastCaptures();

// The rows of `screen` as UTF-8 lines (trailing spaces dropped).
std::string RenderTextScreen(const vga::TextScreen& screen);
// True when `utf8_text` is on one row of the visible text screen.
bool TextScreenShows(std::string_view utf8_text);

}  // namespace pc::detail
