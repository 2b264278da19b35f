// The real virtual PC in the test's own process, as a headless run on the
// virtual clock: every unit reset, a key script loaded, a text mode set.
//
//   vpc_test::PowerOn({.script = "type abc\nkey Enter\n"});
//   EXPECT_EQ(pc::ReadConsoleLine(10), "ABC");   // keys come as the program waits
//   EXPECT_EQ(vpc_test::RowText(1).substr(0, 3), "abc");
//
// Keys reach the program the way they reach a headless run: the script's
// `key` and `type` lines at the machine time they fall due, through the
// keyboard controller, IRQ 1 and the BIOS buffer; StoreKeys puts key words
// straight into the BIOS buffer (INT 16h function 05h). A program that
// waits for a key the script does not hold ends the run as a headless run
// ends, with exit code 124, so the test fails.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vpc_test {

struct MachineOptions {
  std::string script;        // key script (empty: no keys)
  bool cga = false;          // VPC_ADAPTER=cga: no EGA/VGA, the status port of a CGA
  uint8_t mode = 0x03;       // the program's text mode (01h: 40 columns)
  int rows = 25;             // 50: the 8x8 font after the mode set
  uint8_t attribute = 0x07;  // every cell blank in this attribute
  bool mode_set = true;      // false: only the BIOS's own mode set at power-on
};

void PowerOn(const MachineOptions& options = {});

// Key words at the end of the BIOS buffer (at most 16 wait there).
void StoreKeys(const std::vector<uint16_t>& keys);

// The text screen, 1-based column and row: a row as bytes, one cell.
std::string RowText(int row);
uint8_t CharAt(int column, int row);
uint8_t AttrAt(int column, int row);
// Writes `text` straight into text memory from (column, row).
void Fill(int column, int row, const std::string& text, uint8_t attribute = 0x07);

// The BIOS cursor, 1-based.
int CursorColumn();
int CursorRow();

// Video BIOS scroll and write-character services called since PowerOn.
uint64_t BiosScrolls();
uint64_t BiosCharacterWrites();

}  // namespace vpc_test
