// A probe of the start directory's round trip on the virtual PC: records
// the start as ormu does (LoadConfig), moves to D:\SUB, returns, and prints
// where it is.
#include <string>

#include "pc/console.h"
#include "pc/dos.h"
#include "pc/machine.h"
#include "shell/config.h"
#include "shell/startup.h"

namespace {

int probe_main(int, char**) {
  LoadConfig();
  pc::DosSetCurrentDrive('D');
  pc::DosChangeDirectory("D:\\SUB");
  std::string away;
  pc::DosGetCurrentDirectory('D', away);
  pc::ConsoleWriteLine(std::string("away ") + pc::DosGetCurrentDrive() + ":\\" + away);
  ReturnToStartDirectory();
  std::string directory;
  const char drive = pc::DosGetCurrentDrive();
  pc::DosGetCurrentDirectory(drive, directory);
  pc::ConsoleWriteLine(std::string("back ") + drive + ":\\" + directory);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::RunProgram(argc, argv, probe_main); }
