#include "pc/display/terminal_input.h"

#include <optional>
#include <string>

namespace pc::display {
namespace {

using detail::KeyChord;

std::optional<KeyChord> named(const char* name) { return detail::LookUpKeyName(name); }

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4).
void apply_modifiers(KeyChord& chord, int parameter) {
  const int bits = parameter - 1;
  if (bits <= 0) return;
  chord.shift = chord.shift || (bits & 1);
  chord.alt = chord.alt || (bits & 2);
  chord.ctrl = chord.ctrl || (bits & 4);
}

// The key of a CSI sequence ending in `final`, with its numeric parameters.
std::optional<KeyChord> csi_key(char final, int first, int second) {
  std::optional<KeyChord> key;
  switch (final) {
    case 'A': key = named("Up"); break;
    case 'B': key = named("Down"); break;
    case 'C': key = named("Right"); break;
    case 'D': key = named("Left"); break;
    case 'H': key = named("Home"); break;
    case 'F': key = named("End"); break;
    case 'P': key = named("F1"); break;
    case 'Q': key = named("F2"); break;
    case 'R': key = named("F3"); break;
    case 'S': key = named("F4"); break;
    case 'Z': key = named("Shift-Tab"); break;
    case '~': {
      static const char* const Tilde[] = {
          nullptr, "Home", "Ins", "Del", "End", "PgUp", "PgDn", "Home", "End", nullptr, nullptr,
          "F1", "F2", "F3", "F4", "F5", nullptr, "F6", "F7", "F8", "F9", "F10", nullptr, "F11", "F12"};
      if (first >= 1 && first < static_cast<int>(sizeof Tilde / sizeof Tilde[0]) && Tilde[first]) key = named(Tilde[first]);
      break;
    }
    default: break;
  }
  // The modifier is the second parameter: "1;5A" is Ctrl-Up, "5;5~" Ctrl-PgUp.
  if (key) apply_modifiers(*key, second);
  return key;
}

// The key of one byte outside a sequence.
std::optional<KeyChord> byte_key(unsigned char c) {
  switch (c) {
    case 0x0D:
    case 0x0A: return named("Enter");
    case 0x09: return named("Tab");
    case 0x7F:
    case 0x08: return named("Backspace");
    case 0x1B: return named("Esc");
    case 0x00: return named("Ctrl-Space");
    default: break;
  }
  if (c >= 0x01 && c <= 0x1A) {
    const std::string name = std::string("Ctrl-") + static_cast<char>('A' + c - 1);
    return named(name.c_str());
  }
  if (c >= 0x20 && c <= 0x7E) return detail::ChordForCharacter(static_cast<char>(c));
  return std::nullopt;  // UTF-8 and other bytes a PC keyboard cannot type
}

}  // namespace

std::vector<KeyChord> ParseTerminalKeys(std::string_view bytes) {
  std::vector<KeyChord> keys;
  size_t i = 0;
  auto emit = [&](std::optional<KeyChord> key, bool alt) {
    if (!key) return;
    key->alt = key->alt || alt;
    keys.push_back(*key);
  };
  while (i < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c != 0x1B || i + 1 >= bytes.size()) {
      emit(byte_key(c), false);
      ++i;
      continue;
    }
    const char next = bytes[i + 1];
    // An application program command string (ESC _ ... ESC \) is one of
    // the terminal's answers, late; without its end it is Alt-_.
    if (next == '_') {
      const size_t end = bytes.find("\x1b\\", i + 2);
      if (end != std::string_view::npos) {
        i = end + 2;
        continue;
      }
    }
    if (next == '[' || next == 'O') {
      // CSI or SS3: parameters (digits and ';'), then a final byte. The Linux
      // console's F1-F5 are CSI [ A..E.
      size_t j = i + 2;
      if (next == '[' && j < bytes.size() && bytes[j] == '[') {
        if (j + 1 < bytes.size()) {
          static const char* const Console[] = {"F1", "F2", "F3", "F4", "F5"};
          const char f = bytes[j + 1];
          if (f >= 'A' && f <= 'E') emit(named(Console[f - 'A']), false);
          i = j + 2;
          continue;
        }
      }
      // Parameter bytes (30h-3Fh), intermediate bytes (20h-2Fh), a final
      // byte. The first two numbers count; ':' sub-parameters do not. A
      // private marker ('<' '=' '>' '?') or an intermediate byte makes it
      // one of the terminal's reports (device attributes...), not a key.
      int parameters[2] = {0, 0};
      int index = 0;
      bool sub_parameter = false;
      bool report = false;
      for (; j < bytes.size() && bytes[j] >= 0x30 && bytes[j] <= 0x3F; ++j) {
        const char b = bytes[j];
        if (b >= '0' && b <= '9') {
          if (!sub_parameter && index < 2 && parameters[index] < 1000) parameters[index] = parameters[index] * 10 + (b - '0');
        } else if (b == ';') {
          ++index;
          sub_parameter = false;
        } else if (b == ':') {
          sub_parameter = true;
        } else {
          report = true;
        }
      }
      for (; j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x2F; ++j) report = true;
      if (j >= bytes.size()) break;  // cut short: dropped
      if (report) {
        i = j + 1;
        continue;
      }
      emit(csi_key(bytes[j], parameters[0], parameters[1]), false);
      i = j + 1;
      continue;
    }
    // ESC and a key: that key with Alt.
    emit(byte_key(static_cast<unsigned char>(next)), true);
    i += 2;
  }
  return keys;
}

}  // namespace pc::display
