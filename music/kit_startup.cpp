// The start-up's use of the kit: the sound options are read and checked
// once before anything else happens, and the program parameters are kept
// for the player, which reads them again.
#include "music/sound_kit.h"

void CheckSoundOptions(int argc, char** argv) {
  RememberProgramParameters(argc, argv);
  int error = SetKitDefaults();
  if (error == KitOk) error = ParseKitEnvironment();
  if (error == KitOk) error = ParseKitOptions(argc, argv);
  if (error != KitOk) ReportKitError(error);
}
