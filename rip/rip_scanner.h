// The RIPscrip scanner: one character at a time, from a file read as text.
//
// A line whose first character is '!' is a RIP line; in it every '|' ends
// the command collected so far (which is then executed) and starts the
// next. A backslash puts the following '|' or '\' into the command, and a
// backslash just before the line end joins the next line to the current
// command. Characters outside RIP lines are plain text. Line ends are taken
// as pairs (CR LF): the character after a CR or LF is its second half, so
// for a plain line only that second character (the LF) is written, and
// after an LF-only line end the next line's first character is consumed.
//
// The command collected so far stays pending across line ends; it is
// executed when the next '|' of a RIP line comes, or by the caller at the
// end of the file.
#pragma once
#include <cstdint>

// The command buffer holds at most this many characters; further characters
// of a longer command are dropped, and the command keeps its first 8192.
constexpr uint16_t MaxRipCommandLength = 8192;

// Where the scanner's output goes.
class RipScannerOutput {
 public:
  virtual void WritePlainText(uint8_t character) = 0;
  virtual void ExecuteCommand(const char* command, uint16_t length) = 0;

 protected:
  ~RipScannerOutput() = default;
};

struct RipScannerState {
  char Command[MaxRipCommandLength];  // without its leading '|'
  uint16_t CommandLength;             // 0: no command pending
  bool RipLine;                       // the current line began with '!'
  bool Escape;                        // a '\' applies to the next character
  bool LineEndPair;                   // the next character is a line end's second half
  uint16_t LineColumn;                // characters since the last line end (stops at 65535)
};

// Empty command, column 0, no flags.
void ResetRipScanner(RipScannerState& state);
void ScanRipCharacter(RipScannerState& state, uint8_t character, RipScannerOutput& output);
// At the end of the input: executes the pending command, if any.
void FinishRipScan(RipScannerState& state, RipScannerOutput& output);
