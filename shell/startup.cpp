// OrmuMain: the start-up order, the main run and the shutdown.
#include "shell/startup.h"

#include <string>
#include <string_view>

#include "ansi/ansi_devices.h"
#include "extview/swap.h"
#include "music/sound_kit.h"
#include "pc/console.h"
#include "pc/dos.h"
#include "pc/video_bios.h"
#include "rip/rip_graphics.h"
#include "sauce/sauce.h"
#include "shell/browser.h"
#include "shell/config.h"
#include "shell/filelist.h"
#include "shell/screenfx.h"
#include "textui/message_box.h"

namespace {

// Carries the program from command line to exit. OrmuMain sets up the subsystems, then leaves
// early with exit code 0 if the usage text was asked for or memory is short. Otherwise it loads
// ConfigRecord, scans the directory and runs the browser between two scrolls. The settings are
// saved and the start directory restored only on that full path.
constexpr const char* UsageLines[] = {
    "Usage:  ormu [options]",
    "",
    "Options:",
    "        -sx     Force Sound Device x (1 = GUS, 2 = PAS, 3 = WSS, 4 = SB,",
    "                5 = No Sound)",
    "        -pxxx   Force I/O port xxx (hex) for Sound Device",
    "        -dx     Force DMA Channel x for Sound Device",
    "        -ix     Force IRQ x for Sound Device",
    "        -mxxxxx Set mixing rate to xxxxx Hz",
    "        -e      Disable EMS usage",
    "        -t      Disable ProTracker BPM tempos",
    "        -u      Enable Surround",
    "        -oxxx   Force output mode (8 = 8-bit, 1 = 16-bit, s = stereo, m = mono)",
    "        -?      This Help Screen",
};

bool is_usage_switch(std::string_view parameter) { return parameter == "-?" || parameter == "/?"; }

// Only reports: it returns no result, so start-up goes on after either message.
void check_display() {
  const pc::EgaInformation ega = pc::GetEgaInformation();
  // These are the ranges an EGA BIOS answers with: BH 0 for colour or 1 for mono, BL 0 to 3 for
  // 64K to 256K of memory.
  if (ega.bh <= 1 && ega.bl <= 3) {
    pc::ConsoleWriteLine("\xFE EGA/VGA Screen Detected");
  } else {
    pc::ConsoleWriteLine("You need at least en EGA screen to load this program..");
    pc::ConsoleWriteLine("if you do have an EGA or better screen, please let me know.");
  }
}

// Mode 3, an empty text buffer, the wide mode, and the console screen
// back on rows 1-25 with bright backgrounds: the start of the opening glide.
void prepare_glide_screen() {
  pc::SetConsoleTextMode(3);
  ClearTextBuffer();
  SetupWideTextMode();
  RestoreScreen();
  pc::SetBlinkEnabled(false);
  SetCursorVisible(false);
}

}  // namespace

void ReturnToStartDirectory() {
  const std::string start = StartDirectory.str();
  // DOS keeps a current directory per drive, so changing directory alone would not switch drives.
  // A start without a drive letter keeps the current one.
  if (start.size() >= 2 && start[1] == ':') pc::DosSetCurrentDrive(start[0]);
  pc::DosChangeDirectory(start);
}

void ShowUsage() {
  for (const char* line : UsageLines) pc::ConsoleWriteLine(line);
}

int OrmuMain(int argc, char** argv) {
  // The machine keeps the program's fixed files (named here without their
  // "C:\\") in its configuration folder.
  pc::DosSetFixedFiles("ormu", {ConfigFileName + 3, NewConfigFileName + 3, std::string(SwapFileName.substr(3))});
  // The subsystems' own start-up work comes first.
  OpenAnsiDevices();
  RegisterGraphics();
  ClearSauce();
  RegisterSwapRelease();
  pc::SetDirectVideo(true);

  // Just the first parameter is tested, before the settings are touched.
  if (argc > 1 && is_usage_switch(argv[1])) {
    ShowUsage();
    return 0;
  }
  CheckSoundOptions(argc, argv);

  const uint32_t free_memory = pc::DosGetFreeMemory();
  // The test also keeps the unsigned subtraction below from wrapping: 60000 bytes free reports
  // 9000 more needed.
  if (free_memory < RequiredFreeMemory) {
    pc::ConsoleWriteLine("You need about " +
                         IntToText(static_cast<int32_t>(RequiredFreeMemory - free_memory)) +
                         " bytes more free Memory to run this program.");
    return 0;
  }

  SetCursorVisible(false);
  LoadConfig();
  // Has to come before prepare_glide_screen, whose RestoreScreen brings this screen back after the
  // mode change and the clearing.
  SaveScreen();
  check_display();
  SetCursorVisible(false);
  ScanDirectory();

  prepare_glide_screen();
  OpeningScroll();
  // Replaced before RunBrowser, so the browser starts with neither old mode.
  if (ConfigRecord.DisplayMode == DisplayOldVga640 || ConfigRecord.DisplayMode == DisplayOldVga400)
    ConfigRecord.DisplayMode = DisplayVga480;

  RunBrowser();

  ClosingScroll();
  // Saving waits until the browser is done because viewers receive ConfigRecord by non-const
  // reference and may change it.
  SaveConfig();
  FreeFileList();
  SetCursorVisible(true);
  ReturnToStartDirectory();
  pc::GotoXY(1, 23);
  SetCursorVisible(true);
  return 0;
}
