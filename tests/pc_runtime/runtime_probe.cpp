// A small program on the virtual PC for the runtime's end-to-end tests. The
// first argument picks what it does; it reports on standard error (standard
// output carries the terminal copy of the screen).
#include <cstdio>
#include <cstring>
#include <string>

#include "pc/clock.h"
#include "pc/console/terminal.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"

namespace {

void put_text(int row, int column, const char* text, uint8_t attribute = 0x07) {
  for (int i = 0; text[i] != 0; ++i) {
    uint32_t offset = static_cast<uint32_t>((row * 80 + column + i) * 2);
    pc::PokeText(offset, static_cast<uint8_t>(text[i]));
    pc::PokeText(offset + 1, attribute);
  }
}

unsigned long long now_ms() { return static_cast<unsigned long long>(pc::GetMachineTimeMs()); }

// Echo every key word until Esc.
int echo_keys() {
  pc::SetVideoMode(0x03);
  put_text(0, 0, "Ready: Scrollback: ON");
  int count = 0;
  for (;;) {
    uint16_t key = pc::ReadKeyStroke();
    std::fprintf(stderr, "key %04X at %llu\n", key, now_ms());
    char line[32];
    std::snprintf(line, sizeof line, "Key %04X count %d", key, ++count);
    put_text(2, 0, line);
    if (key == 0x011B) return 0;
  }
}

// A handler of the programs' kind: key-down table from port 60h.
uint8_t key_down[128];
int makes[128];
int handler_calls = 0;
void table_handler() {
  uint8_t code = pc::InPort(0x60);
  if (code < 0x80) {
    key_down[code] = 1;
    makes[code]++;
  } else if (code != 0xE0) {
    key_down[code - 0x80] = 0;
  }
  uint8_t b = pc::InPort(0x61);
  pc::OutPort(0x61, b | 0x80);
  pc::OutPort(0x61, b);
  handler_calls++;
  pc::OutPort(0x20, 0x20);
}

// Install the table handler, run until Esc is down, restore, then report
// the counts and read one key through the BIOS again.
int own_handler(int argc, char** argv) {
  pc::SetVideoMode(0x03);
  if (argc > 3) pc::SetTypematicRate(static_cast<uint8_t>(std::atoi(argv[2])), static_cast<uint8_t>(std::atoi(argv[3])));
  put_text(0, 0, "Handler installed");
  pc::InterruptHandler previous = pc::GetKeyboardVector();
  pc::SetKeyboardVector(table_handler);
  while (!key_down[0x01]) pc::WaitRetraceStart(), pc::WaitRetraceEnd();
  pc::SetKeyboardVector(previous);
  std::fprintf(stderr, "a makes %d, handler calls %d, restored %d\n", makes[0x1E], handler_calls,
               pc::GetKeyboardVector() == pc::BiosKeyboardHandler);
  uint16_t pending = 0;
  std::fprintf(stderr, "buffer empty %d\n", !pc::PeekKeyStroke(pending));
  put_text(0, 0, "Handler removed  ");
  std::fprintf(stderr, "bios %04X\n", pc::ReadKeyStroke());
  return 0;
}

void first_handler() { std::fprintf(stderr, "first\n"); }
void second_handler() {
  std::fprintf(stderr, "second\n");
  pc::Halt(7);  // a handler ending the run: the others still run, once
}
void third_handler() { std::fprintf(stderr, "third\n"); }

int exit_order() {
  pc::AddExitHandler(first_handler);
  pc::AddExitHandler(second_handler);
  pc::AddExitHandler(third_handler);
  return 3;
}

void waiting_handler() {
  std::fprintf(stderr, "waiting\n");
  pc::ReadKeyStroke();
  std::fprintf(stderr, "not reached\n");
}

// An exit handler waiting for a key after the script is used up.
int exit_wait() {
  pc::AddExitHandler(first_handler);
  pc::AddExitHandler(waiting_handler);
  return 5;
}

// Before any mode set the console's text reaches the terminal.
int terminal_echo() {
  pc::detail::EchoToTerminal("Usage: probe \x10 options\r\n");
  return 0;
}

// The screen is left behind: rows 1..cursor row go to the terminal.
int leave_screen() {
  pc::SetVideoMode(0x03);
  put_text(0, 0, "Top line \xB0\xB1\xB2");
  put_text(1, 2, "second");
  put_text(3, 0, "below the cursor");
  pc::SetCursorPosition(1, 8);
  return 0;
}

// Polls for a key without any wait (the program busy-waits).
int busy_poll() {
  pc::SetVideoMode(0x03);
  put_text(0, 0, "Polling");
  unsigned long long polls = 0;
  uint16_t key = 0;
  while (!pc::PeekKeyStroke(key)) polls++;
  std::fprintf(stderr, "key %04X at %llu after %llu polls\n", pc::ReadKeyStroke(), now_ms(), polls);
  return 0;
}

// Polls for a key between short delays, as an animation does that a key
// stops: it never blocks on a read.
int delay_poll() {
  pc::SetVideoMode(0x03);
  put_text(0, 0, "Animating");
  uint16_t key = 0;
  unsigned long long frames = 0;
  while (!pc::PeekKeyStroke(key)) {
    pc::DelayMs(20);
    frames++;
  }
  std::fprintf(stderr, "key %04X at %llu after %llu frames\n", pc::ReadKeyStroke(), now_ms(), frames);
  return 0;
}

// A graphics mode has no text screen to dump.
int graphics_mode() {
  pc::SetVideoMode(0x12);
  pc::ReadKeyStroke();
  return 0;
}

// Delays and retrace waits, reporting machine time.
int timing() {
  pc::SetVideoMode(0x03);
  unsigned long long start = pc::GetMachineTimeUs();
  pc::DelayMs(100);
  unsigned long long after_delay = pc::GetMachineTimeUs();
  pc::WaitRetraceEnd();
  pc::WaitRetraceStart();
  unsigned long long retrace = pc::GetMachineTimeUs();
  pc::WaitRetraceEnd();
  pc::WaitRetraceStart();
  unsigned long long next_retrace = pc::GetMachineTimeUs();
  std::fprintf(stderr, "delay %llu frame %llu ticks %u\n", after_delay - start, next_retrace - retrace,
               pc::GetBiosTicks());
  return 0;
}

int probe_main(int argc, char** argv) {
  std::string what = argc > 1 ? argv[1] : "";
  if (what == "keys") return echo_keys();
  if (what == "handler") return own_handler(argc, argv);
  if (what == "exits") return exit_order();
  if (what == "exit-wait") return exit_wait();
  if (what == "echo") return terminal_echo();
  if (what == "screen") return leave_screen();
  if (what == "poll") return busy_poll();
  if (what == "delay-poll") return delay_poll();
  if (what == "timing") return timing();
  if (what == "graphics") return graphics_mode();
  std::fprintf(stderr, "runtime_probe: unknown scenario \"%s\"\n", what.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) { return pc::RunProgram(argc, argv, probe_main); }
