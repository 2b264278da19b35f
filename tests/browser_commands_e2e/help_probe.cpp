// A probe of ShowHelp on its own, from plain text mode: the help, then
// "HELP DONE" at the top left and a wait for a key.
#include "pc/console.h"
#include "pc/machine.h"
#include "textui/help_screen.h"

namespace {

int probe_main(int, char**) {
  pc::SetConsoleTextMode(3);
  ShowHelp();
  pc::SetTextColour(7);
  pc::SetTextBackground(0);
  pc::GotoXY(1, 3);
  pc::ConsoleWrite("HELP DONE");
  pc::ReadKey();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::RunProgram(argc, argv, probe_main); }
