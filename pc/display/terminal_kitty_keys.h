// Key events of terminals that report presses and releases (the kitty
// keyboard protocol: CSI code[:shifted[:base]] ; modifiers[:event] u, and
// the CSI 1 ; modifiers[:event] A..S and CSI number ; modifiers[:event] ~
// forms of the keys that have no code point), turned into the make and
// break codes of the PC keys they name. Event 1 is a press (the default),
// 2 the terminal's auto-repeat, 3 the release: a key held in the terminal
// stays down on the PC until it is let go there.
//
// A focus-out report (CSI O) lets go of every key held.
//
// The modifier keys come as events of their own; the modifier bits of the
// other keys' events put Shift, Ctrl and Alt right where a terminal does not
// report the modifier keys themselves.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "pc/keyboard/keyboard_internal.h"

namespace pc::display {

// The progressive enhancements asked for: disambiguate (1), event types
// (2), alternate keys (4), all keys as escape codes (8: without it the keys
// that type text send no releases).
constexpr int KittyKeyboardFlags = 1 | 2 | 4 | 8;

struct PcKeyEvent {
  detail::PcKey key;
  bool press = true;  // false: the break code
  bool operator==(const PcKeyEvent&) const = default;
};

class KittyKeyDecoder {
 public:
  // `suspend_letter`: the letter that, with Ctrl, is the terminal's suspend
  // character (Ctrl-Z: 'z'); 0 for none. The protocol sends it as a key
  // event, so the decoder reports it instead of pressing it.
  explicit KittyKeyDecoder(char suspend_letter = 0) : suspend_letter_(suspend_letter) {}

  // The key events in `bytes` become make and break codes appended to
  // `events`; every other byte (text pasted, the terminal's reports, keys in
  // the older forms) is appended to `rest`, in order.
  void Decode(std::string_view bytes, std::vector<PcKeyEvent>& events, std::string& rest);
  // Breaks for every key still down (the terminal stops reporting).
  void ReleaseAll(std::vector<PcKeyEvent>& events);
  // True once after the suspend key was pressed.
  bool TakeSuspendRequest();

 private:
  bool decode_sequence(std::string_view sequence, std::vector<PcKeyEvent>& events);
  void press(detail::PcKey key, std::vector<PcKeyEvent>& events);
  void release(detail::PcKey key, std::vector<PcKeyEvent>& events);
  void match_modifiers(int bits, std::vector<PcKeyEvent>& events);
  bool is_down(detail::PcKey key) const;

  char suspend_letter_;
  bool suspend_requested_ = false;
  std::vector<detail::PcKey> down_;
};

}  // namespace pc::display
