// The player screen in runs of the real ormu: every view by its cells at a
// known moment of the virtual clock, the keys, looping, many channels, the
// volume kept from one module to the next, and the sound that reaches a
// WAV file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "tests/music/test_songs.h"
#include "tests/shell_e2e/shell_fixture.h"

namespace {

using shell_e2e::OrmuFixture;
using shell_e2e::WaitForBrowser;

std::string as_text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Highlights the last entry (the only file) and plays it.
const std::string PlayLast = std::string(WaitForBrowser) + "key End\nkey Enter\nuntil Playing\n";

void write_settings(const OrmuFixture& fixture, void (*change)(ConfigData&)) {
  ConfigData config = DefaultConfig();
  change(config);
  uint8_t bytes[ConfigRecordSize];
  EncodeConfig(config, bytes);
  fixture.WriteConfigBytes(std::string(reinterpret_cast<char*>(bytes), ConfigRecordSize));
}

const std::pair<std::string, std::string> SilentCard = {"VPC_SOUND", "silent"};

TEST(PlayerScreen, EveryViewByItsCells) {
  OrmuFixture fixture;
  fixture.AddFile("SONG.MOD", as_text(testsong::MakeMod(4, 2, 6)));
  const std::string script = PlayLast + "wait 500\ntext v1\nkey PgUp\nwait 500\ntext v2\nkey PgUp\nwait 500\n"
                                        "text v3\nkey PgUp\nwait 500\ntext v4\nkey Esc\n" +
                             shell_e2e::LeaveBrowser;
  const e2e::RunResult result = fixture.Run(script, {}, {SilentCard});
  ASSERT_EQ(result.exit_code, 0) << result.stderr_text;

  const e2e::Screen v1 = result.ReadScreen("v1");
  ASSERT_TRUE(v1.valid());
  // The layout of rows 13..25 around the logo.
  EXPECT_EQ(v1.Find("</>  Change pattern"), std::make_pair(1, 14));
  EXPECT_EQ(v1.Find("+/-  Change volume"), std::make_pair(1, 15));
  EXPECT_EQ(v1.Find("PgUp/PgDn = Change View - F10 = Looping"), std::make_pair(37, 14));
  EXPECT_EQ(v1.AttrAt(37, 14), 0x0F);
  EXPECT_EQ(v1.AttrAt(41, 14), 0x07);
  EXPECT_EQ(v1.AttrAt(61, 14), 0x08);  // "- "
  EXPECT_EQ(v1.Find("BPM: 125"), std::make_pair(1, 22));
  EXPECT_EQ(v1.Find("Song: test 4 channels"), std::make_pair(1, 23));
  EXPECT_EQ(v1.AttrAt(7, 23), 0x0F);
  EXPECT_EQ(v1.Find("Volume: 20/64"), std::make_pair(60, 24));
  EXPECT_EQ(v1.Find("Playing - press [escape] to stop."), std::make_pair(1, 25));
  EXPECT_EQ(v1.AttrAt(18, 25), 0x0F);
  // Half a second at speed 6 and 125 BPM is row 4 of the first pattern.
  // (A one-digit song length leaves the pattern at column 41 a blank apart.)
  EXPECT_EQ(v1.Find("Row: [ 5/64] Position: [ 1/2] Pattern:   0"), std::make_pair(1, 24));
  EXPECT_EQ(v1.AttrAt(6, 24), 0x08);
  // View 1: the labels, the notes, the bars and the instrument names. The
  // looped square plays at 48 (33 lit cells); the one-shot is over.
  EXPECT_EQ(v1.Line(1).substr(0, 6), "L1 C-4");
  EXPECT_EQ(v1.Line(2).substr(0, 6), "R1 C#4");
  EXPECT_EQ(v1.Line(4).substr(0, 6), "R2 D#4");
  EXPECT_EQ(v1.AttrAt(4, 1), 0x03);
  for (int k = 8; k <= 43; ++k) {
    EXPECT_EQ(v1.CharAt(k, 1), 0xFE);
    EXPECT_EQ(v1.AttrAt(k, 1), k <= 33 ? 0x03 : 0x08) << "column " << k;
    EXPECT_EQ(v1.AttrAt(k, 2), 0x08) << "column " << k;
  }
  EXPECT_EQ(v1.Find(" 1 looped square"), std::make_pair(45, 1));
  EXPECT_EQ(v1.Line(5), "");  // 4 channels: nothing below

  // View 2: C-4 (40h) is column 40, a band of level 5 (char 07h) in colour 4.
  const e2e::Screen v2 = result.ReadScreen("v2");
  EXPECT_EQ(v2.Line(1).substr(0, 2), "L1");
  EXPECT_EQ(v2.CharAt(40, 1), 0x07);
  EXPECT_EQ(v2.AttrAt(40, 1), 0x04);
  EXPECT_EQ(v2.CharAt(39, 1), 0xF9);
  EXPECT_EQ(v2.AttrAt(39, 1), 0x08);
  EXPECT_EQ(v2.CharAt(42, 3), 0x07);  // D-4 on L2 in colour 14
  EXPECT_EQ(v2.AttrAt(42, 3), 0x0E);
  EXPECT_EQ(v2.CharAt(41, 2), 0xF9);  // the one-shot is silent: no mark

  // View 3: the header and the looped instrument's figures.
  const e2e::Screen v3 = result.ReadScreen("v3");
  EXPECT_EQ(v3.Find("Inst Vol Not Hertz Posit Length Start LoEnd C2Rate Special FX"), std::make_pair(4, 1));
  EXPECT_EQ(v3.Line(2).substr(0, 22), "L1    1  48 C-4 08363 ");
  EXPECT_EQ(v3.Line(2).substr(27), "  00064 00000 00064  08363");
  EXPECT_NE(v3.Line(3).find("..no loop..  08363"), std::string::npos) << v3.Line(3);
  EXPECT_EQ(v3.Line(5).substr(0, 2), "R2");

  // View 4: the title, the rules and the columns of the playing notes.
  const e2e::Screen v4 = result.ReadScreen("v4");
  EXPECT_EQ(v4.Find("Note Spectrum"), std::make_pair(33, 2));
  EXPECT_EQ(v4.AttrAt(33, 2), 0x0F);
  for (int k = 1; k <= 80; ++k) {
    EXPECT_EQ(v4.CharAt(k, 4), 0xC4);
    EXPECT_EQ(v4.CharAt(k, 9), 0xC4);
  }
  // C-4 is spectrum column 40h - 25 = 39; a peak of 48 less the passes since.
  EXPECT_GE(v4.CharAt(39, 8), 15);
  EXPECT_EQ(v4.AttrAt(39, 6), 0x03);
  EXPECT_EQ(v4.AttrAt(39, 5), 0x0B);
}

TEST(PlayerScreen, StoredViewFiveAndThePageKeys) {
  OrmuFixture fixture;
  fixture.AddFile("SONG.S3M", as_text(testsong::MakeS3m(4)));
  write_settings(fixture, [](ConfigData& c) { c.PlayerView = 5; });
  const e2e::RunResult result = fixture.Run(
      PlayLast + "wait 300\ntext v5\nkey PgUp\nwait 300\ntext after\nkey PgDn\nwait 300\ntext back\nkey Esc\n" +
          shell_e2e::LeaveBrowser,
      {}, {SilentCard});
  ASSERT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.ReadScreen("v5").Find("Note Spectrum(st3)"), std::make_pair(30, 2));
  EXPECT_EQ(result.ReadScreen("after").Line(1).substr(0, 2), "L1");  // 5 -> 1
  EXPECT_EQ(result.ReadScreen("back").Find("Note Spectrum"), std::make_pair(33, 2));  // 1 -> 4
  EXPECT_EQ(fixture.ReadConfig().PlayerView, 4);
}

