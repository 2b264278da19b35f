// A small program on the virtual PC for the console's end-to-end tests: the
// first argument picks what it does; results are written on the screen.
#include <cstdio>
#include <cstring>
#include <string>

#include "pc/console.h"
#include "pc/machine.h"
#include "pc/video_memory.h"

namespace {

// Every code ReadKey gives, until Esc, listed on row 1.
int read_keys() {
  pc::SetConsoleTextMode(3);
  std::string codes;
  for (;;) {
    const int code = static_cast<uint8_t>(pc::ReadKey());
    codes += (codes.empty() ? "" : " ") + std::to_string(code);
    pc::GotoXY(1, 1);
    pc::ConsoleWrite(codes);
    if (code == 27) return 0;
  }
}

// A line read at column 5, row 3, then shown in brackets on row 5.
int read_line() {
  pc::SetConsoleTextMode(3);
  pc::GotoXY(5, 3);
  pc::SetTextColour(14);
  const std::string line = pc::ReadConsoleLine(8);
  const int x = pc::WhereX();
  const int y = pc::WhereY();
  pc::GotoXY(1, 5);
  pc::SetTextColour(7);
  pc::ConsoleWrite("[" + line + "] after at " + std::to_string(x) + "," + std::to_string(y));
  return 0;
}

// The same text written into a window with direct video and through the
// BIOS, side by side.
int windows() {
  pc::SetConsoleTextMode(3);
  for (int row = 1; row <= 8; ++row) {
    pc::GotoXY(1, row);
    pc::ConsoleWrite(std::string(79, '.'));
  }
  const char* text = "one two three four five six seven eight nine\r\nten";
  pc::SetWindow(11, 3, 20, 6);
  pc::SetTextAttr(0x1E);
  pc::ConsoleWrite(text);
  pc::SetDirectVideo(false);
  pc::SetWindow(31, 3, 40, 6);
  pc::ConsoleWrite(text);
  pc::GotoXY(1, 2);
  pc::DeleteLine();
  pc::SetDirectVideo(true);
  pc::SetWindow(11, 3, 20, 6);
  pc::GotoXY(1, 2);
  pc::DeleteLine();
  pc::SetWindow(1, 1, 80, 25);
  pc::GotoXY(1, 10);
  return 0;
}

// Before the first mode set: what is written reaches the terminal, and the
// attribute under the cursor becomes the normal one.
int normal_attribute() {
  pc::PokeText(1, 0x1E);  // the attribute of the cell under the cursor
  pc::ConsoleWriteLine("probe: before the mode set");
  pc::SetTextAttr(0x4F);
  pc::SetConsoleTextMode(3);
  pc::ConsoleWrite("normal " + std::to_string(pc::GetNormalAttr()));
  return 0;
}

int probe_main(int argc, char** argv) {
  const std::string scenario = argc > 1 ? argv[1] : "";
  if (scenario == "keys") return read_keys();
  if (scenario == "line") return read_line();
  if (scenario == "windows") return windows();
  if (scenario == "normal") return normal_attribute();
  std::fprintf(stderr, "console_probe: unknown scenario \"%s\"\n", scenario.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) { return pc::RunProgram(argc, argv, probe_main); }
