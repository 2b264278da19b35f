// The three kinds of sound card behind pc/sound.h. A backend only moves
// finished samples (44100 Hz, 16-bit stereo) to where they go; when they
// are made is the business of sound_card.cpp.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace pc::sound {

class CardBackend {
 public:
  virtual ~CardBackend() = default;
  // True when a device thread asks for samples (mix_locked from its
  // callback); false when samples are pushed in step with machine time.
  virtual bool pulls() const { return false; }
  virtual void push(const int16_t* samples, size_t frames) = 0;
  // Called without the sound lock held (a device may wait for its thread).
  virtual void close() {}
};

// The host's audio device through SDL, or nullptr when there is none.
// `pull` = play from SDL's audio thread; otherwise queue pushed samples.
// `name` receives a short description ("host audio (pulseaudio)").
std::unique_ptr<CardBackend> open_host_card(bool pull, char* name, size_t name_size);
// A WAV file at `path`, or nullptr (with a message on stderr) when it
// cannot be created.
std::unique_ptr<CardBackend> open_wav_card(const char* path);
// Takes samples and drops them.
std::unique_ptr<CardBackend> make_silent_card();

}  // namespace pc::sound
