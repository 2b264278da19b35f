// kwazapp's composed music as the engine plays it: a 6-channel MOD that
// lasts more than a minute, ends by itself when played once, and keeps all
// its voices busy with more than a handful of notes.
#include <gtest/gtest.h>

#include <set>

#include "pc/sound.h"
#include "pc/sound/sound_internal.h"
#include "tests/pc_sound/fake_runtime.h"

namespace {

TEST(ThrashDat, IsAMinuteOfMusicOnSixChannels) {
  pc::detail::ReopenSoundCard("silent");
  pc::ModuleInfo info;
  ASSERT_EQ(pc::LoadModule(ORMU_BINARY_DIR "/thrash.dat", &info), pc::ModuleLoadResult::Ok);
  EXPECT_EQ(info.channel_count, 6);
  EXPECT_GE(info.song_length, 8);
  pc::SetModuleVolume(64);
  ASSERT_TRUE(pc::StartModule(false));
  std::set<int> notes[6];
  int seconds = 0;
  for (; seconds < 300 && pc::IsModulePlaying(); ++seconds) {
    for (int step = 0; step < 10; ++step) {
      fake::AdvanceMs(100);
      pc::ModuleFrameInfo frame;
      ASSERT_TRUE(pc::GetModuleFrameInfo(frame));
      for (int c = 0; c < 6; ++c) {
        if (frame.channels[c].note != 255 && frame.channels[c].volume > 0) notes[c].insert(frame.channels[c].note);
      }
    }
  }
  EXPECT_GE(seconds, 60);
  EXPECT_LE(seconds, 120);
  EXPECT_GE(notes[2].size(), 5u);   // bass
  EXPECT_GE(notes[3].size(), 8u);   // lead melody
  EXPECT_GE(notes[4].size(), 5u);   // chord roots
  EXPECT_GE(notes[5].size(), 4u);   // pad
  pc::UnloadModule();
  pc::detail::CloseSoundCard();
}

}  // namespace
