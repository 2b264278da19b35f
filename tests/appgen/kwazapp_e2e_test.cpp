// The real kwazapp, headless, from the title picture to the application
// file and the end of the music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/pc_sound/test_modules.h"
#include "tests/support/e2e_support.h"

namespace fs = std::filesystem;

namespace {

constexpr uint8_t Grey = 7, DarkGrey = 8, White = 15;

// The answers typed in the full run, in record order.
const std::vector<std::string> Answers = {
    "zed",
    "the dark side",
    "+1 555 0123",
    "renegade",
    std::string(100, '9'),  // stored as its first 80 characters
    "",
    "ansi & music",
    std::string(300, 'L'),  // input keeps 255, the record 80
};

// A working folder holding `module` as thrash.dat (the composed song when
// empty).
std::string folder_with_music(const std::vector<uint8_t>& module = {}) {
  std::string dir = e2e::MakeTempDir("kwazapp");
  if (module.empty()) {
    fs::copy_file(e2e::BinaryPath("thrash.dat"), dir + "/thrash.dat");
  } else {
    std::FILE* f = std::fopen((dir + "/thrash.dat").c_str(), "wb");
    std::fwrite(module.data(), 1, module.size(), f);
    std::fclose(f);
  }
  return dir;
}

// A module of one steady tone, about 40 s a pattern (speed 31).
std::vector<uint8_t> tone_module(int patterns) {
  testmod::TinySong song;
  song.patterns = patterns;
  song.orders.clear();
  for (int p = 0; p < patterns; ++p) song.orders.push_back(static_cast<uint8_t>(p));
  song.speed = 31;
  return testmod::MakeMod(song);
}

std::vector<uint8_t> short_module() {
  testmod::TinySong song;  // 2 patterns at speed 1: 2.6 s
  return testmod::MakeMod(song);
}

// Through the title (Enter ends the pause) and the form with `answers`.
std::string script_through_form(const std::vector<std::string>& answers, const char* pause_key = "Enter") {
  std::string s = "until ..pause..\nwait 1000\nkey " + std::string(pause_key) + "\nuntil location\nwait 1200\n";
  for (const std::string& a : answers) {
    if (!a.empty()) s += "type " + a + "\n";
    s += "key Enter\n";
  }
  return s;
}

std::string script_to_closing(const std::string& initials) {
  std::string s = script_through_form(Answers) + "until Gimme\n";
  if (!initials.empty()) s += "type " + initials + "\n";
  s += "key Enter\nuntil KWAZ BBS\nwait 1500\n";
  return s;
}

e2e::RunResult run_kwazapp(const std::string& script, const std::string& dir,
                           const std::string& sound = "silent") {
  e2e::HeadlessRun run;
  run.program = e2e::BinaryPath("kwazapp");
  run.script = script;
  run.working_dir = dir;
  run.env = {{"VPC_SOUND", sound}};
  return e2e::RunHeadless(run);
}

// `length` characters of a captured screen from (column, row), as CP437.
std::string cells_text(const e2e::Screen& screen, int column, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(screen.CharAt(column + i, row));
  return text;
}

std::vector<uint8_t> file_bytes(const std::string& path) {
  std::string text = e2e::ReadFile(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(Kwazapp, FullApplicationIsWrittenByteByByte) {
  const std::string dir = folder_with_music();
  e2e::RunResult result = run_kwazapp(script_to_closing("ZD") + "key Esc\n", dir);
  ASSERT_EQ(result.exit_code, 0) << result.stderr_text;
  const std::vector<uint8_t> bytes = file_bytes(dir + "/ZD-KWAZ.APP");
  ASSERT_EQ(bytes.size(), 648u);
  for (size_t field = 0; field < Answers.size(); ++field) {
    const std::string& answer = Answers[field];
    const size_t n = std::min<size_t>(answer.size(), 80);
    const size_t at = field * 81;
    EXPECT_EQ(bytes[at], n) << field;
    for (size_t k = 0; k < 80; ++k) {
      EXPECT_EQ(bytes[at + 1 + k], k < n ? static_cast<uint8_t>(answer[k]) : 0) << field << ":" << k;
    }
  }
}

// The program leaves the cursor in column 1 of row 9 + the module's channel
// count (thrash.dat has 6); the screen copy left in the terminal runs from
// row 1 to the cursor's row.
TEST(Kwazapp, EndsWithTheCursorBelowTheChannelRows) {
  const std::string dir = folder_with_music();
  e2e::RunResult result = run_kwazapp(script_to_closing("ZD") + "key Esc\n", dir);
  ASSERT_EQ(result.exit_code, 0) << result.stderr_text;
  size_t lines = 0;
  for (char c : result.stdout_text) lines += c == '\n';
  EXPECT_EQ(lines, 9u + 6u) << result.stdout_text;
}

// An 8-channel module tagged "OCTA" plays as well as one tagged "8CHN".
TEST(Kwazapp, ModuleTaggedOctaPlaysOnEightChannels) {
  testmod::TinySong song;
  song.channels = 8;
  song.speed = 31;  // long enough to last the whole run
  std::vector<uint8_t> module = testmod::MakeMod(song);
  std::copy_n("OCTA", 4, module.begin() + 1080);
  const std::string dir = folder_with_music(module);
  e2e::RunResult result = run_kwazapp(script_to_closing("ZD") + "key Esc\n", dir);
  ASSERT_EQ(result.exit_code, 0) << result.stderr_text;
  EXPECT_EQ(file_bytes(dir + "/ZD-KWAZ.APP").size(), 648u);
  size_t lines = 0;
  for (char c : result.stdout_text) lines += c == '\n';
  EXPECT_EQ(lines, 9u + 8u) << result.stdout_text;
}

TEST(Kwazapp, EnterEndsThePauseWithAnEmptyFirstRead) {
  const std::string dir = folder_with_music();
  e2e::RunResult result =
      run_kwazapp(script_through_form({"abc"}, "Enter") + "wait 200\ntext form\n", dir);
  EXPECT_EQ(result.exit_code, 124);  // still waiting for the second answer
  e2e::Screen form = result.ReadScreen("form");
  ASSERT_TRUE(form.valid());
  // The step's blank stands on the first dot; the answer follows it.
  EXPECT_EQ(form.CharAt(27, 15), ' ');
  EXPECT_EQ(cells_text(form, 27, 15, 4), " abc");
  EXPECT_EQ(form.AttrAt(28, 15) & 0x0F, Grey);
}

TEST(Kwazapp, AnotherKeyEndsThePauseAndStartsTheFirstRead) {
  const std::string dir = folder_with_music();
  // "x" ends the pause and is the first character of the first read, which
  // then waits for Enter; the second read of the same field follows.
  std::string script = "until ..pause..\nwait 1000\nkey x\nuntil location\nwait 1200\n"
                       "type yz\nwait 200\ntext first\nkey Enter\ntype abc\nkey Enter\n"
                       "wait 200\ntext second\n";
  e2e::RunResult result = run_kwazapp(script, dir);
  EXPECT_EQ(result.exit_code, 124);
  e2e::Screen first = result.ReadScreen("first");
  ASSERT_TRUE(first.valid());
  EXPECT_EQ(cells_text(first, 27, 15, 3), "xyz");
  e2e::Screen second = result.ReadScreen("second");
  EXPECT_EQ(cells_text(second, 27, 15, 4), " abc");
}

TEST(Kwazapp, PauseAnimationRunsItsSpot) {
  const std::string dir = folder_with_music();
  std::string script = "until ..pause..\nwait 1000\n";
  for (int i = 0; i < 6; ++i) script += "wait 130\ntext pause" + std::to_string(i) + "\nshot pause" + std::to_string(i) + "\n";
  script += "key Enter\nuntil location\nwait 1200\nshot form\n";
  e2e::RunResult result = run_kwazapp(script, dir);
  std::vector<int> spots;
  for (int i = 0; i < 6; ++i) {
    e2e::Screen s = result.ReadScreen("pause" + std::to_string(i));
    ASSERT_TRUE(s.valid());
    EXPECT_EQ(cells_text(s, 35, 19, 9), "..pause..");
    // One white cell in 36..42 with grey on both sides, the rest dark.
    int white = 0;
    for (int c = 35; c <= 43; ++c) {
      if ((s.AttrAt(c, 19) & 0x0F) == White) white = c;
    }
    ASSERT_GE(white, 36) << i;
    ASSERT_LE(white, 42) << i;
    for (int c = 35; c <= 43; ++c) {
      uint8_t want = c == white ? White : (c == white - 1 || c == white + 1) ? Grey : DarkGrey;
      EXPECT_EQ(s.AttrAt(c, 19) & 0x0F, want) << "shot " << i << " column " << c;
    }
    spots.push_back(white);
  }
  // 130 ms is two frames: the spot has moved between shots.
  for (size_t i = 1; i < spots.size(); ++i) EXPECT_NE(spots[i], spots[i - 1]);
}

TEST(Kwazapp, EscOnTheClosingScreenEndsAfterWriting) {
  const std::string dir = folder_with_music();
  e2e::RunResult result = run_kwazapp(script_to_closing("ab") + "text closing\nshot closing\nkey Esc\n", dir);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(fs::exists(dir + "/AB-KWAZ.APP"));
  e2e::Screen closing = result.ReadScreen("closing");
  ASSERT_TRUE(closing.valid());
  const std::string row = cells_text(closing, 25, 22, 23);
  const std::vector<std::string> texts = {"press escape when bored", "PRESS ESCAPE WHEN BORED",
                                          "pr355 3sc4p3 wh3n b0r3d", "pRESS eSCAPE wHEN bORED",
                                          "Press Escape When Bored"};
  EXPECT_NE(std::find(texts.begin(), texts.end(), row), texts.end()) << row;
  EXPECT_EQ(closing.AttrAt(25, 22) & 0x0F, Grey);
}

TEST(Kwazapp, AnotherKeyOnTheClosingScreenKeepsTheMusicPlaying) {
  const std::string dir = folder_with_music();
  e2e::RunResult result = run_kwazapp(script_to_closing("ab") + "key Space\nwait 3000\n", dir);
  EXPECT_EQ(result.exit_code, 124);  // in the music loop when the script ran out
  EXPECT_EQ(file_bytes(dir + "/AB-KWAZ.APP").size(), 648u);
}

TEST(Kwazapp, MusicLoopEndsWithTheSong) {
  // The tone plays 3 x 40 s; the music loop ends when it does.
  const std::string dir = folder_with_music(tone_module(1));
  e2e::RunResult result = run_kwazapp(script_to_closing("ab") + "key Space\nwait 60000\n", dir);
  EXPECT_EQ(result.exit_code, 0);
}

TEST(Kwazapp, SongEndedWhileTypingEndsAtTheFirstPass) {
  const std::string dir = folder_with_music(short_module());
  e2e::RunResult result = run_kwazapp(script_to_closing("ab") + "key Space\n", dir);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(fs::exists(dir + "/AB-KWAZ.APP"));
}

TEST(Kwazapp, RecordingThatCannotBeWrittenFailsTheRun) {
  const std::string dir = folder_with_music();
  e2e::RunResult result = run_kwazapp(script_to_closing("ab") + "key Esc\n", dir, "wav:/dev/full");
  EXPECT_EQ(result.exit_code, 126);
  EXPECT_NE(result.stderr_text.find("cannot write the WAV file /dev/full"), std::string::npos)
      << result.stderr_text;
  EXPECT_EQ(file_bytes(dir + "/AB-KWAZ.APP").size(), 648u);  // the program's own work is done
}

TEST(Kwazapp, EmptyInitialsNameTheFileDashKwaz) {
  const std::string dir = folder_with_music();
  e2e::RunResult result = run_kwazapp(script_to_closing("") + "key Esc\n", dir);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(file_bytes(dir + "/-KWAZ.APP").size(), 648u);
}

TEST(Kwazapp, FileThatCannotBeCreatedEndsWithTheDosError) {
  const std::string dir = folder_with_music();
  fs::create_directory(dir + "/ZD-KWAZ.APP");  // a folder in the way
  e2e::RunResult result = run_kwazapp(script_to_closing("ZD") + "key Esc\n", dir);
  EXPECT_EQ(result.exit_code, 5);  // access denied
  e2e::Screen last = result.ReadScreen();
  EXPECT_TRUE(last.Contains("I/O error 5")) << last.Line(25);
  EXPECT_TRUE(fs::is_directory(dir + "/ZD-KWAZ.APP"));
}

TEST(Kwazapp, EndsAtOnceWithoutCardOrMusic) {
  struct Case {
    const char* what;
    std::string sound;
    std::vector<uint8_t> module;  // empty: the composed song; {0}: none at all
  };
  std::vector<uint8_t> text(4000, 'x');
  std::vector<uint8_t> not_mod = short_module();
  std::copy_n("ABCD", 4, not_mod.begin() + 1080);  // no known signature
  const Case cases[] = {
      {"no card", "off", {}},
      {"not a module", "silent", text},
      {"unknown signature", "silent", not_mod},
      {"no thrash.dat", "silent", {0}},
  };
  for (const Case& c : cases) {
    std::string dir = folder_with_music(c.module);
    if (c.module == std::vector<uint8_t>{0}) fs::remove(dir + "/thrash.dat");
    e2e::RunResult result = run_kwazapp("key Enter\n", dir, c.sound);
    EXPECT_EQ(result.exit_code, 0) << c.what;
    EXPECT_EQ(result.stdout_text, "") << c.what;
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) files += entry.path().filename() != "thrash.dat";
    EXPECT_EQ(files, 0u) << c.what;
  }
}

struct Wav {
  std::vector<int16_t> samples;  // interleaved stereo
};

Wav read_wav(const std::string& path) {
  std::vector<uint8_t> b = file_bytes(path);
  Wav wav;
  for (size_t i = 44; i + 1 < b.size(); i += 2) wav.samples.push_back(static_cast<int16_t>(b[i] | b[i + 1] << 8));
  return wav;
}

TEST(Kwazapp, WavOfARunIsNotSilent) {
  const std::string dir = folder_with_music();
  const std::string wav_path = e2e::MakeTempDir("kwazapp_wav") + "/run.wav";
  e2e::RunResult result = run_kwazapp(script_to_closing("ab") + "key Esc\n", dir, "wav:" + wav_path);
  ASSERT_EQ(result.exit_code, 0);
  Wav wav = read_wav(wav_path);
  ASSERT_GT(wav.samples.size(), 44100u * 2 * 5);  // several seconds of the run
  double sum = 0;
  for (int16_t s : wav.samples) sum += static_cast<double>(s) * s;
  EXPECT_GT(std::sqrt(sum / wav.samples.size()), 1000.0);
}

// Peak level per 100 ms window, and the distinct plateaus in order.
std::vector<int> plateaus(const Wav& wav) {
  std::vector<int> levels;
  const size_t window = 4410 * 2;
  for (size_t at = 0; at + window <= wav.samples.size(); at += window) {
    int peak = 0;
    for (size_t i = at; i < at + window; ++i) peak = std::max(peak, std::abs(static_cast<int>(wav.samples[i])));
    if (levels.empty() || std::abs(levels.back() - peak) > 100) levels.push_back(peak);
  }
  return levels;
}

TEST(Kwazapp, VolumeKeysStayBetween0And64) {
  // A steady tone: its level follows the volume. Up five times from 58
  // reaches 64 in three steps; Down forty times reaches 0 and stays.
  const std::string dir = folder_with_music(tone_module(3));
  const std::string wav_path = e2e::MakeTempDir("kwazapp_wav") + "/volume.wav";
  std::string script = script_to_closing("ab") + "key Space\nwait 500\n";
  for (int i = 0; i < 5; ++i) script += "key Up\nwait 500\n";
  for (int i = 0; i < 40; ++i) script += "key Down\nwait 300\n";
  script += "key Esc\n";
  e2e::RunResult result = run_kwazapp(script, dir, "wav:" + wav_path);
  ASSERT_EQ(result.exit_code, 0);
  const std::vector<int> levels = plateaus(read_wav(wav_path));
  // Find the plateau at volume 58, then expect 60, 62, 64, then downwards.
  int at58 = -1;
  for (size_t i = 0; i + 3 < levels.size(); ++i) {
    double r60 = levels[i + 1] / static_cast<double>(levels[i]);
    if (std::abs(r60 - 93.0 / 90.0) < 0.012) {
      at58 = static_cast<int>(i);
      break;
    }
  }
  ASSERT_GE(at58, 0);
  const double unit = levels[at58] / 90.0;  // level per libxmp volume step
  EXPECT_NEAR(levels[at58 + 1] / unit, 93, 1);
  EXPECT_NEAR(levels[at58 + 2] / unit, 96, 1);
  EXPECT_NEAR(levels[at58 + 3] / unit, 100, 1);
  const int top = *std::max_element(levels.begin(), levels.end());
  EXPECT_NEAR(top / unit, 100, 1);  // never above 64
  EXPECT_EQ(levels.back(), 0);      // down to 0, and no further
}

}  // namespace
