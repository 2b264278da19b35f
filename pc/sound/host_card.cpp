// The host's audio device through SDL2 (PulseAudio, PipeWire or ALSA).
//
// On a machine without a sound device SDL still tries ALSA, which prints
// its complaints straight to stderr; those would land on the user's
// terminal, so stderr is pointed at /dev/null while SDL talks to the audio
// system. The device is opened at our own format with no changes allowed,
// so SDL converts to whatever the device runs at.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "pc/display/sdl_library.h"
#include "pc/sound/card_backends.h"
#include "pc/sound/sound_internal.h"

namespace pc::sound {
namespace {

// Only called once LoadSdl has succeeded (the card is open).
const host::SdlLibrary& sdl() { return *host::LoadSdl(); }

// Keeps stderr quiet for as long as it lives.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null_fd = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null_fd >= 0) dup2(null_fd, STDERR_FILENO);
    if (null_fd >= 0) ::close(null_fd);
  }
  ~QuietStderr() {
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// Samples queued ahead on the virtual clock are capped at half a second:
// a headless run goes faster than the device plays.
constexpr uint32_t MaxQueuedBytes = MixRateHz * MixChannels * 2 / 2;

void fill_from_mixer(void*, Uint8* stream, int length) {
  std::lock_guard<std::mutex> guard(sound_lock());
  mix_locked(reinterpret_cast<int16_t*>(stream),
             static_cast<size_t>(length) / (MixChannels * sizeof(int16_t)));
}

class HostCard final : public CardBackend {
 public:
  HostCard(SDL_AudioDeviceID device, bool pull) : device_(device), pull_(pull) {}
  ~HostCard() override { close(); }

  bool pulls() const override { return pull_; }

  void push(const int16_t* samples, size_t frames) override {
    if (pull_ || device_ == 0) return;
    uint32_t bytes = static_cast<uint32_t>(frames * MixChannels * sizeof(int16_t));
    if (sdl().GetQueuedAudioSize(device_) + bytes > MaxQueuedBytes) return;
    sdl().QueueAudio(device_, samples, bytes);
  }

  void close() override {
    if (device_ == 0) return;
    QuietStderr quiet;
    sdl().CloseAudioDevice(device_);  // waits for the callback to finish
    device_ = 0;
    sdl().QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  SDL_AudioDeviceID device_;
  bool pull_;
};

}  // namespace

std::unique_ptr<CardBackend> open_host_card(bool pull, char* name, size_t name_size) {
  if (host::LoadSdl() == nullptr) return nullptr;
  QuietStderr quiet;
  if (sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec wanted{};
  wanted.freq = static_cast<int>(MixRateHz);
  wanted.format = AUDIO_S16SYS;
  wanted.channels = MixChannels;
  wanted.samples = 1024;
  wanted.callback = pull ? fill_from_mixer : nullptr;
  SDL_AudioSpec obtained;
  SDL_AudioDeviceID device = sdl().OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    sdl().QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* driver = sdl().GetCurrentAudioDriver();
  std::snprintf(name, name_size, "host audio (%s)", driver ? driver : "sdl");
  sdl().PauseAudioDevice(device, 0);
  return std::make_unique<HostCard>(device, pull);
}

}  // namespace pc::sound
