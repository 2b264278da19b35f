// The channel views of the player screen (see player_views.h). View rows
// are direct writes of character and attribute bytes; texts go through the
// cursor-addressed console output.
#include "music/player_views.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "music/player_screen.h"
#include "music/player_texts.h"
#include "pc/console.h"
#include "pc/video_memory.h"

namespace {

// Draws the channel views of the player screen from one pass of play information at a time.
// DrawViewHeader puts down the parts that stay, and UpdateChannelView redraws the rest through the
// update function of the view. Rates and sample positions are not taken from the information
// passed in but from GetKitChannelRate and GetKitChannelPosition, so the kit must have been asked
// for information first. The spectrum views also carry their peaks from pass to pass in the
// caller's SpectrumPeaks, which DrawViewHeader clears.
constexpr int RowBytes = 160;
constexpr int ViewRows = 12;
constexpr int BarFirstColumn = 8;
constexpr int BarLastColumn = 43;
constexpr int GridFirstColumn = 4;
constexpr uint8_t CharBarCell = 0xFE;
constexpr uint8_t CharDot = 0xF9;
constexpr uint8_t CharRule = 0xC4;
constexpr uint8_t CharFirstBand = 0x03;
constexpr uint8_t CharEmptyColumn = 15;  // 15 + n: a column n pixel rows high
constexpr uint8_t GridColours[6] = {4, 12, 14, 15, 14, 12};

// Columns and rows count from 1: column 8 of row 2 is 160 + 14 = 174.
uint32_t cell_offset(int column, int row) { return static_cast<uint32_t>((row - 1) * RowBytes + (column - 1) * 2); }

// Cells from `column` on, character and attribute pairs.
void put_cells(int column, int row, const uint8_t* cells, size_t count) {
  pc::WriteTextBlock(cell_offset(column, row), cells, count * 2);
}

// Instrument numbers start at 1 and 0 means none. Callers index the records with instrument - 1,
// so this must hold before they do.
bool has_instrument(const KitChannelInfo& channel, const KitModule& module) {
  return channel.instrument >= 1 && channel.instrument <= module.instrument_count && module.instruments;
}

void draw_channel_labels(int count, int first_row) {
  for (int c = 0; c < count; ++c) {
    // Channels alternate L1, R1, L2, R2: index 2 gives "L" and (2 + 2) / 2 = 2.
    const std::string label = std::string(c % 2 == 0 ? "L" : "R") + std::to_string((c + 2) / 2);
    PutPlayerText(1, c + first_row, 7, label);
  }
}

void update_bars(const KitPlayInfo& info, const KitModule& module) {
  const int count = std::min<int>(info.channel_count, 12);
  for (int c = 0; c < count; ++c) {
    const KitChannelInfo& channel = info.channels[c];
    const int row = c + 1;
    int level = 0;
    if (has_instrument(channel, module)) {
      level = channel.volume_bar;
      PutPlayerText(4, row, 3, NoteText(channel.note));
      // The name is written only for a note with some volume that is no marker; otherwise the last
      // name stays on the row.
      if (channel.volume > 0 && channel.note < NoteCut) {
        const KitInstrument& instrument = module.instruments[channel.instrument - 1];
        const std::string text = RightAlignedNumber(channel.instrument, 2) + " " + instrument.name;
        PutPlayerText(45, row, 7, text);
        ClearPlayerLine(45 + static_cast<int>(text.size()), row);
      }
    }
    const int length = ChannelBarLength(level);
    uint8_t cells[(BarLastColumn - BarFirstColumn + 1) * 2];
    for (int k = BarFirstColumn; k <= BarLastColumn; ++k) {
      const int i = (k - BarFirstColumn) * 2;
      cells[i] = CharBarCell;
      // The length is compared with screen columns, not with cells of the bar: level 32 gives 22
      // and lights columns 8 to 22, while levels up to 10 give at most 7 and light none. Columns
      // from 36 on light up in colour 11 instead of 3.
      cells[i + 1] = k > length ? 8 : k <= 35 ? 3 : 11;
    }
    put_cells(BarFirstColumn, row, cells, BarLastColumn - BarFirstColumn + 1);
  }
}

void update_grid(const KitPlayInfo& info, const KitModule& module) {
  const int count = std::min<int>(info.channel_count, 12);
  for (int c = 0; c < count; ++c) {
    const KitChannelInfo& channel = info.channels[c];
    uint8_t cells[(80 - GridFirstColumn + 1) * 2];
    for (int column = GridFirstColumn; column <= 80; ++column) {
      const int i = (column - GridFirstColumn) * 2;
      cells[i] = CharDot;
      cells[i + 1] = 8;
      // The note byte itself picks the column, so C-4 (40h, or 64) lands in column 40. Semitones
      // stop at 11, which leaves four columns between octaves that stay dots.
      if (channel.note != column + 24) continue;
      uint32_t rate = 0;
      if (GetKitChannelRate(c, &rate) != KitOk) rate = 0;
      if (rate == 0 || channel.volume == 0 || channel.instrument == 0) continue;
      // Level 0 stays a dot but takes the channel's colour; levels 1 to 6 pick the characters 3 to
      // 8.
      const int level = NoteGridLevel(channel.volume_bar);
      cells[i] = level == 0 ? CharDot : static_cast<uint8_t>(CharFirstBand + level - 1);
      cells[i + 1] = GridColours[c % 6];
    }
    put_cells(GridFirstColumn, c + 1, cells, 80 - GridFirstColumn + 1);
  }
  (void)module;
}

void update_instruments(const KitPlayInfo& info, const KitModule& module) {
  // One row fewer than the bars and the grid, because row 1 holds the headings.
  const int count = std::min<int>(info.channel_count, 11);
  for (int c = 0; c < count; ++c) {
    const KitChannelInfo& channel = info.channels[c];
    uint16_t position = 0;
    uint32_t rate = 0;
    if (GetKitChannelPosition(c, &position) != KitOk) position = 0;
    if (GetKitChannelRate(c, &rate) != KitOk) rate = 0;
    // A channel without an instrument record shows an empty one.
    const KitInstrument empty;
    const KitInstrument& instrument =
        has_instrument(channel, module) ? module.instruments[channel.instrument - 1] : empty;
    std::string text = RightAlignedNumber(channel.instrument, 4) + " " + RightAlignedNumber(channel.volume, 3) +
                       " " + NoteText(channel.note) + " " + FivePlaceNumber(rate) + " " +
                       FivePlaceNumber(position) + "  " + FivePlaceNumber(instrument.sample_length) + " ";
    if (instrument.looping)
      text += FivePlaceNumber(instrument.loop_start) + " " + FivePlaceNumber(instrument.loop_end) + "  ";
    else
      text += "..no loop..  ";
    // Only rates from 1 to 99998 are shown; others become zeros, which keeps the field five places
    // wide.
    text += instrument.c2_rate > 0 && instrument.c2_rate < 99999 ? FivePlaceNumber(instrument.c2_rate) : "00000";
    text += " ";
    text += EffectText(channel.command);
    PutPlayerText(4, c + 2, 7, text);
    ClearPlayerLine(4 + static_cast<int>(text.size()), c + 2);
  }
}

void update_spectrum(int view, const KitPlayInfo& info, SpectrumPeaks& peaks) {
  const uint8_t wanted = view == ViewSpectrum ? (ChannelRowNote | ChannelRowCommand) : ChannelRowNote;
  for (int c = 0; c < info.channel_count; ++c) {
    const KitChannelInfo& channel = info.channels[c];
    // Notes below 25 wrap round to large values and fail the range test, as the note markers do.
    // C-4 (64) gives index 39.
    const uint8_t index = static_cast<uint8_t>(channel.note - 25);
    if (index >= 1 && index <= 76) {
      uint32_t rate = 0;
      if (GetKitChannelRate(c, &rate) != KitOk) rate = 0;
      // The volume replaces the old peak, even a higher one.
      if ((channel.flags & wanted) != 0 && channel.volume < 65 && rate > 0) peaks.peak[index] = channel.volume;
    }
    pc::Delay(1);
  }
  uint8_t rows[4][80 * 2];
  for (int i = 1; i <= 80; ++i) {
    // Peaks fall by one on each pass before they are drawn, so a volume of 64 first shows as 63.
    if (peaks.peak[i] > 0) --peaks.peak[i];
    uint8_t column[4];
    SpectrumColumn(peaks.peak[i], column);
    for (int r = 0; r < 4; ++r) {
      rows[r][(i - 1) * 2] = column[r];
      rows[r][(i - 1) * 2 + 1] = r == 0 ? 11 : 3;
    }
  }
  for (int r = 0; r < 4; ++r) put_cells(1, 5 + r, rows[r], 80);
}

}  // namespace

