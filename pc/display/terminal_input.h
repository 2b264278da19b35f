// Bytes from a terminal in raw mode turned into PC keys: printable
// characters, control keys, and the escape sequences that terminals send
// for arrows, Home/End, Ins/Del, PgUp/PgDn and F1-F12 (the CSI, SS3 and
// Linux console forms, with xterm's modifier parameter), Alt as an ESC
// before a key. A lone ESC at the end of what was read is the Esc key.
#pragma once
#include <string_view>
#include <vector>

#include "pc/keyboard/key_names.h"

namespace pc::display {

// Every key the bytes hold, in order. Bytes that name no key are dropped.
std::vector<detail::KeyChord> ParseTerminalKeys(std::string_view bytes);

}  // namespace pc::display
