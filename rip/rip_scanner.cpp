// The RIPscrip scanner's state machine.
#include "rip/rip_scanner.h"

namespace {

constexpr uint8_t CarriageReturn = 13;
constexpr uint8_t LineFeed = 10;

void append(RipScannerState& s, char c) {
  // A full buffer drops the character silently, so the length never passes 8192.
  if (s.CommandLength < MaxRipCommandLength) s.Command[s.CommandLength++] = c;
}

// The character after a CR or LF.
void scan_second_half(RipScannerState& s, uint8_t c, RipScannerOutput& output) {
  s.LineEndPair = false;
  // RipLine and LineColumn stay as they are, so the next line continues the command without a '!'
  // of its own.
  if (s.Escape) {  // a '\' ended the line: the command goes on in the next one
    s.Escape = false;
    return;
  }
  s.LineColumn = 0;
  if (s.RipLine) {
    s.RipLine = false;  // the pending command stays pending
  } else {
    output.WritePlainText(c);
  }
}

void scan_in_rip_line(RipScannerState& s, char c, RipScannerOutput& output) {
  // The '|' right after '!' finds an empty buffer and runs nothing, unless an earlier line left a
  // command pending.
  if (c == '|' && !s.Escape) {
    if (s.CommandLength > 0) output.ExecuteCommand(s.Command, s.CommandLength);
    s.CommandLength = 0;
  } else if (c == '\\' && !s.Escape) {
    s.Escape = true;
  } else {
    // Before any other character the backslash itself is lost: "\n" typed as two characters adds
    // just "n".
    append(s, c);
    s.Escape = false;
  }
}

}  // namespace

void ResetRipScanner(RipScannerState& state) {
  state.CommandLength = 0;
  state.RipLine = false;
  state.Escape = false;
  state.LineEndPair = false;
  state.LineColumn = 0;
}

void ScanRipCharacter(RipScannerState& s, uint8_t c, RipScannerOutput& output) {
  if (s.LineEndPair) {
    scan_second_half(s, c, output);
    return;
  }
  if (c == CarriageReturn || c == LineFeed) {
    s.LineEndPair = true;
    return;
  }
  // Stopping at the maximum matters: a wrap to 0 would let a '!' deep in a long line pass for
  // column 1.
  if (s.LineColumn < UINT16_MAX) ++s.LineColumn;
  if (s.LineColumn == 1 && c == '!') {
    s.RipLine = true;
  } else if (!s.RipLine) {
    output.WritePlainText(c);
  } else {
    scan_in_rip_line(s, static_cast<char>(c), output);
  }
}

// The flags are left alone; ResetRipScanner must run before another file is scanned.
void FinishRipScan(RipScannerState& s, RipScannerOutput& output) {
  if (s.CommandLength > 0) output.ExecuteCommand(s.Command, s.CommandLength);
  s.CommandLength = 0;
}
