// The module engine over libxmp, with tiny MOD and S3M modules on the
// silent card and the test's own clock.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "pc/sound.h"
#include "pc/sound/row_commands.h"
#include "pc/sound/sound_internal.h"
#include "tests/pc_sound/fake_runtime.h"
#include "tests/pc_sound/test_modules.h"

namespace {

// Gives each test a freshly opened silent card, and unloads the module before that card is closed.
class ModuleEngine : public ::testing::Test {
 protected:
  void SetUp() override { pc::detail::ReopenSoundCard("silent"); }
  void TearDown() override {
    pc::UnloadModule();
    pc::detail::CloseSoundCard();
  }
  // Returns the path of the written file. A second call with the same name in one test overwrites
  // the first file.
  std::string mod(const testmod::TinySong& song, const char* name = "song.mod") {
    return testmod::WriteTempFile(name, testmod::MakeMod(song));
  }
  // A failed ASSERT here leaves this helper but not the test that called it, so the test's later
  // checks still run.
  void play(const std::string& path, bool looping = false) {
    ASSERT_EQ(pc::LoadModule(path.c_str()), pc::ModuleLoadResult::Ok);
    ASSERT_TRUE(pc::StartModule(looping));
  }
  // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  pc::ModuleFrameInfo frame() {
    pc::ModuleFrameInfo info;
    EXPECT_TRUE(pc::GetModuleFrameInfo(info));
    return info;
  }
};

TEST_F(ModuleEngine, LoadReportsWhatWentWrong) {
  // Long enough to reach offset 1080, where a MOD keeps its tag, so the contents are wrong and not
  // just the length.
  std::vector<uint8_t> text(2000, 'x');
  std::vector<uint8_t> cut = testmod::MakeMod({});
  // The MOD header takes 1084 bytes, which leaves 116 of the first pattern's 1024 (64 rows of 4
  // channels at 4 bytes).
  cut.resize(1200);  // header and part of a pattern, no samples
  struct Case {
    std::string path;
    pc::ModuleLoadResult result;
  };
  const Case cases[] = {
      {"/no/such/file.mod", pc::ModuleLoadResult::FileNotFound},
      {testmod::WriteTempFile("text.mod", text), pc::ModuleLoadResult::UnknownFormat},
      {testmod::WriteTempFile("empty.mod", {}), pc::ModuleLoadResult::UnknownFormat},
      {testmod::WriteTempFile("cut.mod", cut), pc::ModuleLoadResult::LoadError},
  };
  for (const Case& c : cases) {
    pc::ModuleLoadResult result = pc::LoadModule(c.path.c_str());
    // libxmp may see a cut file as "not a module" or as "damaged".
    if (c.result == pc::ModuleLoadResult::LoadError) {
      EXPECT_NE(result, pc::ModuleLoadResult::Ok) << c.path;
    } else {
      EXPECT_EQ(result, c.result) << c.path;
    }
    // After a failed load there is no module: no channels, and nothing to start although the card
    // is open.
    EXPECT_FALSE(pc::IsModuleLoaded());
    EXPECT_EQ(pc::GetModuleChannelCount(), 0);
    EXPECT_FALSE(pc::StartModule(false));
  }
  EXPECT_EQ(pc::LoadModuleFromMemory(text.data(), text.size()), pc::ModuleLoadResult::UnknownFormat);
  // No data at all is reported like unknown data; the null pointer is an accepted argument.
  EXPECT_EQ(pc::LoadModuleFromMemory(nullptr, 0), pc::ModuleLoadResult::UnknownFormat);
}

