// When a key typed in a terminal is let go. Terminals send presses only, and
// while a key is held down the terminal's own auto-repeat sends it again and
// again. The PC keyboard needs make and break codes, and the viewers that
// poll held keys need the key to stay down while it is held and come up soon
// after. So a key is held from its arrival for a little under the machine's
// typematic delay (a tap never repeats), and for a short gap after each
// auto-repeat that follows; another key lets go of it at once.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/keyboard/key_names.h"

namespace pc::display {

struct KeyAction {
  bool press = true;  // false: let go
  detail::KeyChord chord;
};

class TerminalKeyHold {
 public:
  // Arrivals further apart than this are separate presses; closer ones are
  // the terminal's auto-repeat of a key still held (terminals repeat at
  // 10 to 40 keys a second).
  static constexpr uint64_t RepeatGapUs = 120000;

  // `chords` arrived together (one read) at `now_us`; `typematic_delay_us`
  // is the machine's. Keys read together were typed or pasted one after
  // the other: each is a press of its own, only the first may be the
  // auto-repeat of the key held.
  void Arrive(const std::vector<detail::KeyChord>& chords, uint64_t now_us, uint64_t typematic_delay_us);
  // Lets go of the key when its hold has ended by `now_us`.
  void Advance(uint64_t now_us);
  void ReleaseAll();
  // When the held key comes up; UINT64_MAX when none is held.
  uint64_t NextReleaseUs() const;
  // The presses and releases since the last call, in order.
  std::vector<KeyAction> TakeActions();

 private:
  void arrive(const detail::KeyChord& chord, uint64_t now_us, uint64_t typematic_delay_us);
  void release();

  std::optional<detail::KeyChord> held_;
  uint64_t last_arrival_us_ = 0;
  uint64_t release_us_ = 0;
  std::vector<KeyAction> actions_;
};

}  // namespace pc::display
