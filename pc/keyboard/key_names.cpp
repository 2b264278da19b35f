/*
 * Turns key names and single characters into chords: one PC key plus the modifiers to hold with
 * it. LookUpKeyName strips the modifier prefixes, then resolves what remains, one character
 * through ChordForCharacter and anything longer through the table of names. Both tables are
 * constant and nothing is kept between calls. A name or character that matches nothing gives
 * nullopt.
 */
#include "pc/keyboard/key_names.h"

#include <cctype>
#include <string>

#include "pc/keyboard/scan_codes.h"

namespace pc::detail {
namespace {

struct NamedKey {
  const char* name;
  PcKey key;
};

// The flag is true for the separate cursor block, whose codes carry the E0h prefix; the same make
// codes without it belong to the keypad. Keep names unique, since the lookup does not stop at a
// match and the last one would win.
constexpr NamedKey NamedKeys[] = {
    {"Esc", {ScanEscape, false}},         {"Escape", {ScanEscape, false}},
    {"Enter", {ScanEnter, false}},     {"Return", {ScanEnter, false}},
    {"Space", {ScanSpace, false}},     {"Tab", {ScanTab, false}},
    {"Backspace", {ScanBackspace, false}},
    {"Up", {ScanUp, true}},            {"Down", {ScanDown, true}},
    {"Left", {ScanLeft, true}},        {"Right", {ScanRight, true}},
    {"Home", {ScanHome, true}},        {"End", {ScanEnd, true}},
    {"PgUp", {ScanPgUp, true}},        {"PgDn", {ScanPgDn, true}},
    {"PageUp", {ScanPgUp, true}},      {"PageDown", {ScanPgDn, true}},
    {"Ins", {ScanIns, true}},          {"Insert", {ScanIns, true}},
    {"Del", {ScanDel, true}},          {"Delete", {ScanDel, true}},
    {"F1", {ScanF1, false}},           {"F2", {ScanF2, false}},
    {"F3", {ScanF3, false}},           {"F4", {ScanF4, false}},
    {"F5", {ScanF5, false}},           {"F6", {ScanF6, false}},
    {"F7", {ScanF7, false}},           {"F8", {ScanF8, false}},
    {"F9", {ScanF9, false}},           {"F10", {ScanF10, false}},
    {"F11", {ScanF11, false}},         {"F12", {ScanF12, false}},
    {"Shift", {ScanLeftShift, false}}, {"RShift", {ScanRightShift, false}},
    {"Ctrl", {ScanCtrl, false}},       {"Alt", {ScanAlt, false}},
    {"CapsLock", {ScanCapsLock, false}}, {"NumLock", {ScanNumLock, false}},
    {"ScrollLock", {ScanScrollLock, false}},
};

// US layout: unshifted and shifted character of each printable key.
struct CharacterKey {
  uint8_t make;
  char plain;
  char shifted;
};

constexpr CharacterKey CharacterKeys[] = {
    {0x02, '1', '!'}, {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'},
    {0x06, '5', '%'}, {0x07, '6', '^'}, {0x08, '7', '&'}, {0x09, '8', '*'},
    {0x0A, '9', '('}, {0x0B, '0', ')'}, {0x0C, '-', '_'}, {0x0D, '=', '+'},
    {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'}, {0x13, 'r', 'R'},
    {0x14, 't', 'T'}, {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'}, {0x1A, '[', '{'}, {0x1B, ']', '}'},
    {0x1E, 'a', 'A'}, {0x1F, 's', 'S'}, {0x20, 'd', 'D'}, {0x21, 'f', 'F'},
    {0x22, 'g', 'G'}, {0x23, 'h', 'H'}, {0x24, 'j', 'J'}, {0x25, 'k', 'K'},
    {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'}, {0x29, '`', '~'},
    {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'}, {0x31, 'n', 'N'}, {0x32, 'm', 'M'},
    {0x33, ',', '<'}, {0x34, '.', '>'}, {0x35, '/', '?'}, {0x39, ' ', ' '},
};

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values other than EOF, and char may be signed, hence the
    // casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool strip_prefix(std::string_view& name, std::string_view prefix) {
  // Something must remain after the prefix, so "Alt-" alone is not stripped and then matches no
  // name, while "Ctrl--" leaves "-", the minus key.
  if (name.size() <= prefix.size()) return false;
  if (!equal_ignoring_case(name.substr(0, prefix.size()), prefix)) return false;
  name.remove_prefix(prefix.size());
  return true;
}

}  // namespace

std::optional<KeyChord> ChordForCharacter(char character) {
  for (const CharacterKey& k : CharacterKeys) {
    // The plain character is tested first, so space, which is the same in both columns, comes out
    // without Shift.
    if (k.plain == character) return KeyChord{PcKey{k.make, false}, false, false, false};
    if (k.shifted == character) return KeyChord{PcKey{k.make, false}, true, false, false};
  }
  return std::nullopt;
}

std::optional<KeyChord> LookUpKeyName(std::string_view name) {
  bool shift = false, ctrl = false, alt = false;
  // Prefixes may come in any order, and a repeated one changes nothing.
  for (;;) {
    if (strip_prefix(name, "Alt-")) {
      alt = true;
    } else if (strip_prefix(name, "Ctrl-")) {
      ctrl = true;
    } else if (strip_prefix(name, "Shift-")) {
      shift = true;
    } else {
      break;
    }
  }
  std::optional<KeyChord> chord;
  if (name.size() == 1) {
    char c = name[0];
    // Lower case finds the letter in the plain column, so no Shift is added: "Alt-Y" gives make
    // code 15h with Alt, while "Y" alone gives 15h with Shift. Shift must be asked for, as in
    // "Ctrl-Shift-Y".
    if ((alt || ctrl) && std::isalpha(static_cast<unsigned char>(c))) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    chord = ChordForCharacter(c);
  } else {
    for (const NamedKey& k : NamedKeys) {
      if (equal_ignoring_case(name, k.name)) chord = KeyChord{k.key, false, false, false};
    }
  }
  if (!chord) return std::nullopt;
  // Shift can come from the character or from a prefix, so the two are joined: "Ctrl-!" keeps the
  // Shift that '!' needs on key 02h, and "Shift-a" adds one. The lookups above never set Ctrl or
  // Alt, so those are simply assigned.
  chord->shift = chord->shift || shift;
  chord->ctrl = ctrl;
  chord->alt = alt;
  return chord;
}

}  // namespace pc::detail