TEST_F(ModuleEngine, ChannelCountAndSongFacts) {
  for (int channels : {4, 6, 8}) {
    testmod::TinySong song;
    song.channels = channels;
    // Three orders over two patterns keep song length and pattern count apart, and beginning with
    // pattern 1 makes orders[0] differ from a zeroed field.
    song.orders = {1, 0, 1};
    pc::ModuleInfo info;
    ASSERT_EQ(pc::LoadModule(mod(song).c_str(), &info), pc::ModuleLoadResult::Ok);
    EXPECT_EQ(info.channel_count, channels);
    EXPECT_EQ(pc::GetModuleChannelCount(), channels);
    EXPECT_EQ(info.song_length, 3);
    EXPECT_EQ(info.pattern_count, 2);
    EXPECT_EQ(info.instrument_count, 31);  // a MOD always has 31 slots
    EXPECT_EQ(info.orders[0], 1);
    EXPECT_FALSE(info.is_s3m);
    EXPECT_STREQ(info.name, "tiny");
  }
  // The S3M has a single instrument where the MOD reports its fixed 31 slots, so the count must
  // follow the format.
  const std::vector<uint8_t> s3m = testmod::MakeS3m(6, {0, 1, 0, 1}, 2);
  pc::ModuleInfo info;
  ASSERT_EQ(pc::LoadModuleFromMemory(s3m.data(), s3m.size(), &info), pc::ModuleLoadResult::Ok);
  EXPECT_TRUE(info.is_s3m);
  EXPECT_EQ(info.channel_count, 6);
  EXPECT_EQ(info.song_length, 4);
  EXPECT_EQ(info.instrument_count, 1);
}

// Every 8-channel MOD tag of the trackers loads, whether or not the
// library knows it, and plays its notes on all eight channels.
TEST_F(ModuleEngine, EveryEightChannelTagLoads) {
  for (const char* tag : {"8CHN", "OCTA", "CD81"}) {
    testmod::TinySong song;
    song.channels = 8;
    song.speed = 6;  // row 0 lasts 120 ms
    std::vector<uint8_t> bytes = testmod::MakeMod(song);
    // The tag is the last four bytes of the 1084-byte header, so replacing it leaves the song
    // itself unchanged.
    std::copy_n(tag, 4, bytes.begin() + 1080);
    pc::ModuleInfo info;
    ASSERT_EQ(pc::LoadModuleFromMemory(bytes.data(), bytes.size(), &info), pc::ModuleLoadResult::Ok)
        << tag;
    EXPECT_EQ(info.channel_count, 8) << tag;
    // The same bytes are loaded again from disk, so that both ways of loading are held to the same
    // result.
    const std::string path = testmod::WriteTempFile(std::string(tag) + ".mod", bytes);
    ASSERT_EQ(pc::LoadModule(path.c_str(), &info), pc::ModuleLoadResult::Ok) << tag;
    EXPECT_EQ(info.channel_count, 8) << tag;
    ASSERT_TRUE(pc::StartModule(false)) << tag;
    // 30 ms is still inside the 120 ms of row 0, the row that has the note and the speed command.
    fake::AdvanceMs(30);
    EXPECT_EQ(frame().channels[0].note, 60) << tag;  // the tiny song's note
    EXPECT_TRUE(frame().channels[1].row_has_command) << tag;
  }
}

TEST_F(ModuleEngine, InstrumentDetails) {
  testmod::TinySong song;
  // Raises the expected C-2 rate from 8363 Hz, seen in the plain song, to the 8463 Hz checked
  // below.
  song.finetune = 2;
  play(mod(song));
  pc::ModuleInstrumentInfo instrument;
  ASSERT_TRUE(pc::GetModuleInstrument(0, instrument));
  EXPECT_STREQ(instrument.name, "square");
  EXPECT_EQ(instrument.sample_length, 64u);
  EXPECT_TRUE(instrument.looping);
  EXPECT_EQ(instrument.loop_start, 0u);
  EXPECT_EQ(instrument.loop_end, 64u);
  EXPECT_EQ(instrument.c2_rate_hz, 8463u);
  EXPECT_EQ(instrument.volume, 64);
  ASSERT_TRUE(pc::GetModuleInstrument(1, instrument));  // an empty slot
  EXPECT_EQ(instrument.sample_length, 0u);
  // Indexes run from 0 to 30 for a MOD, so 31 and -1 are the nearest values outside.
  EXPECT_FALSE(pc::GetModuleInstrument(31, instrument));
  EXPECT_FALSE(pc::GetModuleInstrument(-1, instrument));
}

