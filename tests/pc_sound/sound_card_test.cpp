// The card VPC_SOUND chooses, the WAV card's file, and the speaker in the
// mix, on the test's own virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pc/runtime/machine_internal.h"
#include "pc/sound.h"
#include "pc/sound/sound_internal.h"
#include "pc/speaker.h"
#include "tests/pc_sound/fake_runtime.h"
#include "tests/pc_sound/test_modules.h"

namespace {

// What read_wav found; the other fields are filled only when valid is true.
struct Wav {
  bool valid = false;
  uint32_t rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
};

// The top byte is made unsigned before its shift, because as an int a byte of 0x80 or more would
// be shifted into the sign bit. The caller makes sure that at + 3 is inside the data.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Accepts just the plain layout of a 44-byte header followed by the samples. A missing or shorter
// file, or one with other chunks before the data, comes back with valid false.
Wav read_wav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav wav;
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt ")
    return wav;
  uint32_t data_bytes = le32(b, 40);
  // Both sizes in the header must match the file. One second of stereo is 176400 data bytes, so
  // the RIFF size is 176436 and the file 176444 bytes long. A recording whose header was not
  // completed fails here.
  if (le32(b, 4) != 36 + data_bytes || b.size() != 44 + data_bytes) return wav;
  wav.valid = true;
  wav.rate = le32(b, 24);
  wav.channels = b[22];
  for (size_t i = 44; i + 1 < b.size(); i += 2) wav.samples.push_back(static_cast<int16_t>(b[i] | b[i + 1] << 8));
  return wav;
}