TEST(PlayerScreen, PositionKeysWrapBothWaysAndF9Restarts) {
  OrmuFixture fixture;
  fixture.AddFile("THREE.MOD", as_text(testsong::MakeMod(4, 3, 31)));
  const std::string script = PlayLast +
                             "key Right\nwait 200\ntext right\n"
                             "key Right\nkey Right\nwait 200\ntext wrapped\n"
                             "key Left\nwait 200\ntext left\nkey F9\nwait 100\ntext restarted\nkey Esc\n" +
                             shell_e2e::LeaveBrowser;
  const e2e::RunResult result = fixture.Run(script, {}, {SilentCard});
  ASSERT_EQ(result.exit_code, 0);
  EXPECT_NE(result.ReadScreen("right").Line(24).find("Position: [ 2/3] Pattern:   1"), std::string::npos)
      << result.ReadScreen("right").Line(24);
  EXPECT_NE(result.ReadScreen("wrapped").Line(24).find("Position: [ 1/3] Pattern:   0"), std::string::npos)
      << result.ReadScreen("wrapped").Line(24);
  EXPECT_NE(result.ReadScreen("left").Line(24).find("Position: [ 3/3] Pattern:   2"), std::string::npos)
      << result.ReadScreen("left").Line(24);
  // F9 plays the song again from its start: 100 ms at speed 31 is row 1.
  EXPECT_EQ(result.ReadScreen("restarted").Find("Row: [ 1/64] Position: [ 1/3] Pattern:   0"), std::make_pair(1, 24))
      << result.ReadScreen("restarted").Line(24);
}