// View 5 is outside the cycle: the next view from there is 1 and the previous one 4.
int NextPlayerView(int view) { return view >= 4 ? 1 : view + 1; }
int PreviousPlayerView(int view) { return view <= 1 ? 4 : std::min(view - 1, 4); }

// Adding 32 before the division by 64 rounds to the nearest: 1 gives 1, 32 gives 22 and 64 gives
// 44.
int ChannelBarLength(int level) { return (level * 44 + 32) / 64; }
// 5 gives 0, 6 gives 1 and 64 gives 6.
int NoteGridLevel(int volume_bar) { return (volume_bar * 6 + 32) / 64; }

void SpectrumColumn(int height, uint8_t out[4]) {
  // Four cells of 16 steps each, from the bottom (row 8) up to row 5.
  for (int cell = 0; cell < 4; ++cell) {
    // Height 40 leaves 40, 24, 8 and -8 steps: two full cells, one with character 23 and a blank.
    // Height 0 still puts character 15 in the bottom cell.
    const int steps = height - 16 * cell;
    uint8_t& character = out[3 - cell];
    if (steps >= 16 && cell < 3)
      character = CharEmptyColumn + 16;
    else if (steps >= 0)
      character = static_cast<uint8_t>(CharEmptyColumn + std::min(steps, 16));
    else
      character = ' ';
  }
}

