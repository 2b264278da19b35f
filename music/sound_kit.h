// The sound kit: thirteen operations that load and play MOD and S3M modules,
// over the virtual PC's module engine (pc/sound.h). Every operation yields
// an error code, KitOk (0) for success; any other code belongs in
// ReportKitError.
//
// Call order of a player: SetKitDefaults, ParseKitEnvironment,
// ParseKitOptions, InitKit, PlayModuleFile, SetKitMasterVolume, then
// GetKitInformation (and the channel rate and sample position) on every
// pass, SetKitPosition, StopKitPlaying / PlayKitModule for a restart,
// FreeKitModule, CloseKit. AllocateKitBlock and FreeKitBlock serve the
// caller's records.
//
// Devices: the card the virtual PC has answers as the Gravis Ultrasound
// (the host's audio device and the WAV card both mix 44.1 kHz 16-bit
// stereo, as that card does); the silent card, and no card at all, answer
// as No Sound, which plays in time and makes no sound. A forced device 1..4
// whose port, IRQ and DMA are all unset must be detected: without a card
// that gives "Unable to detect Sound Device values". A forced No Sound plays
// silently on whatever card there is.
#pragma once
#include <cstddef>
#include <cstdint>

#include "music/sound_options.h"

enum KitError : int {
  KitOk = 0,
  KitErrorIllegalDevice,
  KitErrorInvalidOutputMode,
  KitErrorUnknownOption,
  KitErrorInvalidOption,
  KitErrorUndetectedDevice,
  KitErrorUnknownModuleFormat,
  KitErrorFileOpen,
  KitErrorFileRead,
  KitErrorModuleTruncated,
  KitErrorNoOrders,
  KitErrorNoChannels,
  KitErrorTooManyChannels,
  KitErrorTooManyInstruments,
  KitErrorTooManyPatterns,
  KitErrorModuleDamaged,
  KitErrorOutOfMemory,
  KitErrorModuleTooLarge,
  KitErrorNotInitialised,
  KitErrorNoModule,
  KitErrorBadChannel,
  KitErrorBadBlock,
  KitErrorCount
};

// The text of an error code ("Unknown module format").
const char* KitErrorMessage(int error);

// Flags of KitChannelInfo::flags.
constexpr uint8_t ChannelRowNote = 0x20;     // the row has a note or instrument
constexpr uint8_t ChannelRowCommand = 0x80;  // the row has a command

constexpr uint8_t NoteCut = 0xFE;
constexpr uint8_t NoNote = 0xFF;

struct KitChannelInfo {
  uint8_t flags = 0;
  uint8_t note = NoNote;      // octave << 4 | semitone 0..11, NoteCut, NoNote
  uint8_t instrument = 0;     // 1-based, 0 none
  uint8_t volume = 0;         // 0..64
  uint8_t command = 0;        // S3M numbering (A = 1) for S3M, 0..15 for MOD
  uint8_t command_value = 0;
  uint8_t volume_bar = 0;     // 0..64, the level now
  const char* command_name = "";
};

// Filled by GetKitInformation; the caller sets channel_count and channels.
struct KitPlayInfo {
  uint16_t channel_count = 0;
  uint16_t frame_flag = 0;  // 1 when something changed since the last call
  uint16_t speed = 0;
  uint16_t tempo = 0;       // beats per minute
  uint16_t position = 0;    // order index from 0
  uint16_t pattern = 0;
  uint16_t row = 0;
  uint16_t loop_count = 0;  // times playback went back to an earlier order
  KitChannelInfo* channels = nullptr;
};

struct KitInstrument {
  char name[33] = {};
  uint16_t sample_length = 0;  // sample frames (65535 at most)
  uint16_t loop_start = 0;
  uint16_t loop_end = 0;
  uint8_t looping = 0;         // 1: the sample loops
  uint32_t c2_rate = 0;        // the rate that plays middle C
};

struct KitModule {
  char song_name[33] = {};
  uint16_t song_length = 0;    // orders
  uint16_t instrument_count = 0;
  uint16_t channel_count = 0;
  uint8_t flags = 0;           // S3M: the header's flags; written by a restart
  KitInstrument* instruments = nullptr;  // instrument_count records, number n at [n - 1]
};

// 1. Device automatic, port/IRQ/DMA unset, 44100 Hz, output mode
//    automatic, expanded memory used.
int SetKitDefaults();
// 2. The blank-separated options of the environment variable "MIDAS".
int ParseKitEnvironment();
// 3. Program parameters 1..argc-1. Without arguments: the parameters this
//    run was started with (RememberProgramParameters).
int ParseKitOptions(int argc, char** argv);
int ParseKitOptions();
void RememberProgramParameters(int argc, char** argv);
// 4. Choose and open the device (see above), start the timer.
int InitKit();
// 5. Identify (the first 1084 bytes), load and play from order 0 with
//    `effect_channels` extra channels (0 here); `module` receives the
//    module record, owned by the kit until FreeKitModule.
int PlayModuleFile(const char* file_name, int effect_channels, KitModule** module);
// 6. 0..64.
int SetKitMasterVolume(int volume);
// 7. Into info and info->channels (info->channel_count entries).
int GetKitInformation(KitPlayInfo* info);
// 8. The channel's rate in hertz (0 when silent) and sample position.
int GetKitChannelRate(int channel, uint32_t* rate_hz);
int GetKitChannelPosition(int channel, uint16_t* sample_position);
// 9. Order index; one past the last order (or beyond) is the first.
int SetKitPosition(int position);
// 10. Stop playing; play again from `loop_start` (loop end 7FFFh: the whole
//     song), on channels first_channel .. first_channel + count - 1.
int StopKitPlaying(KitModule* module);
int PlayKitModule(KitModule* module, int first_channel, int channel_count, int loop_start,
                  int loop_end);
// 11. Stop, release the module and its record.
int FreeKitModule(KitModule* module);
// 12. Undo InitKit (nothing to undo is no error).
int CloseKit();
// 13. Blocks of the kit's heap (zeroed).
int AllocateKitBlock(size_t size, void** block);
int FreeKitBlock(void* block);

// The error routine: 80x25 text mode, "MIDAS Error: " and the message, a
// key, the kit closed ("FATAL: MIDAS uninitialization error: " when that
// fails too), the program ended with exit code 0. The cleanup set with
// SetKitErrorCleanup runs before the end (the player saves the settings).
[[noreturn]] void ReportKitError(int error);
void SetKitErrorCleanup(void (*cleanup)());

// The start-up's check: the parameters kept, defaults, "MIDAS", the
// parameters; a bad option goes to the error routine.
void CheckSoundOptions(int argc, char** argv);

// What InitKit chose (Automatic before it ran).
SoundDevice GetKitDevice();
// The kit heap's size in bytes (for tests of a heap that runs out).
void SetKitHeapSize(size_t bytes);
constexpr size_t DefaultKitHeapSize = 16u << 20;
