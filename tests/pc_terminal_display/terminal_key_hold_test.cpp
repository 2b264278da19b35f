#include "pc/display/terminal_key_hold.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pc::detail::KeyChord;
using pc::display::KeyAction;
using pc::display::TerminalKeyHold;

constexpr uint64_t Delay = 500000;

KeyChord key(const char* name) { return pc::detail::LookUpKeyName(name).value(); }

// The actions as "+a -a": presses and releases by make code.
std::string actions(TerminalKeyHold& hold) {
  std::string out;
  for (const KeyAction& a : hold.TakeActions()) {
    if (!out.empty()) out += ' ';
    out += (a.press ? '+' : '-') + std::to_string(a.chord.key.make);
  }
  return out;
}

TEST(TerminalKeyHold, ATapComesUpBeforeTheMachineWouldRepeatIt) {
  TerminalKeyHold hold;
  hold.Arrive({key("a")}, 1000, Delay);
  EXPECT_EQ(actions(hold), "+30");
  EXPECT_LT(hold.NextReleaseUs(), 1000 + Delay);
  EXPECT_GT(hold.NextReleaseUs(), 1000 + Delay / 2);
  hold.Advance(hold.NextReleaseUs() - 1);
  EXPECT_EQ(actions(hold), "");
  hold.Advance(hold.NextReleaseUs());
  EXPECT_EQ(actions(hold), "-30");
  EXPECT_EQ(hold.NextReleaseUs(), UINT64_MAX);
}

TEST(TerminalKeyHold, AutoRepeatKeepsTheKeyDownUntilItStops) {
  TerminalKeyHold hold;
  uint64_t now = 0;
  hold.Arrive({key("Down")}, now, Delay);
  // The terminal's first repeat after its own delay is a press of its own;
  // the repeats that follow at 30 a second hold the key.
  now = 600000;
  hold.Advance(now);
  hold.Arrive({key("Down")}, now, Delay);
  EXPECT_EQ(actions(hold), "+80 -80 +80");
  for (int i = 0; i < 60; ++i) {
    now += 33000;
    hold.Advance(now);
    hold.Arrive({key("Down")}, now, Delay);
  }
  EXPECT_EQ(actions(hold), "");  // two seconds held, never let go
  hold.Advance(now + TerminalKeyHold::RepeatGapUs);
  EXPECT_EQ(actions(hold), "-80");
}

TEST(TerminalKeyHold, AnotherKeyOrTheSameKeyReadTwiceIsANewPress) {
  TerminalKeyHold hold;
  hold.Arrive({key("a"), key("b")}, 0, Delay);
  EXPECT_EQ(actions(hold), "+30 -30 +48");
  // "ll" typed or pasted together: two presses, not a repeat.
  hold.Arrive({key("l"), key("l")}, 10000, Delay);
  EXPECT_EQ(actions(hold), "-48 +38 -38 +38");
  hold.ReleaseAll();
  EXPECT_EQ(actions(hold), "-38");
}

}  // namespace
