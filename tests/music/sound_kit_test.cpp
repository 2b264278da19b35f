// The kit's device choice on each card of the virtual PC, and its heap.
#include "music/sound_kit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pc/sound/sound_internal.h"

namespace {

// Runs the kit's start and stop against each kind of virtual sound card and checks which device it
// settles on. A case opens its card, sets the defaults, parses its options into the shared
// SoundOptions, then calls InitKit and CloseKit. The other tests call the kit without a module or
// before it is initialised, and use up a deliberately tiny heap. The card, the options and the
// heap size are global, so the order of the calls matters.
TEST(SoundKit, DeviceChoiceOnEachCard) {
  const std::string wav = (std::filesystem::temp_directory_path() / "sound_kit_test.wav").string();
  struct Case {
    std::string card;  // VPC_SOUND
    const char* options;
    int error;
    SoundDevice device;
  };
  const Case cases[] = {
      {"wav:" + wav, "", KitOk, SoundDevice::Gus},        // a card that is heard: the GUS
      {"silent", "", KitOk, SoundDevice::NoSound},        // plays in time, nothing heard
      {"off", "", KitOk, SoundDevice::NoSound},           // no card: No Sound still plays
      {"off", "-s5", KitOk, SoundDevice::NoSound},
      {"wav:" + wav, "-s5", KitOk, SoundDevice::NoSound},  // forced silence on a heard card
      {"wav:" + wav, "-s4", KitOk, SoundDevice::SoundBlaster},
      {"silent", "-s4", KitErrorUndetectedDevice, SoundDevice::Automatic},
      {"off", "-s1", KitErrorUndetectedDevice, SoundDevice::Automatic},
      {"off", "-s2 -p388", KitOk, SoundDevice::Pas},       // forced values need no detection
      {"off", "-s3 -i7", KitOk, SoundDevice::Wss},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card + " " + c.options);
    pc::detail::ReopenSoundCard(c.card.c_str());
    // The defaults come before the parse, so the options of the case have the last word when
    // InitKit reads them.
    SetKitDefaults();
    ASSERT_EQ(ParseSoundOptionList(c.options, SoundOptions), KitOk);
    EXPECT_EQ(InitKit(), c.error);
    EXPECT_EQ(GetKitDevice(), c.device);
    // Closing succeeds after a failed InitKit too, and the device reads Automatic again for the
    // next case.
    EXPECT_EQ(CloseKit(), KitOk);
    EXPECT_EQ(GetKitDevice(), SoundDevice::Automatic);
  }
  // The last case leaves its card open; it is closed before the WAV file is removed.
  pc::detail::CloseSoundCard();
  std::filesystem::remove(wav);
}

TEST(SoundKit, OperationsBeforeTheirTimeAreErrors) {
  KitPlayInfo info;
  uint32_t rate = 0;
  // Calls that need a playing module report its absence first, even though the kit is not
  // initialised either.
  EXPECT_EQ(GetKitInformation(&info), KitErrorNoModule);
  EXPECT_EQ(GetKitChannelRate(0, &rate), KitErrorNoModule);
  EXPECT_EQ(SetKitPosition(1), KitErrorNoModule);
  EXPECT_EQ(StopKitPlaying(nullptr), KitErrorNoModule);
  EXPECT_EQ(FreeKitModule(nullptr), KitErrorNoModule);
  KitModule* module = nullptr;
  EXPECT_EQ(PlayModuleFile("NOTHING.MOD", 0, &module), KitErrorNotInitialised);
  EXPECT_EQ(SetKitMasterVolume(20), KitErrorNotInitialised);
  EXPECT_EQ(CloseKit(), KitOk);  // nothing to undo
}

TEST(SoundKit, HeapRunsOutWithAnErrorCode) {
  SetKitHeapSize(100);
  void* a = nullptr;
  void* b = nullptr;
  EXPECT_EQ(AllocateKitBlock(60, &a), KitOk);
  ASSERT_NE(a, nullptr);
  // Byte 59 is the last of the block, so the clearing has to reach its end.
  EXPECT_EQ(static_cast<uint8_t*>(a)[59], 0);  // zeroed
  // 60 of 100 bytes are taken; another 60 do not fit, and the pointer stays null.
  EXPECT_EQ(AllocateKitBlock(60, &b), KitErrorOutOfMemory);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(AllocateKitBlock(0, &b), KitErrorOutOfMemory);
  EXPECT_EQ(FreeKitBlock(a), KitOk);
  EXPECT_EQ(FreeKitBlock(a), KitErrorBadBlock);  // twice
  // Fits only if the freed 60 bytes came back in full and no bookkeeping is charged to the heap.
  EXPECT_EQ(AllocateKitBlock(100, &b), KitOk);    // the whole heap again
  EXPECT_EQ(FreeKitBlock(b), KitOk);
  // The heap size outlives this test, so the default is put back for those that follow.
  SetKitHeapSize(DefaultKitHeapSize);
  EXPECT_STREQ(KitErrorMessage(KitErrorOutOfMemory), "Not enough memory");
  // KitErrorCount is one past the last code and gets the fallback text.
  EXPECT_STREQ(KitErrorMessage(KitErrorCount), "Undefined error");
}

}  // namespace
