// Key names of the key script and the keys that type a character (US
// layout): one table for both, so `key Y` and `type Y` press the same keys.
//
// Names: Esc Enter Space Tab Backspace Up Down Left Right Home End PgUp PgDn
// Ins Del F1..F12, the modifiers Shift RShift Ctrl Alt and the locks
// CapsLock NumLock ScrollLock (names are not case-sensitive), any single
// printable character ("a", "Y", "+", "/"), and the forms Alt-X, Ctrl-X,
// Shift-X, which combine (Ctrl-Alt-Del). Under Alt and Ctrl a letter is the
// bare letter key whatever its case: Alt-X is Alt with the X key.
#pragma once
#include <optional>
#include <string_view>

#include "pc/keyboard/keyboard_internal.h"

namespace pc::detail {

struct KeyChord {
  PcKey key;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

std::optional<KeyChord> LookUpKeyName(std::string_view name);
// The keys that type `character` (printable ASCII, 20h..7Eh).
std::optional<KeyChord> ChordForCharacter(char character);

constexpr PcKey ShiftKey{0x2A, false};
constexpr PcKey CtrlKey{0x1D, false};
constexpr PcKey AltKey{0x38, false};

}  // namespace pc::detail