// An empty recording gives 0, the same as silence, so a check for silence needs a check of the
// sample count beside it.
double rms(const std::vector<int16_t>& samples) {
  double sum = 0;
  for (int16_t s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

TEST(SoundCard, SettingChoosesTheCard) {
  struct Case {
    const char* setting;
    pc::SoundCardKind kind;
  };
  const std::string wav = testmod::WriteTempFile("card.wav", {});
  // Kept in a variable because the table below stores a bare pointer into this string.
  const std::string wav_setting = "wav:" + wav;
  const Case cases[] = {
      {"off", pc::SoundCardKind::None},
      {"silent", pc::SoundCardKind::Silent},
      {wav_setting.c_str(), pc::SoundCardKind::Wav},
      {"wav:", pc::SoundCardKind::None},                       // no path
      {"wav:/no/such/folder/x.wav", pc::SoundCardKind::None},  // cannot create
      {"loud", pc::SoundCardKind::None},                       // unknown
  };
  for (const Case& c : cases) {
    pc::SoundCardInfo info = pc::detail::ReopenSoundCard(c.setting);
    EXPECT_EQ(info.kind, c.kind) << c.setting;
    // The card must be reported the same way by the call that opens it and by a later query.
    EXPECT_EQ(pc::DetectSoundCard().kind, c.kind) << c.setting;
    if (c.kind == pc::SoundCardKind::None) {
      EXPECT_EQ(info.rate_hz, 0u) << c.setting;
    } else {
      EXPECT_EQ(info.rate_hz, 44100u) << c.setting;
      EXPECT_EQ(info.channels, 2) << c.setting;
    }
  }
  pc::detail::CloseSoundCard();
}

TEST(SoundCard, AutoKeepsTheAudioLibrariesQuiet) {
  // Without a sound device ALSA complains on stderr; none of it may show.
  ::testing::internal::CaptureStderr();
  pc::SoundCardInfo info = pc::detail::ReopenSoundCard("auto");
  pc::detail::CloseSoundCard();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // Either answer is right, depending on whether the machine running the test has an audio device.
  EXPECT_TRUE(info.kind == pc::SoundCardKind::None || info.kind == pc::SoundCardKind::Host);
}

// With VPC_SOUND set in the environment the expected kind is whatever DetectSoundCard reports, so
// None is really tested only where the variable is unset.
TEST(SoundCard, VirtualTimeDefaultsToNoCard) {
  // The fake clock is virtual, like a headless run.
  EXPECT_EQ(pc::detail::ReopenSoundCard(nullptr).kind,
            std::getenv("VPC_SOUND") ? pc::DetectSoundCard().kind : pc::SoundCardKind::None);
  pc::detail::CloseSoundCard();
}

TEST(SoundCard, NoCardBecomesSilentOnRequest) {
  pc::detail::ReopenSoundCard("off");
  EXPECT_EQ(pc::UseSilentCardWhenNone().kind, pc::SoundCardKind::Silent);
  // A card that is already silent stays silent when the same request is made.
  pc::detail::ReopenSoundCard("silent");
  EXPECT_EQ(pc::UseSilentCardWhenNone().kind, pc::SoundCardKind::Silent);
  pc::detail::CloseSoundCard();
}

// SDL's dummy driver stands in for a sound device: it takes samples at
// about real time from the audio thread.
TEST(HostCard, PlaysFromTheAudioThreadWhileTheProgramCallsIn) {
  // Has to be set before the card is opened, because SDL reads it when its audio starts. It is
  // removed at the end so that later tests do not inherit it.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  fake::SetRealTime(true);
  pc::SoundCardInfo info = pc::detail::ReopenSoundCard("auto");
  ASSERT_EQ(info.kind, pc::SoundCardKind::Host);
  EXPECT_STREQ(info.name, "host audio (dummy)");
  const std::string module = testmod::WriteTempFile("host.mod", testmod::MakeMod({}));
  ASSERT_EQ(pc::LoadModule(module.c_str()), pc::ModuleLoadResult::Ok);
  ASSERT_TRUE(pc::StartModule(true));
  // Hammer the engine from this thread while the device thread renders.
  const auto start = std::chrono::steady_clock::now();
  uint32_t latest_ms = 0;
  int calls = 0;
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(400)) {
    pc::ModuleFrameInfo frame;
    ASSERT_TRUE(pc::GetModuleFrameInfo(frame));
    latest_ms = frame.time_ms;
    // Runs through the whole volume range, 0 to 64, again and again.
    pc::SetModuleVolume(calls % 65);
    if (calls == 100) pc::StepModuleOrder(+1);
    EXPECT_TRUE(pc::IsModulePlaying());
    ++calls;
  }
  // Order 1 begins at 1280 ms of song time. The loop lasts about 400 ms, so a time past 1380 ms
  // needs both the step at call 100 and the playing that followed it.
  EXPECT_GT(latest_ms, 1280u + 100u);  // order 1 played on by itself
  pc::UnloadModule();
  pc::detail::CloseSoundCard();
  fake::SetRealTime(false);
  unsetenv("SDL_AUDIODRIVER");
}

TEST(WavCard, RecordsExactlyTheElapsedTime) {
  const std::string path = testmod::WriteTempFile("silence.wav", {});
  pc::detail::ReopenSoundCard(("wav:" + path).c_str());
  fake::AdvanceMs(250);
  fake::AdvanceUs(500);  // 22.05 frames: rounds down until more time passes
  fake::AdvanceMs(750);
  pc::detail::CloseSoundCard();
  Wav wav = read_wav(path);
  ASSERT_TRUE(wav.valid);
  EXPECT_EQ(wav.rate, 44100u);
  EXPECT_EQ(wav.channels, 2);
  // The 1000.5 ms make 44122.05 frames, of which 44122 are written, with two samples each.
  // Rounding each advance by itself could lose or add frames; the total must be rounded once.
  EXPECT_EQ(wav.samples.size(), 2u * (44100 + 22));
  EXPECT_EQ(rms(wav.samples), 0.0);
}

// A recording that cannot be written (a full disk) is said, and fails the
// run, instead of leaving a file cut short.
TEST(WavCard, WritesThatFailAreReportedAndFailTheRun) {
  for (bool early : {true, false}) {  // fails while playing / only at the close
    // The first failure code sticks, so without this the second round would pass on the code left
    // by the first.
    fake::ClearRunFailure();
    testing::internal::CaptureStderr();
    // On Linux /dev/full opens normally and then refuses writes as a full disk does.
    pc::detail::ReopenSoundCard("wav:/dev/full");
    pc::SpeakerOn(440);
    // Two seconds are about 350 KB, enough to fail during playing. One millisecond is 44 frames,
    // or 176 bytes, and the error comes up at the close.
    fake::AdvanceMs(early ? 2000 : 1);
    pc::SpeakerOff();
    pc::detail::CloseSoundCard();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write the WAV file /dev/full"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;  // said once
    EXPECT_NE(pc::detail::RunFailureExitCode(), 0);
  }
  fake::ClearRunFailure();
  // A card that writes well fails nothing.
  const std::string path = testmod::WriteTempFile("fine.wav", {});
  pc::detail::ReopenSoundCard(("wav:" + path).c_str());
  fake::AdvanceMs(100);
  pc::detail::CloseSoundCard();
  // The failure was cleared above, so a nonzero code here could come only from this recording.
  EXPECT_EQ(pc::detail::RunFailureExitCode(), 0);
}

TEST(WavCard, SpeakerPlaysASquareWaveAtItsPitch) {
  const std::string path = testmod::WriteTempFile("speaker.wav", {});
  pc::detail::ReopenSoundCard(("wav:" + path).c_str());
  pc::SpeakerOn(1000);
  fake::AdvanceMs(1000);
  pc::SpeakerOff();
  fake::AdvanceMs(500);
  pc::detail::CloseSoundCard();
  Wav wav = read_wav(path);
  ASSERT_TRUE(wav.valid);
  // 1500 ms at 44100 Hz is 66150 frames: one second of tone and half a second of silence.
  ASSERT_EQ(wav.samples.size(), 2u * 66150);
  int rising_edges = 0;
  for (size_t f = 1; f < 44100; ++f) {
    EXPECT_EQ(wav.samples[2 * f], wav.samples[2 * f + 1]);  // both sides
    // A step from below zero to above it is counted once per period. At 1000 Hz a period is 44.1
    // frames, and one edge may fall outside the second, hence the tolerance of 1.
    if (wav.samples[2 * (f - 1)] < 0 && wav.samples[2 * f] > 0) ++rising_edges;
  }
  EXPECT_NEAR(rising_edges, 1000, 1);
  // Begins at the very frame where the speaker was switched off, so no tail of the tone is
  // allowed.
  std::vector<int16_t> after(wav.samples.begin() + 2 * 44100, wav.samples.end());
  EXPECT_EQ(rms(after), 0.0);
}

TEST(WavCard, ModuleMakesTheSameNonSilentRecordingEveryTime) {
  const std::string module = testmod::WriteTempFile("tiny.mod", testmod::MakeMod({}));
  std::vector<int16_t> first;
  for (int run = 0; run < 2; ++run) {
    const std::string path = testmod::WriteTempFile("run" + std::to_string(run) + ".wav", {});
    pc::detail::ReopenSoundCard(("wav:" + path).c_str());
    ASSERT_EQ(pc::LoadModule(module.c_str()), pc::ModuleLoadResult::Ok);
    // The volume outlives a module, and an earlier test may have left another one, so it is set
    // for both runs.
    pc::SetModuleVolume(64);
    ASSERT_TRUE(pc::StartModule(false));
    // A hundred small steps of 441 frames each, so the recording is also put together across many
    // clock advances.
    for (int i = 0; i < 100; ++i) fake::AdvanceMs(10);
    pc::detail::CloseSoundCard();
    Wav wav = read_wav(path);
    ASSERT_TRUE(wav.valid);
    EXPECT_EQ(wav.samples.size(), 2u * 44100);
    EXPECT_GT(rms(wav.samples), 1000.0);
    if (run == 0) {
      first = wav.samples;
    } else {
      // Compared sample by sample: on the virtual clock the second run must repeat the first
      // exactly.
      EXPECT_EQ(wav.samples, first);
    }
  }
}

TEST(WavCard, ShutdownFinishesTheFile) {
  const std::string path = testmod::WriteTempFile("shutdown.wav", {});
  pc::detail::ReopenSoundCard(("wav:" + path).c_str());
  fake::AdvanceMs(100);
  // The card is not closed by the test, so the hook alone has to write out the samples and
  // complete the header.
  fake::RunShutdownHooks();
  Wav wav = read_wav(path);
  ASSERT_TRUE(wav.valid);
  EXPECT_EQ(wav.samples.size(), 2u * 4410);
}

}  // namespace
