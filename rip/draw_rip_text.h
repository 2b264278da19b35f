// Drawing RIPscrip text on the graphics screen: the scanner fed with bytes,
// plain text through the BIOS teletype in colour 15, commands through
// ExecuteRipCommand. Graphics must be started.
#pragma once
#include <cstddef>
#include <cstdint>

#include "rip/rip_scanner.h"

enum class RipTextEnd : uint8_t {
  More,       // every byte was scanned
  EndOfFile,  // a 1Ah byte: nothing behind it is RIPscrip
  KeyHeld,    // the key-down table reports a key: drawing stops
};

// Scans `length` bytes in order. With `watch_keys`, the viewer's key-down
// table is looked at after every character (not between the two halves of
// a line end).
RipTextEnd DrawRipText(RipScannerState& state, const uint8_t* data, size_t length, bool watch_keys);
// The end of the text: the pending command, if any, is executed.
void FinishRipText(RipScannerState& state);
// A whole file's bytes drawn from a fresh scanner, without the key watch,
// the pending command executed at the end (pictures, tests, benchmarks).
void DrawRipPicture(const uint8_t* data, size_t length);
