/*
 * Turns key arrivals into a queue of presses and releases, with at most one key held. An arrival
 * either extends the current hold or releases the old key and presses the new one. Advance ends a
 * hold whose time has come, and TakeActions empties the queue but leaves the key held.
 */
#include "pc/display/terminal_key_hold.h"

#include <algorithm>

namespace pc::display {
namespace {

bool same_chord(const detail::KeyChord& a, const detail::KeyChord& b) {
  return a.key == b.key && a.shift == b.shift && a.ctrl == b.ctrl && a.alt == b.alt;
}

}  // namespace

void TerminalKeyHold::Arrive(const std::vector<detail::KeyChord>& chords, uint64_t now_us,
                             uint64_t typematic_delay_us) {
  for (size_t i = 0; i < chords.size(); ++i) {
    if (i > 0) release();
    arrive(chords[i], now_us, typematic_delay_us);
  }
}

void TerminalKeyHold::arrive(const detail::KeyChord& chord, uint64_t now_us, uint64_t typematic_delay_us) {
  if (held_ && same_chord(*held_, chord) && now_us - last_arrival_us_ <= RepeatGapUs) {
    last_arrival_us_ = now_us;
    // The later time wins: with a delay of 500000 a press at 0 holds until 437500, and a repeat at
    // 30000 must not cut that to 150000.
    release_us_ = std::max(release_us_, now_us + RepeatGapUs);
    return;
  }
  release();
  held_ = chord;
  last_arrival_us_ = now_us;
  // An eighth under the delay: the machine's own repeat never starts for a
  // single press.
  release_us_ = now_us + typematic_delay_us - typematic_delay_us / 8;
  actions_.push_back({true, chord});
}

void TerminalKeyHold::Advance(uint64_t now_us) {
  if (held_ && now_us >= release_us_) release();
}

void TerminalKeyHold::ReleaseAll() { release(); }

uint64_t TerminalKeyHold::NextReleaseUs() const { return held_ ? release_us_ : UINT64_MAX; }

std::vector<KeyAction> TerminalKeyHold::TakeActions() {
  std::vector<KeyAction> taken;
  taken.swap(actions_);
  return taken;
}

void TerminalKeyHold::release() {
  if (!held_) return;
  actions_.push_back({false, *held_});
  held_.reset();
}

}  // namespace pc::display
