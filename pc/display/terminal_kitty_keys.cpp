#include "pc/display/terminal_kitty_keys.h"

#include <algorithm>
#include <optional>

#include "pc/keyboard/key_names.h"
#include "pc/keyboard/scan_codes.h"

namespace pc::display {
namespace {

using detail::PcKey;

constexpr PcKey LeftShift{detail::ScanLeftShift, false};
constexpr PcKey RightShift{detail::ScanRightShift, false};
constexpr PcKey LeftCtrl{detail::ScanCtrl, false};
constexpr PcKey RightCtrl{detail::ScanCtrl, true};
constexpr PcKey LeftAlt{detail::ScanAlt, false};
constexpr PcKey RightAlt{detail::ScanAlt, true};

// The keys the protocol numbers from 57344 up (Unicode's private use area),
// those a PC keyboard has.
struct NumberedKey {
  int code;
  PcKey key;
};
constexpr NumberedKey NumberedKeys[] = {
    {57358, {detail::ScanCapsLock, false}}, {57359, {detail::ScanScrollLock, false}},
    {57360, {detail::ScanNumLock, false}},
    // The keypad: digits, operators, Enter, then the same keys without Num Lock.
    {57399, {0x52, false}}, {57400, {0x4F, false}}, {57401, {0x50, false}}, {57402, {0x51, false}},
    {57403, {0x4B, false}}, {57404, {0x4C, false}}, {57405, {0x4D, false}}, {57406, {0x47, false}},
    {57407, {0x48, false}}, {57408, {0x49, false}}, {57409, {0x53, false}},
    {57410, {detail::ScanSlash, true}}, {57411, {detail::ScanKeypadStar, false}},
    {57412, {detail::ScanKeypadMinus, false}}, {57413, {detail::ScanKeypadPlus, false}},
    {57414, {0x1C, true}},
    {57417, {0x4B, false}}, {57418, {0x4D, false}}, {57419, {0x48, false}}, {57420, {0x50, false}},
    {57421, {0x49, false}}, {57422, {0x51, false}}, {57423, {0x47, false}}, {57424, {0x4F, false}},
    {57425, {0x52, false}}, {57426, {0x53, false}}, {57427, {detail::ScanKeypad5, false}},
    {57441, LeftShift}, {57442, LeftCtrl}, {57443, LeftAlt},
    {57447, RightShift}, {57448, RightCtrl}, {57449, RightAlt},
};

bool is_modifier(PcKey key) {
  return key == LeftShift || key == RightShift || key == LeftCtrl || key == RightCtrl || key == LeftAlt ||
         key == RightAlt;
}

std::optional<PcKey> named(const char* name) {
  const std::optional<detail::KeyChord> chord = detail::LookUpKeyName(name);
  if (!chord) return std::nullopt;
  return chord->key;
}

// The key of a CSI ... u event: a code point, or one of the numbered keys.
std::optional<PcKey> key_of_code(int code) {
  switch (code) {
    case 27: return named("Esc");
    case 13: return named("Enter");
    case 9: return named("Tab");
    case 8:
    case 127: return named("Backspace");
    case 32: return named("Space");
    default: break;
  }
  if (code > 32 && code < 127) {
    const std::optional<detail::KeyChord> chord = detail::ChordForCharacter(static_cast<char>(code));
    if (chord) return chord->key;
    return std::nullopt;
  }
  for (const NumberedKey& k : NumberedKeys)
    if (k.code == code) return k.key;
  return std::nullopt;
}

// The key of a CSI number ... ~ event.
std::optional<PcKey> key_of_tilde(int number) {
  static const char* const Tilde[] = {nullptr, nullptr, "Ins", "Del", nullptr, "PgUp", "PgDn", "Home", "End",
                                      nullptr, nullptr, "F1",  "F2",  "F3",   "F4", "F5",   nullptr, "F6",
                                      "F7",    "F8",    "F9",  "F10", nullptr, "F11", "F12"};
  if (number == 57427) return PcKey{detail::ScanKeypad5, false};
  if (number < 0 || number >= static_cast<int>(sizeof Tilde / sizeof Tilde[0]) || !Tilde[number]) return std::nullopt;
  return named(Tilde[number]);
}

// The key of a CSI 1 ... letter event.
std::optional<PcKey> key_of_letter(char final) {
  switch (final) {
    case 'A': return named("Up");
    case 'B': return named("Down");
    case 'C': return named("Right");
    case 'D': return named("Left");
    case 'E': return PcKey{detail::ScanKeypad5, false};
    case 'F': return named("End");
    case 'H': return named("Home");
    case 'P': return named("F1");
    case 'Q': return named("F2");
    case 'S': return named("F4");
    default: return std::nullopt;
  }
}

// Up to three ';' fields of up to three ':' numbers; -1 where none was given.
struct Fields {
  int value[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
};

// The fields of the parameter bytes; false when they are not all digits,
// ';' and ':' (a private marker makes the sequence a report).
bool split_fields(std::string_view parameters, Fields& fields) {
  int field = 0, part = 0;
  for (char c : parameters) {
    if (c == ';') {
      ++field;
      part = 0;
    } else if (c == ':') {
      ++part;
    } else if (c >= '0' && c <= '9') {
      if (field < 3 && part < 3) {
        int& v = fields.value[field][part];
        v = std::min(10000000, (v < 0 ? 0 : v * 10) + (c - '0'));
      }
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

void KittyKeyDecoder::Decode(std::string_view bytes, std::vector<PcKeyEvent>& events, std::string& rest) {
  size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] != '\x1b' || i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      rest += bytes[i++];
      continue;
    }
    size_t j = i + 2;
    while (j < bytes.size() && bytes[j] >= 0x30 && bytes[j] <= 0x3F) ++j;
    while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x2F) ++j;
    if (j >= bytes.size()) {  // cut short: left to the older forms' parser
      rest.append(bytes.substr(i));
      return;
    }
    // The Linux console's CSI [ letter is one sequence of four bytes.
    if (j == i + 2 && bytes[j] == '[' && j + 1 < bytes.size()) ++j;
    const std::string_view sequence = bytes.substr(i, j + 1 - i);
    if (!decode_sequence(sequence, events)) rest.append(sequence);
    i = j + 1;
  }
}

bool KittyKeyDecoder::decode_sequence(std::string_view sequence, std::vector<PcKeyEvent>& events) {
  // Focus reports: the keys held when the window loses the focus are let go
  // outside it, and no release will come.
  if (sequence == "\x1b[O") {
    ReleaseAll(events);
    return true;
  }
  if (sequence == "\x1b[I") return true;
  const char final = sequence.back();
  Fields fields;
  if (!split_fields(sequence.substr(2, sequence.size() - 3), fields)) return false;
  const int number = fields.value[0][0];
  std::optional<PcKey> key;
  if (final == 'u') {
    key = key_of_code(number);
    // A code point a PC keyboard has no key for (another layout's letter):
    // the key in the same place on a US keyboard, when the terminal says.
    if (!key && fields.value[0][2] >= 0) key = key_of_code(fields.value[0][2]);
  } else if (final == '~') {
    key = key_of_tilde(number);
  } else if (number <= 1) {
    key = key_of_letter(final);
  }
  if (!key) return final == 'u' || final == '~' ? number >= 0 : false;
  const int modifiers = fields.value[1][0] > 0 ? fields.value[1][0] - 1 : 0;
  const int event = fields.value[1][1] > 0 ? fields.value[1][1] : 1;
  if (!is_modifier(*key)) match_modifiers(modifiers, events);
  if (event == 3) {
    release(*key, events);
    return true;
  }
  const bool only_ctrl = (modifiers & 0x3F) == 4;
  if (event == 1 && suspend_letter_ != 0 && number == suspend_letter_ && only_ctrl) {
    suspend_requested_ = true;
    return true;
  }
  // A repeat of a key that is down changes nothing: the PC repeats it.
  if (event == 1 || !is_down(*key)) press(*key, events);
  return true;
}

void KittyKeyDecoder::match_modifiers(int bits, std::vector<PcKeyEvent>& events) {
  struct Pair {
    int bit;
    PcKey left, right;
  };
  static constexpr Pair Pairs[] = {{4, LeftCtrl, RightCtrl}, {2, LeftAlt, RightAlt}, {1, LeftShift, RightShift}};
  for (const Pair& p : Pairs) {
    const bool wanted = (bits & p.bit) != 0;
    const bool have = is_down(p.left) || is_down(p.right);
    if (wanted && !have) press(p.left, events);
    if (!wanted && have) {
      release(p.left, events);
      release(p.right, events);
    }
  }
}

void KittyKeyDecoder::press(PcKey key, std::vector<PcKeyEvent>& events) {
  if (!is_down(key)) down_.push_back(key);
  events.push_back({key, true});
}

void KittyKeyDecoder::release(PcKey key, std::vector<PcKeyEvent>& events) {
  const auto found = std::find(down_.begin(), down_.end(), key);
  if (found == down_.end()) return;
  down_.erase(found);
  events.push_back({key, false});
}

bool KittyKeyDecoder::is_down(PcKey key) const { return std::find(down_.begin(), down_.end(), key) != down_.end(); }

void KittyKeyDecoder::ReleaseAll(std::vector<PcKeyEvent>& events) {
  // Keys first, modifiers last, as fingers leave a chord.
  std::stable_partition(down_.begin(), down_.end(), [](PcKey key) { return !is_modifier(key); });
  for (PcKey key : down_) events.push_back({key, false});
  down_.clear();
}

bool KittyKeyDecoder::TakeSuspendRequest() {
  const bool requested = suspend_requested_;
  suspend_requested_ = false;
  return requested;
}

}  // namespace pc::display
