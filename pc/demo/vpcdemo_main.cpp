// vpcdemo: a short tour of the virtual PC. A text screen drawn through the
// console, a smooth scroll and a palette cycle, then a planar VGA picture;
// Esc ends it from anywhere.
#include "pc/console.h"
#include "pc/demo/graphics_scene.h"
#include "pc/demo/text_scene.h"
#include "pc/machine.h"

namespace {

int demo_main(int, char**) {
  pc::ConsoleWriteLine("vpcdemo: a tour of the virtual PC (any key goes on, Esc ends)");
  for (;;) {
    if (vpcdemo::RunTextScene() == vpcdemo::Next::Quit) break;
    if (vpcdemo::RunGraphicsScene() == vpcdemo::Next::Quit) break;
  }
  pc::SetConsoleTextMode(3);
  pc::ConsoleWriteLine("vpcdemo: thanks for looking around the virtual PC.");
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::RunProgram(argc, argv, demo_main); }