TEST_F(ModuleEngine, FrameInformationOfAPlayingNote) {
  play(mod({}));
  // At 125 bpm a tick is 2500 / 125 = 20 ms, and at speed 1 a row is one tick. Row 1 has therefore
  // begun at 30 ms, while the note from row 0 still sounds.
  fake::AdvanceMs(30);
  pc::ModuleFrameInfo info = frame();
  EXPECT_EQ(info.position, 0);
  EXPECT_EQ(info.pattern, 0);
  EXPECT_EQ(info.row_count, 64);
  EXPECT_EQ(info.speed, 1);
  EXPECT_EQ(info.bpm, 125);
  EXPECT_EQ(info.loop_count, 0);
  EXPECT_EQ(info.channel_count, 4);
  const pc::ModuleChannelInfo& c0 = info.channels[0];
  EXPECT_EQ(c0.note, 60);  // C-2
  // The pattern cell says sample 1; the engine reports instruments from 0.
  EXPECT_EQ(c0.instrument, 0);
  EXPECT_EQ(c0.volume, 64);
  EXPECT_EQ(c0.rate_hz, 8363u);
  EXPECT_EQ(info.channels[2].note, 255);  // idle
  EXPECT_EQ(info.channels[2].rate_hz, 0u);
  // 30 ms at 20 ms a tick: the newest frame is row 1.
  EXPECT_EQ(info.row, 1);
}

TEST_F(ModuleEngine, RowCommandsInTheFilesOwnNumbering) {
  testmod::TinySong song;
  song.speed = 6;  // row 0 lasts 120 ms
  play(mod(song));
  fake::AdvanceMs(30);
  pc::ModuleFrameInfo info = frame();
  // The row is asserted first because the command checks below hold for row 0 alone.
  ASSERT_EQ(info.row, 0);
  EXPECT_TRUE(info.channels[1].row_has_command);
  EXPECT_EQ(info.channels[1].row_command, 0xF);  // MOD effect F
  EXPECT_EQ(info.channels[1].row_command_value, 6);
  EXPECT_FALSE(info.channels[0].row_has_command);

  const std::vector<uint8_t> s3m = testmod::MakeS3m(4, {0, 1}, 2, 6);
  // Loads over the MOD that is still playing, without a stop or an unload in between.
  ASSERT_EQ(pc::LoadModuleFromMemory(s3m.data(), s3m.size()), pc::ModuleLoadResult::Ok);
  ASSERT_TRUE(pc::StartModule(false));
  fake::AdvanceMs(30);
  info = frame();
  ASSERT_EQ(info.row, 0);
  EXPECT_TRUE(info.channels[1].row_has_command);
  // S3M commands are letters counted from A = 1, while a MOD effect keeps its hex digit. The same
  // speed change is thus 1 here and 0xF above.
  EXPECT_EQ(info.channels[1].row_command, 1);  // S3M command A
  EXPECT_EQ(info.channels[1].row_command_value, 6);
  EXPECT_EQ(info.channels[0].note, 60);  // C-4
  EXPECT_FALSE(info.channels[0].row_has_command);
}

TEST(RowCommandTable, CutFilesGiveNoCommandsAndNoStrayReads) {
  testmod::TinySong song;
  song.speed = 6;
  for (const std::vector<uint8_t>& file : {testmod::MakeMod(song), testmod::MakeS3m(4, {0, 1}, 2, 6)}) {
    // Tries each length from an empty file to the whole one, so a cut falls once at each byte of
    // the header, the pointers and the pattern data.
    for (size_t size = 0; size <= file.size(); ++size) {
      // A copy of exactly `size` bytes, so a read past it is caught.
      std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(size));
      pc::sound::RowCommandTable table;
      table.Build(cut.data(), cut.size());
      pc::sound::RowCommand c = table.At(0, 0, 1);
      // Only the whole file has to yield the speed command. For a shorter one the lookup just has
      // to return, since the cut may fall before or after the command.
      if (size == file.size()) {
        EXPECT_TRUE(c.present);
      }
      EXPECT_FALSE(table.At(-1, 0, 0).present);
      // Patterns have rows 0 to 63, so row 64 is the first one past the end.
      EXPECT_FALSE(table.At(0, 64, 0).present);
      EXPECT_FALSE(table.At(0, 0, 99).present);
    }
  }
}

