// Every sample the composer makes is centred (its values add up to 0) and
// begins at 0; a drum also ends at 0, and a tone's loop begins at 0, so no
// note starts or stops with a step and no offset eats the mix's headroom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "tools/modcompose/song.h"
#include "tools/modcompose/synth.h"

namespace {

struct Instrument {
  std::string name;
  std::vector<int8_t> data;
  uint32_t loop_start = 0;
  uint32_t loop_length = 0;  // 0: a one-shot
};

// What a sample must be: the offset is measured on the +-128 scale.
void ExpectCentred(const Instrument& s) {
  SCOPED_TRACE(s.name);
  ASSERT_FALSE(s.data.empty());
  const long sum = std::accumulate(s.data.begin(), s.data.end(), 0L);
  EXPECT_EQ(sum, 0) << "mean " << static_cast<double>(sum) / s.data.size();
  EXPECT_EQ(s.data.front(), 0);
  if (s.loop_length == 0) {
    EXPECT_EQ(s.data.back(), 0);
    return;
  }
  ASSERT_LE(s.loop_start + s.loop_length, s.data.size());
  EXPECT_EQ(s.data[s.loop_start], 0);
  const long loop_sum = std::accumulate(s.data.begin() + s.loop_start,
                                        s.data.begin() + s.loop_start + s.loop_length, 0L);
  EXPECT_EQ(loop_sum, 0);
}

Instrument FromTone(const char* name, const modcompose::Tone& tone) {
  return {name, tone.data, tone.loop_start, tone.loop_length};
}

TEST(Synth, EveryInstrumentIsCentredAndStartsAtZero) {
  const Instrument instruments[] = {
      {"kick", modcompose::SynthKick()},
      {"snare", modcompose::SynthSnare()},
      {"hat", modcompose::SynthHihat()},
      {"crash", modcompose::SynthCrash()},
      FromTone("saw", modcompose::SynthTone(0, 64)),
      FromTone("pulse 25", modcompose::SynthTone(1, 32, 25)),
      FromTone("pulse 10", modcompose::SynthTone(1, 32, 10)),
      FromTone("square", modcompose::SynthTone(1, 32, 50)),
      FromTone("triangle", modcompose::SynthTone(2, 32)),
  };
  for (const Instrument& s : instruments) ExpectCentred(s);
}

// The tones keep their loudness: centring moves a narrow pulse up, it does
// not shrink it.
TEST(Synth, TonesSwingAsFarAsBefore) {
  struct Case {
    modcompose::Tone tone;
    int swing;  // highest minus lowest value of the loop
  } cases[] = {
      {modcompose::SynthTone(0, 64), 214},
      {modcompose::SynthTone(1, 32, 25), 172},
      {modcompose::SynthTone(1, 32, 50), 172},
      {modcompose::SynthTone(2, 32), 214},
  };
  for (const Case& c : cases) {
    const auto loop = c.tone.data.begin() + c.tone.loop_start;
    const auto [low, high] = std::minmax_element(loop, loop + c.tone.loop_length);
    EXPECT_NEAR(*high - *low, c.swing, 3);
  }
}

// The music file kwazapp ships, read back from its bytes.
std::vector<Instrument> SamplesOfMod(const std::vector<uint8_t>& b) {
  std::vector<Instrument> samples;
  if (b.size() < 1084) return samples;
  const auto word = [&](size_t at) { return static_cast<uint32_t>(b[at] << 8 | b[at + 1]) * 2; };
  int patterns = 0;
  for (int i = 0; i < 128; ++i) patterns = std::max(patterns, b[952 + i] + 1);
  const int channels = std::string(b.begin() + 1080, b.begin() + 1084) == "M.K." ? 4 : b[1080] - '0';
  size_t at = 1084 + static_cast<size_t>(patterns) * 64 * channels * 4;
  for (int i = 0; i < 31; ++i) {
    const size_t header = 20 + 30 * i;
    const uint32_t length = word(header + 22);
    if (length == 0) continue;
    Instrument s;
    s.name = std::string(reinterpret_cast<const char*>(&b[header]), 22).c_str();
    if (at + length > b.size()) return {};
    s.data.assign(b.begin() + at, b.begin() + at + length);
    const uint32_t loop_length = word(header + 28);
    if (loop_length > 2) {
      s.loop_start = word(header + 26);
      s.loop_length = loop_length;
    }
    at += length;
    samples.push_back(s);
  }
  return samples;
}

TEST(ThrashSong, EverySampleOfTheBuiltFileIsCentred) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(modcompose::WriteMod(modcompose::ComposeThrash(), bytes, error)) << error;
  std::vector<uint8_t> shipped;
  if (std::FILE* f = std::fopen(ORMU_BINARY_DIR "/thrash.dat", "rb")) {
    for (int c; (c = std::fgetc(f)) != EOF;) shipped.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
  }
  EXPECT_EQ(shipped, bytes) << "build/thrash.dat is not the composed song";
  const std::vector<Instrument> samples = SamplesOfMod(bytes);
  ASSERT_EQ(samples.size(), 8u);
  for (const Instrument& s : samples) ExpectCentred(s);
}

}  // namespace
