// The keyboard BIOS's translation of make codes to key words (scan code in
// the high byte, character in the low byte), for the four shift states.
#pragma once
#include <cstdint>

namespace pc::detail {

struct BiosKeyWords {
  uint16_t normal = 0;
  uint16_t shift = 0;
  uint16_t ctrl = 0;
  uint16_t alt = 0;  // 0: the combination gives no key
};

// Key words of make code `make` (01h..58h); the grey keys (`extended`) use
// the keypad codes with character 0 for the cursor block, '/' and Enter.
BiosKeyWords LookUpBiosKey(uint8_t make, bool extended);

}  // namespace pc::detail