TEST_F(ModuleEngine, PlayingOnceEndsWhenTheSongWraps) {
  play(mod({}));  // two patterns of 1.28 s
  // Each pattern is 64 rows of 20 ms, so the song ends at 2560 ms. 2500 ms is still in order 1,
  // and the 200 ms added below pass the end.
  fake::AdvanceMs(2500);
  EXPECT_TRUE(pc::IsModulePlaying());
  EXPECT_EQ(frame().position, 1);
  fake::AdvanceMs(200);
  EXPECT_FALSE(pc::IsModulePlaying());
  EXPECT_EQ(frame().loop_count, 0);  // the wrapped frame was not played
}

TEST_F(ModuleEngine, LoopingPlaysOnAndCountsTheLoops) {
  play(mod({}), true);
  // 6000 / 2560 is a little over 2.3, so the song has wrapped twice and is in its third pass.
  fake::AdvanceMs(6000);
  EXPECT_TRUE(pc::IsModulePlaying());
  EXPECT_EQ(frame().loop_count, 2);
  // Switching looping off ends the song at the next wrap, not at once.
  pc::SetModuleLooping(false);
  // The third pass runs until 7680 ms. At 6100 ms the song must still play, and at 8700 ms it must
  // have ended.
  fake::AdvanceMs(100);
  EXPECT_TRUE(pc::IsModulePlaying());
  fake::AdvanceMs(2600);
  EXPECT_FALSE(pc::IsModulePlaying());
}

TEST_F(ModuleEngine, StopAndRestart) {
  play(mod({}));
  // 2000 ms is well into order 1, so position 0 after the restart shows that the song began again
  // and did not resume.
  fake::AdvanceMs(2000);
  pc::StopModule();
  EXPECT_FALSE(pc::IsModulePlaying());
  ASSERT_TRUE(pc::StartModule(false));
  fake::AdvanceMs(100);
  EXPECT_EQ(frame().position, 0);
  EXPECT_TRUE(pc::IsModulePlaying());
}

TEST_F(ModuleEngine, SetPositionAcceptsOnlyPlayableOrders) {
  // Order 2 names pattern 5, which does not exist: libxmp keeps it.
  const std::vector<uint8_t> s3m = testmod::MakeS3m(4, {0, 254, 1, 0}, 2);
  ASSERT_EQ(pc::LoadModuleFromMemory(s3m.data(), s3m.size()), pc::ModuleLoadResult::Ok);
  ASSERT_TRUE(pc::StartModule(true));
  fake::AdvanceMs(10);
  pc::ModuleInfo info;
  // The expected answers come from the order list the engine reports, not from the bytes given to
  // MakeS3m, because the library may keep a different list.
  ASSERT_TRUE(pc::GetModuleInfo(info));
  struct Case {
    int position;
    bool accepted;
  };
  std::vector<Case> cases = {{-1, false}, {info.song_length, false}, {1000, false}, {0, true}};
  // An order can be played when its entry is the number of an existing pattern. With two patterns,
  // 0 and 1 pass and a marker such as 254 does not.
  for (int p = 0; p < info.song_length; ++p) cases.push_back({p, info.orders[p] < info.pattern_count});
  for (const Case& c : cases) {
    EXPECT_EQ(pc::SetModulePosition(c.position), c.accepted) << c.position;
    if (c.accepted) {
      // Two ticks of 20 ms, so that a frame from the new position has been played before it is
      // read.
      fake::AdvanceMs(40);
      EXPECT_EQ(frame().position, c.position) << c.position;
    }
  }
}

TEST_F(ModuleEngine, StepOrderStaysInTheSong) {
  testmod::TinySong song;
  song.patterns = 3;
  song.orders = {0, 1, 2};
  play(mod(song));
  fake::AdvanceMs(10);
  // A refused step returns false. The step forward that follows must land on order 1, so the
  // refusal may not move the position.
  EXPECT_FALSE(pc::StepModuleOrder(-1));  // before the first
  EXPECT_TRUE(pc::StepModuleOrder(+1));
  fake::AdvanceMs(40);
  EXPECT_EQ(frame().position, 1);
  EXPECT_TRUE(pc::StepModuleOrder(+1));
  fake::AdvanceMs(40);
  EXPECT_EQ(frame().position, 2);
  EXPECT_FALSE(pc::StepModuleOrder(+1));  // past the last
  EXPECT_TRUE(pc::StepModuleOrder(-1));
  fake::AdvanceMs(40);
  EXPECT_EQ(frame().position, 1);
  // Stepping back is not the end of a song played once.
  EXPECT_TRUE(pc::StepModuleOrder(-1));
  fake::AdvanceMs(40);
  EXPECT_TRUE(pc::IsModulePlaying());
  EXPECT_EQ(frame().position, 0);
}

