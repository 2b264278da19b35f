// The player's text output (see player_screen.h).
#include "music/player_screen.h"

#include <algorithm>
#include <cstddef>

#include "pc/console.h"
#include "pc/video_memory.h"

namespace {

uint32_t cell_offset(int column, int row) { return static_cast<uint32_t>((row - 1) * 160 + (column - 1) * 2); }

// Whether the `count` cells from column, row hold `character_at(i)` in
// `attribute`; read in one block (the cells run on into the next row).
template <typename CharacterAt>
bool cells_hold(int column, int row, size_t count, uint8_t attribute, CharacterAt character_at) {
  constexpr size_t ChunkCells = 128;
  uint8_t cells[2 * ChunkCells];
  for (size_t done = 0; done < count; done += ChunkCells) {
    const size_t n = std::min(ChunkCells, count - done);
    pc::ReadTextBlock(cell_offset(column, row) + static_cast<uint32_t>(2 * done), cells, 2 * n);
    for (size_t i = 0; i < n; ++i) {
      if (cells[2 * i] != character_at(done + i) || cells[2 * i + 1] != attribute) return false;
    }
  }
  return true;
}

}  // namespace

void PutPlayerText(int column, int row, uint8_t colour, std::string_view text) {
  if (cells_hold(column, row, text.size(), colour,
                 [text](size_t i) { return static_cast<uint8_t>(text[i]); }))
    return;
  pc::GotoXY(column, row);
  pc::SetTextAttr(colour);
  pc::ConsoleWrite(text);
}

void ClearPlayerLine(int column, int row) {
  const size_t rest = column <= 80 ? static_cast<size_t>(81 - column) : 0;
  if (cells_hold(column, row, rest, 0x07, [](size_t) { return uint8_t{' '}; })) return;
  pc::GotoXY(column, row);
  pc::SetTextAttr(0x07);
  pc::ClearToEndOfLine();
}
