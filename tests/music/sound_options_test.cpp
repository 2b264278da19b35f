// The sound options and their error messages.
#include "music/sound_options.h"

#include "music/sound_kit.h"

#include <gtest/gtest.h>

namespace {

// Feeds single options and whole option lists to the parser. The first test looks only at the
// error text for each option; the second reads the parsed fields and checks where a list stops.
TEST(SoundOptions, OptionsAndErrors) {
  struct Case {
    const char* option;
    const char* error;
  };
  const Case cases[] = {
      {"-s1", "OK"},
      {"/s5", "OK"},
      {"-s6", "Illegal Sound Device"},
      {"-s", "Illegal Sound Device"},
      {"-p220", "OK"},
      {"-d1", "OK"},
      {"-i7", "OK"},
      {"-m22050", "OK"},
      {"-o8m", "OK"},
      {"-o1s", "OK"},
      {"-ox", "Invalid output mode character"},
      {"-e", "OK"},
      {"-t", "OK"},
      {"-u", "OK"},
      {"-v", "OK"},
      {"-H", "Unknown option character"},
      {"-S1", "Unknown option character"},
      {"-", "Unknown option character"},
      {"s1", "Invalid command line option"},
      {"", "Invalid command line option"},
  };
  for (const Case& c : cases) {
    // Fresh settings for each option, so no case sees the values of the one before.
    SoundSettings settings;
    EXPECT_STREQ(KitErrorMessage(ParseSoundOption(c.option, settings)), c.error) << "option \"" << c.option << "\"";
  }
}

TEST(SoundOptions, ValuesAreRead) {
  SoundSettings s;
  // Extra blanks at both ends and between options are skipped. The port is read as hexadecimal,
  // while -i10 is decimal 10.
  EXPECT_EQ(ParseSoundOptionList("  -s4 -p22a /d5 -i10 -mxyz -o8s -e -t -u ", s), KitOk);
  EXPECT_EQ(s.device, SoundDevice::SoundBlaster);
  EXPECT_EQ(s.port, 0x22A);
  EXPECT_EQ(s.dma, 5);
  EXPECT_EQ(s.irq, 10);
  EXPECT_EQ(s.mixing_rate_hz, 0u);  // unreadable decimal is 0
  EXPECT_EQ(s.output_mode, OutputMode8Bit | OutputModeStereo);
  // -e and -t switch their settings off, while -u switches surround on.
  EXPECT_FALSE(s.use_ems);
  EXPECT_FALSE(s.bpm_tempos);
  EXPECT_TRUE(s.surround);
  SoundSettings t;
  EXPECT_EQ(ParseSoundOptionList("-s2 junk -s3", t), KitErrorInvalidOption);
  // The value read before "junk" stays, and -s3 after it is not reached.
  EXPECT_EQ(t.device, SoundDevice::Pas);  // stops at the first bad option
}

}  // namespace
