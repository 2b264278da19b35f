// Sound output of the virtual PC: one sound card and the module engine that
// plays MOD and S3M music through it, mixed with the PC speaker.
//
// The card is chosen once, on first use, from VPC_SOUND:
//   auto       the host's audio device when there is one, else no card
//              (the default of windowed runs)
//   off        no card (the default of headless runs)
//   silent     a card that consumes samples in time and plays nothing
//   wav:PATH   a card that writes what it plays to a WAV file
// The card mixes at 44100 Hz, 16-bit stereo.
//
// Timing: with the host's device in real time, the module plays from the
// audio thread. Otherwise (the silent and WAV cards, and every card on the
// virtual clock of headless runs) the mixer renders in step with machine
// time, so headless runs hear the same samples every time, as fast as the
// CPU allows. Every call below is safe against the audio thread.
//
// Module engine: one module at a time. Positions are indexes into the
// song's order list; only orders that name a real pattern are ever played
// or accepted. Key numbers are 0-based semitones, 60 being MOD C-2 and
// S3M C-4; instruments are 0-based.
//
// A player screen: DetectSoundCard (or UseSilentCardWhenNone for a "no
// sound" device that still plays in time), LoadModule, SetModuleVolume,
// StartModule, then GetModuleFrameInfo on every pass (channel notes,
// levels, rates, sample positions, the row's commands as the file numbers
// them) and GetModuleInstrument for the instrument details.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc {

enum class SoundCardKind : uint8_t { None, Host, Silent, Wav };

struct SoundCardInfo {
  SoundCardKind kind = SoundCardKind::None;
  uint32_t rate_hz = 0;   // mixing rate (0 without a card)
  uint8_t channels = 0;   // 2 = stereo
  uint8_t bits = 0;       // 16
  char name[48] = {};     // "host audio (pulseaudio)", "silent", "wav file"
};

// Open the card VPC_SOUND chooses (first call only) and describe it.
SoundCardInfo DetectSoundCard();
// Use the silent card when no card was found (a "no sound" device that
// still plays in time). Returns the card now in use.
SoundCardInfo UseSilentCardWhenNone();

// ---- Module engine ----

constexpr int MaxModuleChannels = 64;
constexpr int MaxModuleOrders = 256;

enum class ModuleLoadResult : uint8_t {
  Ok,
  FileNotFound,   // cannot open or read the file
  UnknownFormat,  // not a module the engine knows
  LoadError,      // a known format, but damaged
};

struct ModuleInfo {
  char name[33] = {};    // song name, zero-terminated
  char format[33] = {};  // e.g. "Protracker M.K.", "Scream Tracker 3"
  bool is_s3m = false;
  int channel_count = 0;
  int song_length = 0;      // orders in the order list
  int pattern_count = 0;
  int instrument_count = 0;
  int initial_speed = 0;
  int initial_bpm = 0;
  uint8_t orders[MaxModuleOrders] = {};  // pattern of each order (as stored)
};

struct ModuleInstrumentInfo {
  char name[33] = {};
  uint32_t sample_length = 0;  // in sample frames
  uint32_t loop_start = 0;
  uint32_t loop_end = 0;
  bool looping = false;
  uint32_t c2_rate_hz = 0;     // the rate that plays C-2 (MOD) / C-4 (S3M)
  uint8_t volume = 0;          // default volume 0..64
};

struct ModuleChannelInfo {
  uint8_t note = 255;        // playing key, 255 = idle
  uint8_t instrument = 255;  // playing instrument, 255 = none
  uint8_t volume = 0;        // level 0..64 (after the global volume, before the master volume)
  uint32_t rate_hz = 0;      // sample playback rate, 0 when idle
  uint32_t sample_position = 0;
  // The cell of the current row: key + 1 (0 none, 129 note off/cut),
  // instrument + 1 (0 none), the volume column (0 none, else volume + 1),
  // and the effect in the engine's own numbering: 00h..0Fh are the MOD
  // effects 0..F as stored; other formats' effects are translated to the
  // engine's internal numbers.
  uint8_t row_note = 0;
  uint8_t row_instrument = 0;
  uint8_t row_volume = 0;
  uint8_t row_effect = 0;
  uint8_t row_effect_value = 0;
  // The cell's command as the file has it, for MOD and S3M modules: MOD
  // effects 0..F (present unless effect and value are both 0), S3M
  // commands 1..26 for A..Z.
  bool row_has_command = false;
  uint8_t row_command = 0;
  uint8_t row_command_value = 0;
};

struct ModuleFrameInfo {
  int position = 0;   // order index
  int pattern = 0;
  int row = 0;
  int row_count = 0;  // rows of the current pattern
  int speed = 0;      // ticks a row
  int bpm = 0;
  int loop_count = 0; // times playback went back to an earlier order
  uint32_t time_ms = 0;
  uint32_t total_time_ms = 0;
  int global_volume = 0;  // the module's own global volume
  int channel_count = 0;
  ModuleChannelInfo channels[MaxModuleChannels];
};

// Load a module (the format comes from the content, not the name),
// replacing one already loaded. Works with or without a card.
ModuleLoadResult LoadModule(const char* path, ModuleInfo* info = nullptr);
// The same from a module's bytes (for files read through pc/dos.h, whose
// names are DOS names rather than host paths).
ModuleLoadResult LoadModuleFromMemory(const void* data, size_t size, ModuleInfo* info = nullptr);
void UnloadModule();
bool IsModuleLoaded();
int GetModuleChannelCount();  // 0 when none is loaded
bool GetModuleInfo(ModuleInfo& info);
bool GetModuleInstrument(int index, ModuleInstrumentInfo& instrument);

// Play from the first order. With `looping` off the song plays once and
// stops at its end (when playback first goes back to an earlier order; the
// frame that went back is not played, so the loop count stays as it was);
// with it on it plays on and the frame information's loop count tells how
// often it went back. The master volume is kept across starts.
bool StartModule(bool looping);
void StopModule();
void SetModuleLooping(bool looping);
bool IsModulePlaying();

// Master volume 0..64 (values outside are clamped); 64 is full level.
void SetModuleVolume(int volume);
int GetModuleVolume();

// Jump to order `position`; false (and nothing changes) unless it is an
// order that names a pattern.
bool SetModulePosition(int position);
// One playable order forward (+1) or back (-1) from the current one; a step
// that would leave the song is ignored (false).
bool StepModuleOrder(int direction);

bool GetModuleFrameInfo(ModuleFrameInfo& info);

}  // namespace pc
