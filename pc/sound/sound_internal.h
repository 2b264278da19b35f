// The pieces of the sound unit and how they meet.
//
// One lock (sound_lock) guards the mixer, the module engine and the card:
// the audio thread takes it for every buffer it fills, and every public call
// takes it before touching state. Functions named *_locked expect the
// caller to hold it.
//
// The card either pulls samples (the host's device in real time: SDL's
// audio thread calls mix_locked) or is pushed them (silent, WAV, and the
// host's device on the virtual clock): push cards are brought up to machine
// time by catch_up_locked, which the time listener and every public call
// run, so the rendered amount follows the clock exactly.
#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "pc/sound.h"

namespace pc::sound {

constexpr uint32_t MixRateHz = 44100;  // every card mixes at this rate
constexpr int MixChannels = 2;         // interleaved stereo, signed 16-bit

std::mutex& sound_lock();

// Open the card on first use (registers the time listener and the shutdown
// hook), then bring a push card up to machine time. Lock held.
void ensure_started_locked();
void catch_up_locked();

// The mixer: `frames` stereo frames of module + speaker into `out`.
void mix_locked(int16_t* out, size_t frames);

// The module engine's part of a mix: writes `frames` frames (silence when
// nothing plays).
void render_module_locked(int16_t* out, size_t frames);
void close_module_locked();

// The speaker's part of a mix: adds its square wave to `out`.
void add_speaker_locked(int16_t* out, size_t frames);

}  // namespace pc::sound

namespace pc::detail {

// Close the card in use and open the one `vpc_sound` names ("auto", "off",
// "silent", "wav:PATH"; nullptr = as VPC_SOUND and the time mode choose).
// For tests that try several cards in one process.
SoundCardInfo ReopenSoundCard(const char* vpc_sound);
// Close the card (finishing a WAV file); the next use opens it again.
void CloseSoundCard();

}  // namespace pc::detail
