// The viewers' key-down table as its handler keeps it, on the real machine:
// presses and releases from the key script through the controller and IRQ 1.
#include <gtest/gtest.h>

#include "ansi/key_state_table.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "tests/support/machine_fixture.h"

namespace {

TEST(KeyStateTable, PressesAndReleasesCountHeldKeysAndNothingReachesTheBuffer) {
  // a goes down, then b; a comes up; Up (E0-prefixed) goes down; the script
  // then waits on, so the machine never runs out of keys while we look.
  vpc_test::PowerOn({.script = "wait 10\npress a\nwait 20\npress b\nwait 20\nrelease a\nwait 20\n"
                               "press Up\nwait 20\nrelease b\nrelease Up\nwait 5000\n"});
  KeyStateTable.HeldCount = 9;  // installing starts from a cleared table
  const pc::InterruptHandler previous = InstallKeyStateHandler();
  EXPECT_EQ(KeyStateTable.HeldCount, 0);
  pc::DelayMs(20);
  EXPECT_EQ(KeyStateTable.KeyDown[0x1E], 1);
  EXPECT_EQ(KeyStateTable.HeldCount, 1);
  EXPECT_EQ(KeyStateTable.LastKey, 0x1E);
  pc::DelayMs(20);
  EXPECT_EQ(KeyStateTable.HeldCount, 2);
  EXPECT_EQ(KeyStateTable.LastKey, 0x30);
  pc::DelayMs(20);
  EXPECT_EQ(KeyStateTable.KeyDown[0x1E], 0);
  EXPECT_EQ(KeyStateTable.HeldCount, 1);
  EXPECT_EQ(KeyStateTable.LastKey, 0x30) << "a release is not a key";
  pc::DelayMs(20);
  EXPECT_EQ(KeyStateTable.KeyDown[0x48], 1);
  EXPECT_EQ(KeyStateTable.HeldCount, 2) << "the E0 prefix counts as a release of nothing";
  pc::DelayMs(20);
  EXPECT_EQ(KeyStateTable.HeldCount, 0);
  RemoveKeyStateHandler(previous);
  EXPECT_EQ(pc::GetKeyboardVector(), previous);
  uint16_t key = 0;
  EXPECT_FALSE(pc::PeekKeyStroke(key)) << "keys held while the handler was in never reach the buffer";
}

}  // namespace