TEST_F(ModuleEngine, StepOrderSkipsMarkers) {
  // Markers stand before the first playable order and between the two, so stepping has to pass
  // over them in both directions.
  const std::vector<uint8_t> s3m = testmod::MakeS3m(4, {254, 0, 254, 1}, 2);
  ASSERT_EQ(pc::LoadModuleFromMemory(s3m.data(), s3m.size()), pc::ModuleLoadResult::Ok);
  ASSERT_TRUE(pc::StartModule(false));
  fake::AdvanceMs(10);
  // The starting position is read from the engine and not assumed, since the leading marker may or
  // may not keep its place in the order list.
  int start = frame().position;
  pc::ModuleInfo info;
  ASSERT_TRUE(pc::GetModuleInfo(info));
  EXPECT_LT(info.orders[start], info.pattern_count);
  EXPECT_TRUE(pc::StepModuleOrder(+1));
  fake::AdvanceMs(40);
  int next = frame().position;
  EXPECT_GT(next, start);
  EXPECT_LT(info.orders[next], info.pattern_count);
  // Two playable orders allow one step forward and one back; a further step either way is refused.
  EXPECT_FALSE(pc::StepModuleOrder(+1));
  EXPECT_TRUE(pc::StepModuleOrder(-1));
  fake::AdvanceMs(40);
  EXPECT_EQ(frame().position, start);
  EXPECT_FALSE(pc::StepModuleOrder(-1));
}

TEST_F(ModuleEngine, VolumeIsClampedAndKeptAcrossStarts) {
  const std::string path = mod({});
  ASSERT_EQ(pc::LoadModule(path.c_str()), pc::ModuleLoadResult::Ok);
  // The range is 0 to 64: the cases sit on both limits, just past them and far outside.
  const int cases[][2] = {{-5, 0}, {0, 0}, {20, 20}, {64, 64}, {65, 64}, {1000, 64}};
  for (const auto& c : cases) {
    pc::SetModuleVolume(c[0]);
    EXPECT_EQ(pc::GetModuleVolume(), c[1]) << c[0];
  }
  pc::SetModuleVolume(20);
  ASSERT_TRUE(pc::StartModule(false));
  // Starts again while the module is already playing; neither start may reset the volume.
  ASSERT_TRUE(pc::StartModule(false));
  EXPECT_EQ(pc::GetModuleVolume(), 20);
}

// The level of what the engine renders, at a volume.
double level_at(int volume) {
  int16_t buffer[2 * 4410];
  pc::SetModuleVolume(volume);
  std::lock_guard<std::mutex> guard(pc::sound::sound_lock());
  pc::sound::render_module_locked(buffer, 4410);
  double sum = 0;
  for (int16_t s : buffer) sum += std::abs(s);
  return sum / (2 * 4410);
}

TEST_F(ModuleEngine, VolumeScalesTheOutput) {
  pc::detail::ReopenSoundCard("off");  // render by hand only
  ASSERT_EQ(pc::LoadModule(mod({}).c_str()), pc::ModuleLoadResult::Ok);
  ASSERT_TRUE(pc::StartModule(true));
  level_at(64);  // past the note's start
  double full = level_at(64);
  // 32 of 64 should give about half the level; the tolerance leaves room for the ramp from the old
  // volume, which is part of this stretch.
  double half = level_at(32);
  EXPECT_GT(full, 500.0);
  EXPECT_NEAR(half / full, 0.5, 0.1);
  // This stretch still holds the fade from 32 down to 0, so its level is thrown away. The next one
  // must be exactly zero.
  level_at(0);  // the player ramps to a new volume
  EXPECT_EQ(level_at(0), 0.0);
}

}  // namespace
