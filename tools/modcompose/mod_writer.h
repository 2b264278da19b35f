// A ProTracker MOD file in memory and its writer: 31 samples, 4, 6, 8 or
// an even 10..32 channels, 64-row patterns. The writer follows the file layout exactly
// (big-endian word lengths, the channel signature at 1080, the patterns
// from 1084, then the signed 8-bit sample data).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace modcompose {

struct ModSample {
  std::string name;            // up to 22 characters
  std::vector<int8_t> data;    // signed 8-bit; an odd length gets one pad byte
  uint8_t finetune = 0;        // 0..15
  uint8_t volume = 64;         // 0..64
  uint32_t loop_start = 0;     // in bytes (even)
  uint32_t loop_length = 0;    // in bytes (even); 0 = no loop
};

struct ModCell {
  uint8_t sample = 0;    // 1..31, 0 = none
  uint16_t period = 0;   // Amiga period, 0 = none
  uint8_t effect = 0;    // 0..F
  uint8_t parameter = 0;
};

constexpr int ModRows = 64;

struct ModPattern {
  // rows x channels, row-major
  std::vector<ModCell> cells;
};

struct ModSong {
  std::string title;              // up to 20 characters
  int channels = 4;               // 4, 6, 8, or even 10..32 ("nnCH")
  std::vector<ModSample> samples; // at most 31
  std::vector<ModPattern> patterns;
  std::vector<uint8_t> orders;    // 1..128 pattern numbers
};

ModPattern MakeEmptyPattern(int channels);
ModCell& CellAt(ModPattern& pattern, int channels, int row, int channel);

// The file's bytes; false (and `error` says why) when the song breaks a
// limit of the format.
bool WriteMod(const ModSong& song, std::vector<uint8_t>& out, std::string& error);

// The period of a note in ProTracker's three octaves (finetune 0):
// octave 1..3, semitone 0..11 (C..B); 0 outside that range.
uint16_t NotePeriod(int octave, int semitone);
// "C-2", "C#2", "A-3" ... to a period; 0 when not a note.
uint16_t ParseNote(const std::string& text);

}  // namespace modcompose
