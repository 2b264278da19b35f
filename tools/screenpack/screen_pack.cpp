/*
 * Packs character and attribute pairs into a byte stream in one pass. PackScreen() gathers equal
 * neighbouring cells into a run, lets change_attribute() write the codes for what differs from the
 * previous attribute, then writes the run in a short form. The attribute tracked here must stay in
 * step with the decoder's.
 */
#include "tools/screenpack/screen_pack.h"

#include "appgen/packed_screen_codes.h"

namespace screenpack {
namespace {

// Codes that change the decoder's attribute from `from` to `to`.
void change_attribute(std::vector<uint8_t>& out, uint8_t from, uint8_t to) {
  // Blink has only a toggle, so it must be sent just when the bit differs. Going from 07h to 1Eh
  // writes 11h, 0Eh.
  if ((from ^ to) & 0x80) out.push_back(appgen::BlinkToggleCode);
  if ((from ^ to) & 0x70) out.push_back(static_cast<uint8_t>(appgen::BackgroundCode + ((to >> 4) & 7)));
  if ((from ^ to) & 0x0F) out.push_back(static_cast<uint8_t>(to & 0x0F));
}

}  // namespace

std::vector<uint8_t> PackScreen(const uint8_t* cells, size_t cell_count) {
  std::vector<uint8_t> out;
  uint8_t attribute = 0;  // the decoder starts black on black
  size_t i = 0;
  while (i < cell_count) {
    uint8_t character = cells[2 * i];
    uint8_t cell_attribute = cells[2 * i + 1];
    size_t run = 1;
    // Runs stop at 256 because the count is stored as run - 1 in one byte.
    while (i + run < cell_count && run < 256 && cells[2 * (i + run)] == character &&
           cells[2 * (i + run) + 1] == cell_attribute) {
      ++run;
    }
    change_attribute(out, attribute, cell_attribute);
    attribute = cell_attribute;
    if (character == 0x20 && run >= 2) {
      out.push_back(appgen::BlankRunCode);
      out.push_back(static_cast<uint8_t>(run - 1));
    } else if (character < appgen::FirstCharacter || run >= 4) {
      // Control-range characters can only be written as a run.
      out.push_back(appgen::CharacterRunCode);
      out.push_back(static_cast<uint8_t>(run - 1));
      out.push_back(character);
    } else {
      // A character run costs three bytes, so up to three copies are written out. Five 'A' cells
      // in 07h at the start become 07h 1Ah 04h 41h.
      out.insert(out.end(), run, character);
    }
    i += run;
  }
  return out;
}

}  // namespace screenpack
