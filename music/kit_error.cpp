// The kit's error texts and its error routine.
#include <string>

#include "music/sound_kit.h"
#include "pc/console.h"
#include "pc/machine.h"

namespace {

// Turns the kit's error numbers into texts and ends the program on an error. The table is indexed
// by the error number, so its order must follow the KitError values. ReportKitError shows the
// text, waits for a key, closes the kit, runs the registered cleanup and halts, in that order.
constexpr const char* ErrorMessages[KitErrorCount] = {
    "OK",
    "Illegal Sound Device",
    "Invalid output mode character",
    "Unknown option character",
    "Invalid command line option",
    "Unable to detect Sound Device values",
    "Unknown module format",
    "Unable to open module file",
    "Unable to read module file",
    "Module file is truncated",
    "Module has no orders to play",
    "Module has no channels",
    "Module has too many channels",
    "Module has too many instruments",
    "Module has too many patterns",
    "Module file is damaged",
    "Not enough memory",
    "Module file is too large for memory",
    "Sound Device not initialized",
    "No module is playing",
    "Invalid channel number",
    "Invalid memory block",
};

void (*error_cleanup)() = nullptr;

}  // namespace

const char* KitErrorMessage(int error) {
  // Tested before the table is indexed; -1 and KitErrorCount both give the fallback text.
  if (error < 0 || error >= KitErrorCount) return "Undefined error";
  return ErrorMessages[error];
}

void SetKitErrorCleanup(void (*cleanup)()) { error_cleanup = cleanup; }

void ReportKitError(int error) {
  pc::SetConsoleTextMode(3);
  pc::ConsoleWrite("MIDAS Error: ");
  pc::ConsoleWriteLine(KitErrorMessage(error));
  pc::ReadKey();
  const int close_error = CloseKit();
  if (close_error != KitOk) {
    pc::ConsoleWrite("FATAL: MIDAS uninitialization error: ");
    pc::ConsoleWriteLine(KitErrorMessage(close_error));
  }
  if (void (*cleanup)() = error_cleanup) {
    // Cleared before the call, so a cleanup that reports an error itself is not entered a second
    // time.
    error_cleanup = nullptr;
    cleanup();
  }
  pc::Halt(0);
}
