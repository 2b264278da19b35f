// Reading the sound options of this run and reporting a bad one.
#include "music/sound_options.h"

#include "pc/console.h"
#include "pc/dos.h"
#include "pc/machine.h"

void ParseSoundOptions(int argc, char** argv) {
  SoundOptions = SoundSettings{};
  std::string error = ParseSoundOptionList(pc::DosGetEnvironment("MIDAS"), SoundOptions);
  for (int i = 1; error.empty() && i < argc; ++i) error = ParseSoundOption(argv[i], SoundOptions);
  if (!error.empty()) ReportSoundError(error);
}

void ReportSoundError(std::string_view message) {
  pc::SetConsoleTextMode(3);
  pc::ConsoleWrite("MIDAS Error: ");
  pc::ConsoleWriteLine(message);
  pc::ReadKey();
  pc::Halt(0);
}
