// The window's side of the runtime, with a recording display: frames are
// presented only when the picture changed, and a close request ends the
// program at its next wait.
#include <gtest/gtest.h>

#include "pc/clock.h"
#include "pc/keyboard/keyboard_internal.h"
#include "pc/run/key_script.h"
#include "pc/run/run_state.h"
#include "pc/run/script_player.h"
#include "pc/runtime/interrupt_controller.h"
#include "pc/vga/vga.h"
#include "pc/video_bios.h"
#include "pc/video_memory.h"

namespace pc::detail {
namespace {

class RecordingDisplay final : public display::Display {
 public:
  void Open() override {}
  void Present(const Frame& frame, const FrameLines&) override {
    presents++;
    last_width = frame.width;
    last_us = NowUs();
    // Whether the second character cell of the top row (away from the
    // cursor) has any lit dot.
    second_cell_lit = false;
    for (int y = 0; y < 16; ++y) {
      for (int x = 9; x < 18; ++x) second_cell_lit = second_cell_lit || frame.pixels[y * MaxFrameWidth + x] != 0;
    }
  }
  void PollEvents() override {}
  void WaitEvents(uint64_t) override {}
  bool CloseRequested() const override { return close; }
  int presents = 0;
  int last_width = 0;
  uint64_t last_us = 0;
  bool second_cell_lit = false;
  bool close = false;
};

class PresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInterruptController();
    ResetKeyboard();
    vga::Reset();
    ResetTimeKeeper(TimeMode::Virtual);
    ConnectRunToMachine(true);
    KeyScript endless;
    std::string error;
    ParseKeyScript("wait 999999999", endless, error);
    LoadScript(std::move(endless));
    SetRunDisplay(&display, false);
    SetVideoMode(0x03);  // the program's mode set opens the window
  }
  void TearDown() override { SetRunDisplay(nullptr, true); }
  RecordingDisplay display;
};

TEST_F(PresenterTest, PresentsOnlyWhenThePictureChanged) {
  DelayMs(50);
  ASSERT_EQ(display.presents, 1);  // the first frame after the mode set
  EXPECT_EQ(display.last_width, 720);

  // Two seconds of waiting: only the cursor's blink changes the picture,
  // on and off every 8 frames.
  int before = display.presents;
  DelayMs(2000);
  int blinks = display.presents - before;
  EXPECT_GE(blinks, 2000 * 70 / 1000 / 8 - 1);
  EXPECT_LE(blinks, 2000 * 70 / 1000 / 8 + 1);

  // A change to text memory shows at the next frame boundary, once.
  before = display.presents;
  PokeText(0, 'X');
  WaitRetraceEnd();
  WaitRetraceStart();
  WaitRetraceEnd();
  EXPECT_EQ(display.presents, before + 1);

  // Writing the same value again changes nothing that shows.
  before = display.presents;
  PokeText(0, 'X');
  DelayMs(30);
  EXPECT_EQ(display.presents, before);
}

TEST_F(PresenterTest, FirstFrameGoesOutAtTheFirstWaitAndLaterOnesAtFrameBoundaries) {
  const uint64_t period = 1000000 / 70;
  // The program draws its first picture after the mode set and waits: the
  // picture goes out at once, not at the end of the frame.
  PokeText(2, 'A');
  PokeText(3, 0x07);
  DelayMs(5);
  ASSERT_EQ(display.presents, 1);
  EXPECT_EQ(display.last_us, 0u);
  EXPECT_TRUE(display.second_cell_lit);

  // Later changes keep to the frame clock, whose phase did not move.
  PokeText(2, ' ');
  DelayMs(5);
  EXPECT_EQ(display.presents, 1);
  DelayMs(10);
  ASSERT_EQ(display.presents, 2);
  EXPECT_EQ(display.last_us, period);
  EXPECT_FALSE(display.second_cell_lit);
  PokeText(2, 'B');
  DelayMs(100);
  EXPECT_EQ(display.last_us % period, 0u);
}

TEST_F(PresenterTest, CloseRequestEndsTheProgramAtItsNextWait) {
  display.close = true;
  PokeText(0, 'Y');  // an operation between waits is not interrupted
  EXPECT_EQ(PeekText(0), 'Y');
  EXPECT_EXIT(DelayMs(10), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pc::detail
