// ScreenAnsiDevice: the ANSI interpreter drawing on the live text screen,
// at the hardware cursor, in the console's current text attribute. The
// ANSiMation way of the text viewer plays files through it.
//
// The window is the whole screen, as its size stands in the BIOS data area
// (80x25 or 80x50). Every character reads the cursor from the video BIOS
// and sets it back after the move; the cell goes straight into text memory
// when the console's direct video is on (waiting out the CGA's snow when
// snow checking is on) and through the BIOS write-character service
// otherwise. Scrolling moves the rows in text memory, or asks the BIOS.
//
// How this device differs from the buffer: invalid parameters count 0,
// cursor moves stay inside the window and take the low 8 bits of their
// count, BEL sounds a 440 Hz tone for 100 ms, and the colour mode is not
// looked at.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ansi/ansi_interpreter.h"

class ScreenAnsiDevice {
 public:
  static constexpr int16_t InvalidParameter = 0;

  // Defined next to the device's operations, so the parser's calls inline.
  void Write(const uint8_t* data, size_t size);
  void Write(std::string_view text) {
    Write(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  }

  // The interpreter's calls (see ansi_interpreter.h).
  void StoreRun(const uint8_t* chars, size_t count);
  void StoreChar(uint8_t c);
  void ControlByte(uint8_t c);
  void Command(uint8_t final, const AnsiParameters& parameters);

  bool InSequence() const { return interpreter_.InSequence(); }

  // Position kept by ESC [ s (1-based, relative to the window); 0, 0 means
  // nothing saved. It survives from picture to picture.
  int saved_column = 0;
  int saved_row = 0;

 private:
  AnsiInterpreter<ScreenAnsiDevice> interpreter_;
};
