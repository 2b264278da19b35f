// The program's settings: `ConfigRecord`, read once at start-up from
// "C:\ORMUCONF.CFG" and written back once at a normal exit.
//
// The file is exactly one 782-byte record, little-endian, strings as a
// length byte followed by their characters:
//
//   0   20 x 13  FileMasks       266  1  Palette
//   260 1        Delay           267  1  Volume
//   261 2        DisplayMode     268  1  PlayerView
//   263 1        ScrollbackOff   269  1  Looping
//   264 1        ColourMode      270  256 ViewerPath
//   265 1        ReadMode        526  256 ViewerParams
//
// EncodeConfig/DecodeConfig turn the record into those bytes and back; the
// in-memory layout is never written as it stands. LoadConfig also records
// `StartDirectory`, where the program returns when it ends.
#pragma once
#include <cstddef>
#include <cstdint>

#include "shell/short_string.h"

constexpr size_t ConfigRecordSize = 782;
constexpr size_t FileMaskCount = 20;

// Display modes of `DisplayMode` (0 counts as 80x25).
constexpr int16_t DisplayText25 = 25;
constexpr int16_t DisplayText50 = 50;
constexpr int16_t DisplayVga350 = 350;
constexpr int16_t DisplayVga480 = 480;
// Written by older versions, read as 480.
constexpr int16_t DisplayOldVga400 = 400;
constexpr int16_t DisplayOldVga640 = 640;

// `ColourMode` values.
constexpr uint8_t ColourNormal = 0;
constexpr uint8_t ColourIce = 1;
constexpr uint8_t ColourAscii = 2;

struct ConfigData {
  ShortString<12> FileMasks[FileMaskCount];
  uint8_t Delay = 5;              // 0..9, the text viewers' display delay
  int16_t DisplayMode = 25;       // 25, 50, 350, 480 (0 = 25; 400/640 from old files)
  uint8_t ScrollbackOff = 0;      // 0 = scrollback on
  uint8_t ColourMode = 1;         // 0 Normal, 1 iCEColor, 2 Ascii
  uint8_t ReadMode = 0;           // 0 View, 1 Read
  uint8_t Palette = 0;            // viewers' palette theme 0..6
  uint8_t Volume = 20;            // module player volume 0..64
  uint8_t PlayerView = 1;         // module player view 1..5
  uint8_t Looping = 1;            // module looping, 1 = on
  ShortString<255> ViewerPath;    // external picture viewer
  ShortString<255> ViewerParams;  // its parameters
};

// The one settings record of the program.
extern ConfigData ConfigRecord;
// Drive and directory current when the configuration was read ("C:\ART").
extern ShortString<255> StartDirectory;

// The settings of a newly created file ("*.*" as the first mask).
ConfigData DefaultConfig();

void EncodeConfig(const ConfigData& config, uint8_t bytes[ConfigRecordSize]);
// Length bytes larger than their field are cut to the field's size. A
// field outside its range takes its default (a first mask that is not a
// DOS mask becomes "*.*"); the others are taken as they stand.
ConfigData DecodeConfig(const uint8_t bytes[ConfigRecordSize]);

// Fill `ConfigRecord` from the file (creating it with the defaults when it
// cannot be opened) and record `StartDirectory`.
void LoadConfig();
// Write `ConfigRecord` as the file's only record. The record goes to
// "C:\ORMUCONF.$$$" first, which then replaces the file, so a crash or a
// full disk never leaves a shortened file; when nothing can be written the
// settings are simply not saved.
void SaveConfig();

// Where the file lives on the virtual PC, and its new copy while it is saved.
inline constexpr const char* ConfigFileName = "C:\\ORMUCONF.CFG";
inline constexpr const char* NewConfigFileName = "C:\\ORMUCONF.$$$";