void ClearViewRows() {
  uint8_t blank[ViewRows * RowBytes] = {};
  pc::WriteTextBlock(0, blank, sizeof blank);
}

void DrawViewHeader(int view, const KitModule& module, SpectrumPeaks& peaks) {
  switch (view) {
    case ViewChannelBars:
    case ViewNoteGrid:
      draw_channel_labels(std::min<int>(module.channel_count, 12), 1);
      break;
    case ViewInstruments:
      draw_channel_labels(std::min<int>(module.channel_count, 11), 2);
      PutPlayerText(4, 1, 7, "Inst Vol Not Hertz Posit Length Start LoEnd C2Rate Special FX ");
      break;
    case ViewSpectrum:
    case ViewSpectrumSt3: {
      peaks = SpectrumPeaks{};
      PutPlayerText(33, 2, 15, view == ViewSpectrumSt3 ? "\b\b\bNote Spectrum(st3)" : "Note Spectrum");
      uint8_t rule[80 * 2];
      for (int i = 0; i < 80; ++i) {
        rule[i * 2] = CharRule;
        rule[i * 2 + 1] = 8;
      }
      put_cells(1, 4, rule, 80);
      put_cells(1, 9, rule, 80);
      break;
    }
    default:
      break;
  }
}

void UpdateChannelView(int view, const KitPlayInfo& info, const KitModule& module, SpectrumPeaks& peaks) {
  switch (view) {
    case ViewChannelBars:
      update_bars(info, module);
      break;
    case ViewNoteGrid:
      update_grid(info, module);
      break;
    case ViewInstruments:
      update_instruments(info, module);
      break;
    case ViewSpectrum:
    case ViewSpectrumSt3:
      update_spectrum(view, info, peaks);
      break;
    default:
      break;
  }
}
