// The F1 help screen (see help_screen.h).
#include "textui/help_screen.h"

#include <cstring>
#include <memory>
#include <new>

#include "data/ormu/ormu_data.h"
#include "pc/console.h"
#include "pc/dos.h"
#include "pc/key_codes.h"
#include "pc/keyboard.h"
#include "pc/ports.h"
#include "pc/vga_ports.h"
#include "shell/screenfx.h"

namespace {

constexpr int RowBytes = 160;
constexpr uint8_t ScanBracketRight = 0x1B;  // the "]" key
constexpr uint8_t ReleaseBit = 0x80;

// Typematic settings: fastest while the help is shown; afterwards the
// keyboard's power-on default (500 ms delay, 10.9 keys a second).
constexpr uint8_t FastestDelayCode = 0;
constexpr uint8_t FastestRateCode = 0;
constexpr uint8_t DefaultDelayCode = 1;
constexpr uint8_t DefaultRateCode = 0x0B;

// The one byte the handler shares with the scroll loop.
volatile uint8_t pending_scan_code = 0;

// Reads and clears as one step: with interrupts on, a key arriving between the two would be wiped
// without being seen.
uint8_t take_pending_scan_code() {
  pc::DisableInterrupts();
  const uint8_t code = pending_scan_code;
  pending_scan_code = 0;
  pc::EnableInterrupts();
  return code;
}

void write_help_rows(const uint8_t* rows) {
  ClearPage(4000);
  // Help rows 1 to 52 go to buffer rows 51 to 102. At 16 scan lines a row, row 51 starts at 50 *
  // 16 = 800, which is HelpTopScanLine.
  for (int k = 1; k <= HelpRowCount; ++k)
    WriteScreenLine(static_cast<int16_t>(k + 50), rows + (k - 1) * RowBytes);
}

// The loop from the top position until Esc or "]"; returns where it stopped.
int scroll_until_left() {
  HelpScrollState state;
  do {
    StepHelpScroll(state, take_pending_scan_code());
    ScrollToScanLine(static_cast<uint16_t>(state.Position));
  } while (!HelpScrollLeaving(state));
  return state.Position;
}

}  // namespace

// A key pushes in the frame it arrives and in the next two, then friction takes over. Down from
// rest gives velocities 8, 16, 24, 19, 14, 9, 4, which move the picture 1, 2, 3, 2, 1, 1 and 0
// scan lines.
void StepHelpScroll(HelpScrollState& s, uint8_t pending) {
  if (s.Hold > 0 || pending != 0) {
    if (pending != 0) {
      s.CurrentKey = pending;
      s.Hold = 3;
    }
    switch (s.CurrentKey) {
      case pc::ScanUp:
        // The limit is tested before the step, so it stops exactly at 48 only when the velocity is
        // a multiple of 8; page keys have no such limit.
        if (s.Velocity > -48) s.Velocity -= 8;
        break;
      case pc::ScanDown:
        if (s.Velocity < 48) s.Velocity += 8;
        break;
      case pc::ScanPgDn:
        s.Velocity += 57;
        break;
      case pc::ScanPgUp:
        s.Velocity -= 57;
        break;
      case pc::ScanHome:
        // Lies above the help text on purpose of the clamp below, which raises it to
        // HelpTopScanLine. Velocity is kept, so a running glide still acts on the new position.
        s.Position = 25;
        break;
      case pc::ScanEnd:
        s.Position = 16 * HelpRowCount;
        break;
      default:
        break;
    }
    --s.Hold;
  } else if (s.Velocity > 0) {
    // Friction can step past zero: 4 becomes -1, then 4 again. The picture still rests, because
    // the division by 8 below truncates both to 0.
    s.Velocity -= 5;
  } else if (s.Velocity < 0) {
    s.Velocity += 5;
  }
  s.Position += s.Velocity / 8;
  // Compared as signed numbers: a long PgUp at the top must not wrap
  // around to the bottom.
  if (s.Position < HelpTopScanLine)
    s.Position = HelpTopScanLine;
  else if (s.Position > HelpBottomScanLine)
    s.Position = HelpBottomScanLine;
}

bool HelpScrollLeaving(const HelpScrollState& s) {
  return s.CurrentKey == pc::ScanEscape || s.CurrentKey == ScanBracketRight;
}

void HelpKeyHandler() {
  const uint8_t code = pc::InPort(pc::KeyboardDataPort);
  // Scan codes with the high bit set are key releases and store 0.
  pending_scan_code = (code & ReleaseBit) ? 0 : code;
  const uint8_t port_b = pc::InPort(pc::KeyboardPortB);
  // Raises the acknowledge bit and then restores the port's former value, which frees the keyboard
  // for its next code; the end-of-interrupt command follows so that further interrupts can be
  // delivered.
  pc::OutPort(pc::KeyboardPortB, port_b | pc::KeyboardAcknowledgeBit);
  pc::OutPort(pc::KeyboardPortB, port_b);
  pc::OutPort(pc::InterruptCommandPort, pc::EndOfInterrupt);
}

void ShowHelp() {
  std::unique_ptr<uint8_t[]> buffer;
  // The nothrow form turns a failed allocation into a null buffer, so both shortages end in the
  // same message. That return comes before the repeat rate and keyboard vector change, leaving
  // nothing to restore.
  if (pc::DosGetFreeMemory() >= HelpMemoryNeeded) buffer.reset(new (std::nothrow) uint8_t[HelpBufferBytes]);
  if (!buffer) {
    pc::GotoXY(1, 1);
    pc::SetTextColour(15);
    pc::SetTextBackground(4);
    pc::ConsoleWriteLine("Not enough memory!");
    return;
  }
  std::memcpy(buffer.get(), HelpText, HelpTextSize);

  SetKeyboardRepeat(FastestDelayCode, FastestRateCode);
  const pc::InterruptHandler previous = pc::GetKeyboardVector();
  // Cleared before the handler goes in, so a code left from an earlier help session can't act as
  // the first key.
  pending_scan_code = 0;
  pc::SetKeyboardVector(HelpKeyHandler);

  write_help_rows(buffer.get());
  GlideScroll(GlidePlan{0, +1, 400, HelpTopScanLine - 400, HelpTopScanLine});
  ScrollToScanLine(HelpTopScanLine);
  const int left_at = scroll_until_left();
  GlideScroll(GlidePlan{left_at, -1, left_at - 400, 400, 0});
  ScrollToScanLine(0);

  // Restored only after the closing glide, so keys pressed during it still go to HelpKeyHandler.
  pc::SetKeyboardVector(previous);
  SetKeyboardRepeat(DefaultDelayCode, DefaultRateCode);
}
