// The player's text output (see player_screen.h).
#include "music/player_screen.h"

#include "pc/console.h"
#include "pc/video_memory.h"

namespace {

uint32_t cell_offset(int column, int row) { return static_cast<uint32_t>((row - 1) * 160 + (column - 1) * 2); }

bool cells_hold(int column, int row, std::string_view text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint32_t at = cell_offset(column + static_cast<int>(i), row);
    if (pc::PeekText(at) != static_cast<uint8_t>(text[i]) || pc::PeekText(at + 1) != attribute) return false;
  }
  return true;
}

}  // namespace

void PutPlayerText(int column, int row, uint8_t colour, std::string_view text) {
  if (cells_hold(column, row, text, colour)) return;
  pc::GotoXY(column, row);
  pc::SetTextAttr(colour);
  pc::ConsoleWrite(text);
}

void ClearPlayerLine(int column, int row) {
  bool blank = true;
  for (int c = column; c <= 80 && blank; ++c) blank = cells_hold(c, row, " ", 0x07);
  if (blank) return;
  pc::GotoXY(column, row);
  pc::SetTextAttr(0x07);
  pc::ClearToEndOfLine();
}
