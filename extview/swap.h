// The swap around an external program: the program's memory written out to
// expanded memory or to a swap file before the program runs, and read back
// after it.
//
// On this machine the program stays resident while the viewer runs (the
// viewer is a process of its own and takes no memory from us), so what is
// swapped is the part of the program's state another program could
// overwrite here: the 32 KB colour text buffer at B800h. It goes to EMS
// when an expanded memory manager answers (device "EMMXXXX0"), else to the
// swap file, which is really written, committed, read back into the text
// buffer and deleted, so a full disk, a folder that takes no files or a
// swap file spoilt meanwhile fail as they would on the PC.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/short_string.h"

constexpr std::string_view SwapFileName = "C:\\ORMUSWAP.$$$";
constexpr int32_t SwapRegionBytes = 32768;

struct SwapState {
  bool UseEms = true;        // EMS is tried before the swap file
  bool EmsInUse = false;
  bool SwapFileInUse = false;
  int32_t SwapSize = 0;      // bytes swapped
  uint16_t EmsHandle = 0;
  uint16_t EmsFrame = 0;
  uint16_t SwapFileHandle = 0;
  ShortString<80> SwapFileName;
};
extern SwapState Swap;

// Exit codes when the swapped state cannot be brought back.
constexpr int ExitGrowFailed = 255;
constexpr int ExitEmsSwapInFailed = 253;
constexpr int ExitFileSwapInFailed = 254;

// Chooses EMS or the swap file `name` for `size` bytes and reserves the
// space (creates the file). False when the swap cannot go ahead.
bool PrepareSwap(int32_t size, std::string_view name);
// Swaps out, runs `program` with `command_tail`, swaps back in. 0 when the
// program ran, a DOS error code when it could not start, 1 when nothing was
// swapped out. Ends the program (253, 254) when the state cannot come back.
uint16_t RunSwapped(std::string_view program, std::string_view command_tail);
// Frees the EMS pages or closes and deletes the swap file; nothing when
// neither is in use.
void ReleaseSwap();
// ReleaseSwap once more at the program's end, whichever way it ends.
void RegisterSwapRelease();
