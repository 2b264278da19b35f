// The F1 help screen: 52 rows of help text that glide up from below the
// browser, scroll smoothly under a small inertia model, and glide away on
// Esc (or "]").
//
// While the help is shown its own keyboard handler owns the keyboard: it
// keeps only the last scan code pressed (0 after a release) and passes
// nothing on, so no key typed during the help waits in the BIOS buffer
// afterwards. The typematic repeat runs at its fastest meanwhile, so a held
// key keeps pushing.
#pragma once
#include <cstdint>

constexpr int HelpRowCount = 52;
constexpr uint16_t HelpTopScanLine = 800;  // scan line 800 is buffer row 51, help row 1
constexpr uint16_t HelpBottomScanLine = (HelpRowCount + 25) * 16;
constexpr uint32_t HelpMemoryNeeded = 64000;
constexpr uint32_t HelpBufferBytes = 409 * 160;

// The scroll loop's state between frames.
struct HelpScrollState {
  int32_t Position = HelpTopScanLine;  // scan line shown
  int32_t Velocity = 0;                // eighths of a scan line a frame
  uint8_t Hold = 0;                    // frames the current key still pushes
  uint8_t CurrentKey = 0;              // scan code of the last key pressed
};

// One frame of the scroll loop before the position is shown: take the
// pending scan code (0 for none), push or brake, move, clamp to the help.
void StepHelpScroll(HelpScrollState& state, uint8_t pending_scan_code);
// Esc or "]" was the last key: the loop ends after showing this frame.
bool HelpScrollLeaving(const HelpScrollState& state);

// The whole F1 screen; returns with the display start back at scan line 0.
// Below 64000 bytes of free memory it writes "Not enough memory!" at the
// top left instead.
void ShowHelp();

// The keyboard interrupt handler while the help is shown.
void HelpKeyHandler();
