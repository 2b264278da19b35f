/*
 * Builds complete MOD and S3M images in memory, so the music tests need no song files. Both makers
 * fill a song structure with two square-wave instruments and one row of notes per pattern, then
 * hand it to the modcompose writer and return the bytes. Put16 lets a test patch a header field
 * afterwards.
 */
#include "tests/music/test_songs.h"

#include <string>

#include "tools/modcompose/mod_writer.h"
#include "tools/modcompose/s3m_writer.h"

namespace testsong {
namespace {

std::vector<int8_t> square(int length) {
  std::vector<int8_t> data;
  // One wave is 32 samples, 16 high and 16 low. The 64-byte loop holds exactly two waves, so it
  // repeats without a break.
  for (int i = 0; i < length; ++i) data.push_back(static_cast<int8_t>(i % 32 < 16 ? 90 : -90));
  return data;
}

}  // namespace

std::vector<uint8_t> MakeMod(int channels, int patterns, int speed) {
  modcompose::ModSong mod;
  mod.title = "test " + std::to_string(channels) + " channels";
  mod.channels = channels;
  modcompose::ModSample looped{"looped square", square(64), 0, 48, 0, 64};
  modcompose::ModSample once{"one shot", square(2000), 0, 40, 0, 0};
  mod.samples = {looped, once};
  for (int p = 0; p < patterns; ++p) {
    modcompose::ModPattern pattern = modcompose::MakeEmptyPattern(channels);
    for (int c = 0; c < channels; ++c) {
      modcompose::ModCell& cell = modcompose::CellAt(pattern, channels, 0, c);
      // Even channels get sample 1, the looped one, and odd channels sample 2.
      cell.sample = static_cast<uint8_t>(c % 2 + 1);
      cell.period = modcompose::NotePeriod(2, c % 12);
    }
    // Effect F sets the speed only for parameters below 32; higher ones set the tempo in BPM.
    // Callers should stay at 31 or less.
    modcompose::CellAt(pattern, channels, 0, 0).effect = 0xF;
    modcompose::CellAt(pattern, channels, 0, 0).parameter = static_cast<uint8_t>(speed);
    mod.patterns.push_back(pattern);
    // Each pattern is played once, in order, so the song has as many orders as patterns.
    mod.orders.push_back(static_cast<uint8_t>(p));
  }
  std::vector<uint8_t> bytes;
  std::string error;
  modcompose::WriteMod(mod, bytes, error);
  return bytes;
}

std::vector<uint8_t> MakeS3m(int channels, int patterns, int speed, uint32_t c2_rate) {
  modcompose::S3mSong song;
  song.title = "test s3m";
  song.channels = channels;
  song.speed = static_cast<uint8_t>(speed);
  // The loop runs from 0 to 64, the whole sample, at volume 48.
  modcompose::S3mInstrument looped{"looped square", square(64), true, 0, 64, 48, c2_rate};
  modcompose::S3mInstrument once{"one shot", square(2000), false, 0, 0, 40, 8363};
  song.instruments = {looped, once};
  for (int p = 0; p < patterns; ++p) {
    modcompose::S3mPattern pattern = modcompose::MakeEmptyS3mPattern(channels);
    for (int c = 0; c < channels; ++c) {
      modcompose::S3mCell& cell = modcompose::S3mCellAt(pattern, channels, 0, c);
      // Octave 4 sits in the high four bits. c % 12 stays below 16 and cannot disturb it: channel
      // 14 gives 0x42.
      cell.note = static_cast<uint8_t>(0x40 | c % 12);
      cell.instrument = static_cast<uint8_t>(c % 2 + 1);
    }
    modcompose::S3mCellAt(pattern, channels, 0, 0).command = 1;  // A: speed
    modcompose::S3mCellAt(pattern, channels, 0, 0).info = static_cast<uint8_t>(speed);
    song.patterns.push_back(pattern);
    song.orders.push_back(static_cast<uint8_t>(p));
  }
  std::vector<uint8_t> bytes;
  std::string error;
  modcompose::WriteS3m(song, bytes, error);
  return bytes;
}

// Writes the low byte first, as S3M headers store words: 300 becomes 2Ch, 01h. Both at and at + 1
// must lie inside the vector, which is not grown.
void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace testsong