TEST(PlayerScreen, LoopingDecidesWhetherThePlayerReturns) {
  // One pattern at speed 1 lasts 1.28 s.
  OrmuFixture off;
  off.AddFile("ONCE.MOD", as_text(testsong::MakeMod(4, 1, 1)));
  write_settings(off, [](ConfigData& c) { c.Looping = 0; });
  e2e::RunResult result = off.Run(PlayLast + "text playing\nuntil Scrollback 3000\n" + shell_e2e::LeaveBrowser, {},
                                  {SilentCard});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_NE(result.ReadScreen("playing").Line(14).find("Not Looping"), std::string::npos);
  EXPECT_EQ(off.ReadConfig().Looping, 0);

  OrmuFixture on;
  on.AddFile("LOOP.MOD", as_text(testsong::MakeMod(4, 1, 1)));
  // F10 twice before the end changes nothing; still playing after three
  // passes; F10 once after a wrap ends it at once.
  result = on.Run(PlayLast + "wait 300\nkey F10\nwait 100\ntext off\nkey F10\nwait 4000\ntext looped\nkey F10\n"
                             "until Scrollback 1000\n" + shell_e2e::LeaveBrowser,
                  {}, {SilentCard});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(result.ReadScreen("looped").Contains("Playing - press"));
  EXPECT_EQ(result.ReadScreen("looped").Find("Looping"), std::make_pair(69, 14));
  EXPECT_EQ(result.ReadScreen("off").Find("Not Looping"), std::make_pair(69, 14));
  EXPECT_EQ(on.ReadConfig().Looping, 0);
}

TEST(PlayerScreen, F10BeforeTheNextPassKeepsItPlaying) {
  // The module starts when Enter is pressed (t0); one pattern at speed 1
  // wraps at t0 + 1280 ms, and the frame after it is rendered (and the
  // wrap seen) by the first pass after that moment. "key Enter" takes
  // 40 ms, so "wait 1241" presses F10 1 ms after the wrap: the pass that
  // sees the wrap and sets the end flag reads F10 too, which clears it.
  // 20 ms later a frame boundary has already ended the player.
  struct Case {
    int wait_ms;
    bool keeps_playing;
  };
  for (const Case& c : {Case{1241, true}, Case{1260, false}}) {
    SCOPED_TRACE(c.wait_ms);
    OrmuFixture fixture;
    fixture.AddFile("ONCE.MOD", as_text(testsong::MakeMod(4, 1, 1)));
    write_settings(fixture, [](ConfigData& config) { config.Looping = 0; });
    const e2e::RunResult result = fixture.Run(std::string(WaitForBrowser) + "key End\nkey Enter\nwait " +
                                                  std::to_string(c.wait_ms) + "\nkey F10\nwait 500\ntext after\n",
                                              {}, {SilentCard});
    EXPECT_EQ(result.exit_code, 124);
    const e2e::Screen after = result.ReadScreen("after");
    EXPECT_EQ(after.Contains("Playing - press [escape] to stop."), c.keeps_playing);
    if (c.keeps_playing) {
      EXPECT_EQ(after.Find("Looping"), std::make_pair(69, 14));
    }
  }
}

