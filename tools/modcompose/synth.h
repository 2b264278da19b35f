// Synthesised instruments for our modules. Drums are one-shot samples made
// for playback at C-2 (8363 Hz) or C-3 (hats); tones are single looped
// cycles, 32 samples long (C-2 plays middle C) or 64 (bass, an octave
// lower). Noise comes from a fixed-seed generator, so the output is the
// same on every build. Every sample is centred (its values add up to 0, so
// no constant offset eats headroom or thumps at note starts); a drum starts
// and ends at 0, and a tone's cycles start at their rising zero crossing,
// a 0, so the loop flows back into it.
#pragma once
#include <cstdint>
#include <vector>

namespace modcompose {

std::vector<int8_t> SynthKick();
std::vector<int8_t> SynthSnare();
std::vector<int8_t> SynthHihat();
std::vector<int8_t> SynthCrash();
// A looped tone: an attack part followed by `cycle`-sample cycles; the loop
// covers the last cycle. `shape`: 0 saw, 1 square (pulse width `duty`
// percent), 2 triangle.
struct Tone {
  std::vector<int8_t> data;
  uint32_t loop_start = 0;
  uint32_t loop_length = 0;
};
Tone SynthTone(int shape, int cycle, int duty = 50);

}  // namespace modcompose
