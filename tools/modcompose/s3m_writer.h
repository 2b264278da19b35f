// A Scream Tracker 3 module (S3M) in memory and its writer: up to 16 PCM
// channels (alternating left and right), 8-bit samples, 64-row patterns
// packed as the format packs them, everything on 16-byte boundaries.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace modcompose {

struct S3mInstrument {
  std::string name;          // up to 27 characters
  std::vector<int8_t> data;  // signed 8-bit (stored unsigned, as ST3 does)
  bool looping = false;
  uint32_t loop_start = 0;   // in samples
  uint32_t loop_end = 0;     // one past the last looped sample
  uint8_t volume = 64;
  uint32_t c2_rate = 8363;   // the rate that plays C-4
};

constexpr uint8_t S3mNoNote = 255;
constexpr uint8_t S3mNoteCut = 254;
constexpr uint8_t S3mNoVolume = 255;

struct S3mCell {
  uint8_t note = S3mNoNote;  // octave << 4 | semitone, S3mNoteCut, S3mNoNote
  uint8_t instrument = 0;    // 1-based, 0 none
  uint8_t volume = S3mNoVolume;
  uint8_t command = 0;       // 1..26 for A..Z, 0 none
  uint8_t info = 0;
};

struct S3mPattern {
  std::vector<S3mCell> cells;  // 64 rows x channels, row-major
};

struct S3mSong {
  std::string title;           // up to 27 characters
  int channels = 4;            // 1..16
  std::vector<S3mInstrument> instruments;
  std::vector<S3mPattern> patterns;
  std::vector<uint8_t> orders;  // pattern numbers; 254 skip, 255 end
  uint8_t speed = 6;
  uint8_t tempo = 125;
  uint8_t global_volume = 64;
  uint8_t master_volume = 48;   // stereo is added
};

S3mPattern MakeEmptyS3mPattern(int channels);
S3mCell& S3mCellAt(S3mPattern& pattern, int channels, int row, int channel);
// "C-4", "F#5" to a note byte; S3mNoNote when not a note.
uint8_t ParseS3mNote(const std::string& text);

// The file's bytes; false (and `error` says why) when the song breaks a
// limit of the format.
bool WriteS3m(const S3mSong& song, std::vector<uint8_t>& out, std::string& error);

}  // namespace modcompose