TEST(PlayerScreen, ChannelCountsAndC2Rates) {
  // The C2Rate column (49..53 of view 3): the file's rate when it is above
  // 0 and below 99999, else "00000".
  struct Case {
    const char* name;
    std::vector<uint8_t> module;
    const char* last_label;  // view 1, row = channel count
    const char* c2_rate;
  };
  const Case cases[] = {
      {"SIX.MOD", testsong::MakeMod(6), "R3", "08363"},
      {"EIGHT.MOD", testsong::MakeMod(8), "R4", "08363"},
      {"EIGHT.S3M", testsong::MakeS3m(8), "R4", "08363"},
      {"ZERO.S3M", testsong::MakeS3m(4, 2, 1, 0), "R2", "00000"},
      {"HIGH.S3M", testsong::MakeS3m(4, 2, 1, 99999), "R2", "00000"},
      {"LOW.S3M", testsong::MakeS3m(4, 2, 1, 99998), "R2", "99998"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrmuFixture fixture;
    fixture.AddFile(c.name, as_text(c.module));
    const e2e::RunResult result =
        fixture.Run(PlayLast + "wait 100\ntext bars\nkey PgUp\nkey PgUp\nwait 100\ntext detail\nkey Esc\n" +
                        shell_e2e::LeaveBrowser,
                    {}, {SilentCard});
    ASSERT_EQ(result.exit_code, 0);
    const e2e::Screen bars = result.ReadScreen("bars");
    const int channels = std::stoi(std::string(c.last_label + 1)) * 2;
    EXPECT_EQ(bars.Line(channels).substr(0, 2), c.last_label);
    EXPECT_EQ(bars.Line(channels + 1), "");
    EXPECT_EQ(result.ReadScreen("detail").Line(2).substr(48, 5), c.c2_rate) << result.ReadScreen("detail").Line(2);
  }
}

TEST(PlayerScreen, SixteenChannelsShowTwelveAndEleven) {
  OrmuFixture fixture;
  fixture.AddFile("WIDE.MOD", as_text(testsong::MakeMod(16, 1, 6)));
  const e2e::RunResult result = fixture.Run(
      PlayLast + "wait 300\ntext bars\nkey PgUp\nkey PgUp\nwait 300\ntext detail\nkey Esc\n" + shell_e2e::LeaveBrowser,
      {}, {SilentCard});
  ASSERT_EQ(result.exit_code, 0);
  const e2e::Screen bars = result.ReadScreen("bars");
  EXPECT_EQ(bars.Line(12).substr(0, 6), "R6 B-4");
  EXPECT_EQ(bars.CharAt(1, 13), 0xC4);  // the logo's first row
  const e2e::Screen detail = result.ReadScreen("detail");
  EXPECT_EQ(detail.Line(12).substr(0, 2), "L6");
  EXPECT_EQ(detail.Line(12).substr(0, 22), "L6    1  48 A#4 14901 ");
}

// "OCTA" is an 8-channel tag of its own trackers: such a module plays.
TEST(PlayerScreen, ModuleTaggedOctaPlays) {
  OrmuFixture fixture;
  std::vector<uint8_t> module = testsong::MakeMod(8, 1, 6);
  std::memcpy(module.data() + 1080, "OCTA", 4);
  fixture.AddFile("OCTA.MOD", as_text(module));
  const e2e::RunResult result =
      fixture.Run(PlayLast + "wait 500\ntext playing\nkey Esc\n" + shell_e2e::LeaveBrowser, {}, {SilentCard});
  ASSERT_EQ(result.exit_code, 0) << result.stderr_text;
  const e2e::Screen playing = result.ReadScreen("playing");
  EXPECT_TRUE(playing.Contains("Playing - press [escape] to stop.")) << playing.Line(25);
  EXPECT_TRUE(playing.Contains("Row: [ 5/64]")) << playing.Line(24);
}

TEST(PlayerScreen, VolumeIsKeptForTheNextModuleAndSaved) {
  OrmuFixture fixture;
  fixture.AddFile("A.MOD", as_text(testsong::MakeMod(4)));
  fixture.AddFile("B.S3M", as_text(testsong::MakeS3m(6)));
  // Tag both (the last two entries) and view them one after the other.
  const std::string script = std::string(WaitForBrowser) +
                             "key End\nkey Up\nkey Space\nkey Space\nkey Enter\nuntil Playing\n"
                             "key +\nkey +\nkey +\nwait 200\ntext first\nkey Esc\n"
                             "wait 300\ntext second\nkey -\nwait 100\ntext lower\nkey Esc\n"
                             "until Scrollback\n" + shell_e2e::LeaveBrowser;
  const e2e::RunResult result = fixture.Run(script, {}, {SilentCard});
  ASSERT_EQ(result.exit_code, 0) << result.stderr_text << result.ReadScreen().Line(23);
  EXPECT_TRUE(result.ReadScreen("first").Contains("Volume: 23/64"));
  // The list is in the folder's order: the two songs in either order.
  EXPECT_NE(result.ReadScreen("first").Line(23), result.ReadScreen("second").Line(23));
  EXPECT_TRUE(result.ReadScreen("second").Contains("Playing - press"));
  EXPECT_TRUE(result.ReadScreen("second").Contains("Volume: 23/64"));
  EXPECT_TRUE(result.ReadScreen("lower").Contains("Volume: 22/64"));
  EXPECT_EQ(fixture.ReadConfig().Volume, 22);
}

// The RMS of the 16-bit samples of a WAV file (after its 44-byte header).
double wav_rms(const std::string& wav) {
  if (wav.size() <= 44) return 0;
  double sum = 0;
  const size_t count = (wav.size() - 44) / 2;
  for (size_t i = 0; i < count; ++i) {
    int16_t sample;
    std::memcpy(&sample, wav.data() + 44 + 2 * i, 2);
    sum += static_cast<double>(sample) * sample;
  }
  return std::sqrt(sum / static_cast<double>(count));
}

TEST(PlayerScreen, TheWavCardHearsTheModuleAndNoSoundStaysSilent) {
  OrmuFixture fixture;
  fixture.AddFile("SONG.MOD", as_text(testsong::MakeMod(4, 2, 6)));
  const std::string wav = fixture.drive_c + "/../heard.wav";
  const std::string script = PlayLast + "wait 1000\nkey Esc\n" + shell_e2e::LeaveBrowser;
  e2e::RunResult result = fixture.Run(script, {}, {{"VPC_SOUND", "wav:" + wav}});
  ASSERT_EQ(result.exit_code, 0);
  EXPECT_GT(wav_rms(e2e::ReadFile(wav)), 100.0);

  const std::string quiet = fixture.drive_c + "/../quiet.wav";
  result = fixture.Run(script, {"-s5"}, {{"VPC_SOUND", "wav:" + quiet}});
  ASSERT_EQ(result.exit_code, 0);
  const std::string silent = e2e::ReadFile(quiet);
  EXPECT_GT(silent.size(), 44u + 44100 * 4 / 2);  // it played in time
  EXPECT_EQ(wav_rms(silent), 0.0);
}

}  // namespace
