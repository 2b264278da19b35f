// A probe of ViewRip on the virtual PC, called as the browser calls it:
//   rip_view_probe FILE
// After the viewer returns it writes "END mode=M handler=H" (the video
// mode, and 1 when the BIOS keyboard handler is back) and waits for a key.
#include <string>

#include "pc/console.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/video_bios.h"
#include "rip/rip_graphics.h"
#include "rip/view_rip.h"
#include "sauce/sauce.h"
#include "shell/config.h"

namespace {

int probe_main(int argc, char** argv) {
  if (argc != 2) return 2;
  RegisterGraphics();
  ConfigRecord = DefaultConfig();
  FileInfo info;
  info.DataType = SauceCharacter;
  info.FileType = CharacterRip;
  ViewRip(ViewRequest{argv[1], info, ConfigRecord});
  pc::ConsoleWriteLine("END mode=" + std::to_string(pc::GetVideoMode()) +
                       " handler=" + std::to_string(pc::GetKeyboardVector() == pc::BiosKeyboardHandler));
  pc::ReadKey();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::RunProgram(argc, argv, probe_main); }
