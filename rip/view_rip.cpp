// The RIPscrip viewer's main loop.
#include "rip/view_rip.h"

#include "ansi/key_state_table.h"
#include "pc/dos.h"
#include "pc/keyboard.h"
#include "rip/draw_rip_text.h"
#include "rip/rip_clipboard.h"
#include "rip/rip_graphics.h"
#include "rip/rip_scanner.h"
#include "pc/graph/graph.h"
#include "textui/message_box.h"

namespace {

RipScannerState scanner;

// Feeds the whole file (up to its 1Ah mark) to the scanner; stops early
// when a key is held.
void draw_file(uint16_t handle) {
  uint8_t chunk[4096];
  for (;;) {
    uint16_t got = 0;
    if (pc::DosReadFile(handle, chunk, sizeof(chunk), got) != pc::DosOk || got == 0) return;
    if (DrawRipText(scanner, chunk, got, true) != RipTextEnd::More) return;
  }
}

// A new key press, then every key still waiting is dropped.
void wait_for_key() {
  pc::ReadKeyStroke();
  uint16_t key = 0;
  while (pc::PeekKeyStroke(key)) pc::ReadKeyStroke();
}

void view_rip_file(std::string_view file_name) {
  const pc::InterruptHandler previous = InstallKeyStateHandler();
  uint16_t handle = 0;
  if (pc::DosOpenFile(file_name, pc::DosAccess::Read, handle) != pc::DosOk) {
    RemoveKeyStateHandler(previous);
    return;
  }
  StartRipGraphics();
  ClearKeyStateTable();
  pc::graph::ClearDevice();
  ResetRipScanner(scanner);
  draw_file(handle);
  RemoveKeyStateHandler(previous);
  FinishRipText(scanner);
  wait_for_key();
  EndRipGraphics();
  pc::DosCloseFile(handle);
  ReleaseRipClipboard();
}

}  // namespace

void ViewRip(const ViewRequest& request) {
  view_rip_file(request.FileName);
  ShowReadingDirectory();
}
