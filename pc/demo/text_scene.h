// The demo's text-mode part: a screen drawn through the console (colours,
// box drawing, a console window that types and scrolls), a smooth scroll
// down to a second screen further on in text memory, and a DAC colour cycle
// over the logo there.
#pragma once

namespace vpcdemo {

enum class Next { Continue, Quit };

// Mode 03h, both screens, and the scroll between them; returns when a key
// asks for the next part (or Esc for the end).
Next RunTextScene();

// A key, with extended keys read whole; true when it was Esc.
bool ReadKeyIsEscape();

}  // namespace vpcdemo
