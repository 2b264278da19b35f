// The idle case of the window: a text screen with a blinking cursor and a
// program blocked in a key read. What it costs is the runtime's own price
// of waiting (event waits, blink-phase scan-outs), nothing of a program's.
#include "pc/console.h"
#include "pc/machine.h"
#include "pc/video_bios.h"

namespace {

int key_wait_main(int, char**) {
  pc::SetVideoMode(0x03);
  pc::SetTextColour(15);
  pc::SetTextBackground(1);
  pc::ClearScreen();
  pc::ConsoleWriteLine("Waiting for a key (any key ends).");
  pc::ReadKey();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::RunProgram(argc, argv, key_wait_main); }
