// The player screen's channel views in rows 1..12: 1 channel bars, 2 note
// grid, 3 instrument detail, 4 and 5 note spectrum (5 only counts rows
// with a note, as Scream Tracker 3 shows it). PgUp and PgDn cycle 1..4.
#pragma once
#include <cstdint>

#include "music/sound_kit.h"

constexpr int ViewChannelBars = 1;
constexpr int ViewNoteGrid = 2;
constexpr int ViewInstruments = 3;
constexpr int ViewSpectrum = 4;
constexpr int ViewSpectrumSt3 = 5;

// PgUp: view + 1, after 4 back to 1. PgDn: view - 1, below 1 to 4.
int NextPlayerView(int view);
int PreviousPlayerView(int view);

// One byte per spectrum column, indexes 1..80 (0 unused).
struct SpectrumPeaks {
  uint8_t peak[81] = {};
};

// The labels or titles of `view` (the spectrum views zero `peaks`).
void DrawViewHeader(int view, const KitModule& module, SpectrumPeaks& peaks);
// Rows 1..12 to character 0 on black.
void ClearViewRows();
// One pass of `view` from the newest information.
void UpdateChannelView(int view, const KitPlayInfo& info, const KitModule& module,
                       SpectrumPeaks& peaks);

// Bar length of view 1 (level * 44 / 64 rounded) and the note grid's
// level of view 2 (volume bar * 6 / 64 rounded).
int ChannelBarLength(int level);
int NoteGridLevel(int volume_bar);
// Characters of spectrum rows 5..8 for peak height h (index 0 is row 5).
void SpectrumColumn(int height, uint8_t out[4]);
