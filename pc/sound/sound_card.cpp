// Choosing, opening, feeding and closing the sound card.
//
// The card is opened on first use. Push cards (see sound_internal.h) count
// the frames they have been given since they opened and are handed the
// missing ones whenever machine time has moved on.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "pc/runtime/machine_internal.h"
#include "pc/settings/machine_settings.h"
#include "pc/sound/card_backends.h"
#include "pc/sound/sound_internal.h"

namespace pc::sound {
namespace {

// Guarded by sound_lock. opened may be true with no backend: "off" or a failed open also counts,
// so later calls do not try again.
struct CardState {
  bool opened = false;
  bool hooks_registered = false;
  SoundCardInfo info;
  std::unique_ptr<CardBackend> backend;
  uint64_t start_us = 0;        // machine time when the card opened
  uint64_t frames_pushed = 0;   // frames handed over since then
  // Set while catch_up_locked runs, so a nested call returns instead of pushing the same frames
  // twice.
  bool catching_up = false;
};

CardState& card() {
  static CardState state;
  return state;
}

// Starts from a fresh record, so kind None keeps the default format fields; a name too long for
// the field is cut.
void set_info(SoundCardKind kind, const char* name) {
  SoundCardInfo& info = card().info;
  info = SoundCardInfo{};
  info.kind = kind;
  if (kind != SoundCardKind::None) {
    info.rate_hz = MixRateHz;
    info.channels = MixChannels;
    info.bits = 16;
  }
  std::snprintf(info.name, sizeof info.name, "%s", name);
}

// Restarts the clock and the frame count together: a new card owes no samples for the time before
// it was attached.
void attach_locked(std::unique_ptr<CardBackend> backend, SoundCardKind kind, const char* name) {
  CardState& state = card();
  state.backend = std::move(backend);
  set_info(kind, name);
  state.start_us = detail::NowUs();
  state.frames_pushed = 0;
}

void open_from_setting_locked(const char* setting_or_null) {
  CardState& state = card();
  state.opened = true;
  // A null argument falls back to the machine settings; if that is empty too, virtual time means
  // "off" and real time means "auto".
  const char* setting = setting_or_null ? setting_or_null : detail::Settings().sound.c_str();
  bool virtual_time = detail::GetTimeMode() == detail::TimeMode::Virtual;
  if (!setting || !*setting) setting = virtual_time ? "off" : "auto";
  std::string_view choice(setting);

  if (choice == "off") {
    set_info(SoundCardKind::None, "none");
  } else if (choice == "silent") {
    // A bare "wav:" has no path and falls through to the unknown-setting message.
    attach_locked(make_silent_card(), SoundCardKind::Silent, "silent");
  } else if (choice.substr(0, 4) == "wav:" && choice.size() > 4) {
    auto backend = open_wav_card(setting + 4);
    if (backend) {
      attach_locked(std::move(backend), SoundCardKind::Wav, "wav file");
    } else {
      set_info(SoundCardKind::None, "none");
    }
  } else if (choice == "auto") {
    char name[48] = {};
    auto backend = open_host_card(!virtual_time, name, sizeof name);
    if (backend) {
      attach_locked(std::move(backend), SoundCardKind::Host, name);
    } else {
      set_info(SoundCardKind::None, "none");
    }
  } else {
    std::fprintf(stderr, "VPC_SOUND: unknown setting \"%s\" (use auto, off, silent or wav:PATH)\n",
                 setting);
    set_info(SoundCardKind::None, "none");
  }
}

void on_time_passed(uint64_t) {
  std::lock_guard<std::mutex> guard(sound_lock());
  // Passing time feeds an open card but does not open one.
  if (card().opened) catch_up_locked();
}

void on_shutdown() { detail::CloseSoundCard(); }

void register_hooks_locked() {
  CardState& state = card();
  // Closing the card leaves this flag set, so a reopened card does not register the hooks a second
  // time.
  if (state.hooks_registered) return;
  state.hooks_registered = true;
  detail::AddTimeListener(on_time_passed);
  detail::AddShutdownHook(on_shutdown);
}

// Take the backend out under the lock and close it outside: a device
// thread may be waiting for the lock to finish its last buffer.
void close_card(bool close_module) {
  std::unique_ptr<CardBackend> backend;
  {
    std::lock_guard<std::mutex> guard(sound_lock());
    CardState& state = card();
    // The frames still due are mixed first, while the module is open, so the end of the sound
    // reaches the card.
    if (state.opened) catch_up_locked();
    if (close_module) close_module_locked();
    backend = std::move(state.backend);
    state.opened = false;
    set_info(SoundCardKind::None, "none");
  }
  if (backend) backend->close();
}

}  // namespace

std::mutex& sound_lock() {
  static std::mutex lock;
  return lock;
}

// Callers run this before they change what is heard, so the time up to now is mixed with the old
// state.
void ensure_started_locked() {
  register_hooks_locked();
  if (!card().opened) open_from_setting_locked(nullptr);
  catch_up_locked();
}

void catch_up_locked() {
  CardState& state = card();
  // A card that pulls asks for its own samples, so nothing is pushed to it.
  if (!state.backend || state.backend->pulls() || state.catching_up) return;
  state.catching_up = true;
  uint64_t now_us = detail::NowUs();
  uint64_t elapsed_us = now_us > state.start_us ? now_us - state.start_us : 0;
  // Counted from the opening, not from the last call, so rounding does not add up: 1000 us gives
  // 44 frames, 10000 us gives 441.
  uint64_t due = elapsed_us * MixRateHz / 1000000;
  constexpr size_t ChunkFrames = 1024;
  int16_t chunk[ChunkFrames * MixChannels];
  while (state.frames_pushed < due) {
    uint64_t left = due - state.frames_pushed;
    // The fixed buffer bounds each step: 2500 frames due go out as 1024, 1024 and 452.
    size_t frames = left < ChunkFrames ? static_cast<size_t>(left) : ChunkFrames;
    mix_locked(chunk, frames);
    state.backend->push(chunk, frames);
    state.frames_pushed += frames;
  }
  state.catching_up = false;
}

}  // namespace pc::sound

namespace pc {

SoundCardInfo DetectSoundCard() {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  sound::ensure_started_locked();
  return sound::card().info;
}

SoundCardInfo UseSilentCardWhenNone() {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  sound::ensure_started_locked();
  // Covers both a card set to "off" and one that failed to open; an existing backend is kept.
  if (!sound::card().backend) {
    sound::attach_locked(sound::make_silent_card(), SoundCardKind::Silent, "silent");
  }
  return sound::card().info;
}

namespace detail {

SoundCardInfo ReopenSoundCard(const char* vpc_sound) {
  // close_card takes the lock itself and std::mutex is not recursive, so it must run before the
  // guard. False keeps the module open for the next card.
  sound::close_card(false);
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  sound::register_hooks_locked();
  sound::open_from_setting_locked(vpc_sound);
  return sound::card().info;
}

void CloseSoundCard() { sound::close_card(true); }

}  // namespace detail
}  // namespace pc
