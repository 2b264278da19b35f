// A probe of ViewAnsiText on the virtual PC, called as the browser calls it
// but with the request's settings and width from the command line:
//   ansi_view_probe FILE NO_SCROLLBACK DISPLAY_MODE COLOUR_MODE WIDTH READ_MODE
// After the viewer returns it writes the display's state as one line
//   "END rows=R cursor=S,E dac1=r,g,b"
// (rows of the screen, cursor start and end line, the DAC entry of colour 1)
// and waits for a key.
#include <cstdlib>
#include <string>

#include "ansi/ansi_devices.h"
#include "ansi/view_ansi_text.h"
#include "pc/console.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "pc/video_bios.h"
#include "sauce/sauce.h"
#include "shell/config.h"
#include "shell/screenfx.h"

namespace {

int probe_main(int argc, char** argv) {
  if (argc != 7) return 2;
  OpenAnsiDevices();
  ConfigRecord = DefaultConfig();
  ConfigRecord.Delay = 0;
  ConfigRecord.Palette = 3;
  ConfigRecord.ScrollbackOff = static_cast<uint8_t>(std::atoi(argv[2]) != 0);
  ConfigRecord.DisplayMode = static_cast<int16_t>(std::atoi(argv[3]));
  ConfigRecord.ColourMode = static_cast<uint8_t>(std::atoi(argv[4]));
  ConfigRecord.ReadMode = static_cast<uint8_t>(std::atoi(argv[6]) != 0);
  FileInfo info;
  info.DataType = SauceCharacter;
  info.FileType = CharacterAnsi;
  info.TInfo1 = static_cast<uint16_t>(std::atoi(argv[5]));
  ViewAnsiText(ViewRequest{argv[1], info, ConfigRecord});
  const pc::BiosVideoData video = pc::GetBiosVideoData();
  pc::OutPort(0x3C7, 1);  // read DAC entry 1
  const int red = pc::InPort(0x3C9);
  const int green = pc::InPort(0x3C9);
  const int blue = pc::InPort(0x3C9);
  pc::ConsoleWriteLine("END rows=" + std::to_string(video.rows_minus_one + 1) +
                       " cursor=" + std::to_string(video.cursor_start_line) + "," +
                       std::to_string(video.cursor_end_line) + " dac1=" + std::to_string(red) + "," +
                       std::to_string(green) + "," + std::to_string(blue));
  pc::ReadKey();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::RunProgram(argc, argv, probe_main); }
