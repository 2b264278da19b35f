/*
 * Starts the virtual machine inside the test process and gives tests access to its text screen,
 * cursor and key buffer. PowerOn comes first: it configures and starts the machine, blanks the
 * screen, then records two video BIOS counters, so that BiosScrolls and BiosCharacterWrites report
 * differences from that moment. Cell reads and writes share offset_of, which uses the column count
 * the BIOS reports at the time of the call.
 */
#include "tests/support/machine_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "pc/bios/video_bios_internal.h"
#include "pc/console/console_internal.h"
#include "pc/keyboard.h"
#include "pc/run/capture.h"
#include "pc/run/key_script.h"
#include "pc/run/run_state.h"
#include "pc/run/script_player.h"
#include "pc/settings/machine_settings.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"

namespace vpc_test {
namespace {

uint64_t scrolls_at_power_on = 0;
uint64_t character_writes_at_power_on = 0;

int columns() { return pc::GetBiosVideoData().columns; }

// A cell is two bytes, character then attribute: in 80 columns, column 3 of row 2 gives (80 + 2) *
// 2 = 164.
uint32_t offset_of(int column, int row) { return static_cast<uint32_t>(((row - 1) * columns() + column - 1) * 2); }

}  // namespace

void PowerOn(const MachineOptions& options) {
  using namespace pc::detail;
  MachineSettings settings;
  settings.display = DisplayChoice::Headless;
  settings.adapter = options.cga ? AdapterKind::Cga : AdapterKind::Vga;
  SetSettings(settings);

  KeyScript script;
  std::string error;
  // A bad script aborts the whole test process, before the machine is started.
  if (!ParseKeyScript(options.script, script, error)) {
    std::fprintf(stderr, "machine fixture: bad key script: %s\n", error.c_str());
    std::abort();
  }
  SetRunDisplay(nullptr, true);
  SetCaptureFolder("");
  ConnectRunToMachine(true);
  LoadScript(std::move(script));
  PowerOnMachine(TimeMode::Virtual);
  if (options.mode_set) {
    pc::SetVideoMode(options.mode);
    if (options.rows == 50) pc::LoadRomFont8x8(0);
  }
  // Read after the mode and font calls, so the loop blanks the geometry they leave.
  const pc::BiosVideoData video = pc::GetBiosVideoData();
  const uint8_t blank[2] = {' ', options.attribute};
  for (int cell = 0; cell < video.columns * (video.rows_minus_one + 1); ++cell)
    pc::WriteTextBlock(static_cast<uint32_t>(cell) * 2, blank, 2);
  pc::SetCursorPosition(0, 0);
  ResetConsoleState();
  // Taken last, so calls made while starting up don't count towards the test.
  scrolls_at_power_on = pc::bios::Video().scroll_calls;
  character_writes_at_power_on = pc::bios::Video().write_char_calls;
}

void StoreKeys(const std::vector<uint16_t>& keys) {
  for (uint16_t key : keys) {
    if (!pc::StoreKeyStroke(key)) {
      std::fprintf(stderr, "machine fixture: more than 16 keys stored\n");
      std::abort();
    }
  }
}

std::string RowText(int row) {
  std::string text;
  for (int column = 1; column <= columns(); ++column) text.push_back(static_cast<char>(CharAt(column, row)));
  return text;
}

uint8_t CharAt(int column, int row) { return pc::PeekText(offset_of(column, row)); }
uint8_t AttrAt(int column, int row) { return pc::PeekText(offset_of(column, row) + 1); }

// Offsets run on linearly: in 80 columns, text passing column 80 continues at column 1 of the next
// row.
void Fill(int column, int row, const std::string& text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t cell[2] = {static_cast<uint8_t>(text[i]), attribute};
    pc::WriteTextBlock(offset_of(column + static_cast<int>(i), row), cell, 2);
  }
}

int CursorColumn() { return pc::GetBiosVideoData().cursor_column + 1; }
int CursorRow() { return pc::GetBiosVideoData().cursor_row + 1; }

uint64_t BiosScrolls() { return pc::bios::Video().scroll_calls - scrolls_at_power_on; }
uint64_t BiosCharacterWrites() { return pc::bios::Video().write_char_calls - character_writes_at_power_on; }

}  // namespace vpc_test
