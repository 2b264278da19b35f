// The PC speaker as a square wave in the mixer. The phase is kept in
// 32-bit fixed point so any frequency from 1 Hz up sounds at its pitch;
// above half the mixing rate the speaker is silent, as a filtered real one
// would be.
#include "pc/speaker.h"

#include "pc/sound/sound_internal.h"

namespace pc {
namespace {

constexpr int16_t SpeakerLevel = 6000;

struct SpeakerState {
  uint32_t frequency_hz = 0;
  uint32_t phase = 0;  // one cycle = 2^32
};

SpeakerState& speaker() {
  static SpeakerState state;
  return state;
}

}  // namespace

namespace sound {

void add_speaker_locked(int16_t* out, size_t frames) {
  SpeakerState& state = speaker();
  if (state.frequency_hz == 0 || state.frequency_hz >= MixRateHz / 2) return;
  uint32_t step = static_cast<uint32_t>((static_cast<uint64_t>(state.frequency_hz) << 32) / MixRateHz);
  for (size_t i = 0; i < frames; ++i) {
    int level = (state.phase & 0x80000000u) ? -SpeakerLevel : SpeakerLevel;
    for (int c = 0; c < MixChannels; ++c) {
      int v = out[i * MixChannels + c] + level;
      out[i * MixChannels + c] = static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
    }
    state.phase += step;
  }
}

}  // namespace sound

void SpeakerOn(uint32_t frequency_hz) {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  sound::ensure_started_locked();  // the tone starts now, not at the last mix
  speaker().frequency_hz = frequency_hz;
}

void SpeakerOff() {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  sound::ensure_started_locked();
  speaker().frequency_hz = 0;
  speaker().phase = 0;
}

}  // namespace pc
