// Displays consume finished frames and feed host input to the machine.
// The runtime owns one display: the window (SDL2), the terminal or the
// headless one.
#pragma once
#include <cstdint>
#include <memory>

#include "pc/frame.h"

namespace pc::display {

class Display {
 public:
  virtual ~Display() = default;
  // Called when the program first sets a video mode (the window opens then).
  virtual void Open() = 0;
  // Show a frame whose scan lines outside `drawn` are those of the last
  // frame shown: the display compares those lines with what it shows and
  // updates only what differs.
  virtual void Present(const Frame& frame, const FrameLines& drawn) = 0;
  // Take the host's pending events: keys go to the keyboard controller
  // (pc/keyboard/keyboard_internal.h); a close request is remembered.
  virtual void PollEvents() = 0;
  // Sleep until a host event arrives or `timeout_us` passes, then poll.
  virtual void WaitEvents(uint64_t timeout_us) = 0;
  virtual bool CloseRequested() const = 0;
};

// True when the environment names a display server (DISPLAY or
// WAYLAND_DISPLAY set); cheap, loads nothing.
bool DisplayServerNamed();
// True when a display server can be reached (named, and the video driver
// initialises).
bool IsWindowAvailable();
std::unique_ptr<Display> CreateWindowDisplay();
// True when standard input and output are both terminals.
bool TerminalAvailable();
// The terminal the program runs in (pc/display/terminal_display.cpp).
std::unique_ptr<Display> CreateTerminalDisplay();
// No window, no host input (pc/display/headless_display.cpp).
std::unique_ptr<Display> CreateHeadlessDisplay();

}  // namespace pc::display
