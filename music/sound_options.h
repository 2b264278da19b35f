// The sound options: what the command line and the environment variable
// "MIDAS" may say about the sound device, before any sound is made.
//
// An option is "-" or "/" followed by a lower-case letter and its value:
//   s<1..5> device (1 GUS, 2 PAS, 3 WSS, 4 SB, 5 No Sound)   p<hex> port
//   d<n> DMA channel   i<n> IRQ   m<n> mixing rate in Hz
//   o<8|1|m|s...> output mode   e no EMS   t no BPM tempos   u surround
//   v accepted, no effect
// ParseSoundOption gives the kit's error code of a bad option (KitOk when
// the option is good; see sound_kit.h for the texts).
#pragma once
#include <cstdint>
#include <string_view>

enum class SoundDevice : uint8_t { Automatic = 0, Gus = 1, Pas = 2, Wss = 3, SoundBlaster = 4, NoSound = 5 };

// Bits of SoundSettings::output_mode; 0 means automatic.
constexpr uint8_t OutputMode8Bit = 0x01;
constexpr uint8_t OutputMode16Bit = 0x02;
constexpr uint8_t OutputModeMono = 0x04;
constexpr uint8_t OutputModeStereo = 0x08;

struct SoundSettings {
  SoundDevice device = SoundDevice::Automatic;
  int32_t port = -1;  // -1: unset (detected)
  int32_t irq = -1;
  int32_t dma = -1;
  uint32_t mixing_rate_hz = 44100;
  uint8_t output_mode = 0;
  bool use_ems = true;
  bool bpm_tempos = true;
  bool surround = false;
};

// The settings of this run (the defaults until the kit parses its options).
extern SoundSettings SoundOptions;

int ParseSoundOption(std::string_view option, SoundSettings& settings);
// Blank-separated options, as "MIDAS" holds them; stops at the first bad one.
int ParseSoundOptionList(std::string_view options, SoundSettings& settings);
