// The scanner's output on the screen, and the key watch while drawing.
#include "rip/draw_rip_text.h"

#include "ansi/key_state_table.h"
#include "pc/ports.h"
#include "pc/vga_ports.h"
#include "pc/video_bios.h"
#include "rip/execute_rip_command.h"

namespace {

constexpr uint8_t EndOfFileMark = 0x1A;
constexpr uint8_t PlainTextColour = 15;

class ScreenOutput final : public RipScannerOutput {
 public:
  void WritePlainText(uint8_t character) override { pc::WriteTeletype(character, PlainTextColour); }
  void ExecuteCommand(const char* command, uint16_t length) override { ExecuteRipCommand(command, length); }
};

ScreenOutput screen_output;

// The table is tested after every character. On the virtual PC the
// keyboard interrupt comes in at a port access, so the controller's status
// port is read for that alone, at every 16th character: a key then lands a
// few microseconds of drawing later, as an interrupt arriving a little later
// would, and the port's service work stays off the per-character path.
bool key_held() {
  static unsigned characters = 0;
  if ((++characters & 15) == 0) pc::InPort(pc::KeyboardStatusPort);
  return KeyStateTable.HeldCount > 0;
}

}  // namespace

RipTextEnd DrawRipText(RipScannerState& state, const uint8_t* data, size_t length, bool watch_keys) {
  for (size_t i = 0; i < length; ++i) {
    if (data[i] == EndOfFileMark) return RipTextEnd::EndOfFile;
    ScanRipCharacter(state, data[i], screen_output);
    if (watch_keys && !state.LineEndPair && key_held()) return RipTextEnd::KeyHeld;
  }
  return RipTextEnd::More;
}

void FinishRipText(RipScannerState& state) { FinishRipScan(state, screen_output); }

void DrawRipPicture(const uint8_t* data, size_t length) {
  static RipScannerState state;
  ResetRipScanner(state);
  DrawRipText(state, data, length, false);
  FinishRipText(state);
}
