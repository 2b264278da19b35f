// The keyboard in process, on virtual time: BIOS key words, the buffer,
// interrupt delivery (handlers, EOI, CLI/STI) and typematic repeat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/clock.h"
#include "pc/key_codes.h"
#include "pc/keyboard.h"
#include "pc/keyboard/key_names.h"
#include "pc/keyboard/keyboard_internal.h"
#include "pc/ports.h"
#include "pc/run/key_script.h"
#include "pc/run/run_state.h"
#include "pc/run/script_player.h"
#include "pc/runtime/interrupt_controller.h"

namespace pc::detail {
namespace {

void power_on() {
  ResetInterruptController();
  ResetKeyboard();
  ResetTimeKeeper(TimeMode::Virtual);
  ConnectRunToMachine(true);
  // A script that is never used up: a used-up script would end the test
  // process at the first key wait, as it ends a headless run.
  KeyScript endless;
  std::string error;
  ParseKeyScript("wait 999999999", endless, error);
  LoadScript(std::move(endless));
}

void wait_ms(uint64_t ms) { WaitUntilUs(NowUs() + ms * 1000); }

void press(const KeyChord& chord) {
  if (chord.ctrl) PressPcKey(CtrlKey);
  if (chord.alt) PressPcKey(AltKey);
  if (chord.shift) PressPcKey(ShiftKey);
  PressPcKey(chord.key);
}

void release(const KeyChord& chord) {
  ReleasePcKey(chord.key);
  if (chord.shift) ReleasePcKey(ShiftKey);
  if (chord.alt) ReleasePcKey(AltKey);
  if (chord.ctrl) ReleasePcKey(CtrlKey);
}

void tap(const char* name) {
  std::optional<KeyChord> chord = LookUpKeyName(name);
  ASSERT_TRUE(chord) << name;
  press(*chord);
  wait_ms(20);
  release(*chord);
  wait_ms(20);
}

// Every key word waiting in the BIOS buffer.
std::vector<uint16_t> drain() {
  std::vector<uint16_t> keys;
  uint16_t key = 0;
  while (PeekKeyStroke(key)) keys.push_back(ReadKeyStroke());
  return keys;
}

std::vector<uint8_t> received;  // bytes seen by the recording handler
bool send_eoi = true;
void recording_handler() {
  received.push_back(InPort(0x60));
  uint8_t b = InPort(0x61);
  OutPort(0x61, b | 0x80);
  OutPort(0x61, b);
  if (send_eoi) OutPort(0x20, 0x20);
}

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    power_on();
    received.clear();
    send_eoi = true;
  }
};

TEST_F(KeyboardTest, BiosTranslatesKeysToKeyWords) {
  struct Case {
    const char* name;
    uint16_t word;
  } cases[] = {
      {"a", 0x1E61},      {"A", 0x1E41},      {"!", 0x0221},      {"?", 0x353F},
      {"Esc", 0x011B},    {"Enter", 0x1C0D},  {"Space", 0x3920},  {"Backspace", 0x0E08},
      {"Tab", 0x0F09},    {"Shift-Tab", 0x0F00},
      {"F1", 0x3B00},     {"F10", 0x4400},    {"F11", 0x8500},    {"F12", 0x8600},
      {"Shift-F1", 0x5400}, {"Ctrl-F1", 0x5E00}, {"Alt-F4", 0x6B00},
      {"Up", 0x4800},     {"Down", 0x5000},   {"Left", 0x4B00},   {"Right", 0x4D00},
      {"Home", 0x4700},   {"End", 0x4F00},    {"PgUp", 0x4900},   {"PgDn", 0x5100},
      {"Ins", 0x5200},    {"Del", 0x5300},    {"Shift-Up", 0x4800}, {"Ctrl-Left", 0x7300},
      {"Alt-x", 0x2D00},  {"Alt-X", 0x2D00},  {"Alt-1", 0x7800},
      {"Ctrl-a", 0x1E01}, {"Ctrl-Z", 0x2C1A}, {"Ctrl-[", 0x1A1B},
  };
  for (const Case& c : cases) {
    tap(c.name);
    std::vector<uint16_t> keys = drain();
    ASSERT_EQ(keys.size(), 1u) << c.name;
    EXPECT_EQ(keys[0], c.word) << c.name << std::hex << " gave " << keys[0];
  }
}

// The names programs compare key words against (pc/key_codes.h) must be
// what the keyboard actually delivers for those keys.
TEST_F(KeyboardTest, KeyCodeNamesMatchTheKeyWordsDelivered) {
  struct Case {
    const char* name;
    uint8_t scan;
    uint8_t character;
  } cases[] = {
      {"Esc", ScanEscape, KeyEscape},  {"Enter", ScanEnter, KeyEnter},
      {"Backspace", ScanBackspace, KeyBackspace}, {"Tab", ScanTab, KeyTab},
      {"Space", ScanSpace, KeySpace},
      {"F1", ScanF1, KeyExtended},     {"F2", ScanF2, KeyExtended},   {"F3", ScanF3, KeyExtended},
      {"F4", ScanF4, KeyExtended},     {"F5", ScanF5, KeyExtended},   {"F6", ScanF6, KeyExtended},
      {"F7", ScanF7, KeyExtended},     {"F8", ScanF8, KeyExtended},   {"F9", ScanF9, KeyExtended},
      {"F10", ScanF10, KeyExtended},
      {"Home", ScanHome, KeyExtended}, {"Up", ScanUp, KeyExtended},   {"PgUp", ScanPgUp, KeyExtended},
      {"Left", ScanLeft, KeyExtended}, {"Right", ScanRight, KeyExtended},
      {"End", ScanEnd, KeyExtended},   {"Down", ScanDown, KeyExtended}, {"PgDn", ScanPgDn, KeyExtended},
      {"Ins", ScanIns, KeyExtended},   {"Del", ScanDel, KeyExtended},
      {"Alt-c", ScanAltC, KeyExtended}, {"Alt-d", ScanAltD, KeyExtended}, {"Alt-r", ScanAltR, KeyExtended},
  };
  for (const Case& c : cases) {
    tap(c.name);
    EXPECT_EQ(drain(), (std::vector<uint16_t>{static_cast<uint16_t>(c.scan << 8 | c.character)})) << c.name;
  }
  // F11 and F12 come only as extended key words (85h, 86h); their make codes
  // are what a handler of its own reads from port 60h.
  SetKeyboardVector(recording_handler);
  tap("F11");
  tap("F12");
  EXPECT_EQ(received, (std::vector<uint8_t>{ScanF11, ScanF11 | 0x80, ScanF12, ScanF12 | 0x80}));
  SetKeyboardVector(&BiosKeyboardHandler);

  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const std::string name = std::string("Alt-") + letter;
    tap(name.c_str());
    EXPECT_EQ(drain(), (std::vector<uint16_t>{static_cast<uint16_t>(LetterScanCode(letter) << 8)})) << name;
    EXPECT_EQ(LetterScanCode(letter), LetterScanCode(static_cast<char>(letter - 'a' + 'A')));
  }
  EXPECT_EQ(LetterScanCode('1'), 0);
  EXPECT_EQ(LetterScanCode('@'), 0);
}

TEST_F(KeyboardTest, ShiftAndLockState) {
  PressPcKey(ShiftKey);
  ServiceMachine();
  EXPECT_EQ(GetShiftFlags() & 0x0F, 0x02);
  PressPcKey(CtrlKey);
  PressPcKey({0x36, false});  // right shift
  ServiceMachine();
  EXPECT_EQ(GetShiftFlags() & 0x0F, 0x07);
  ReleaseAllPcKeys();
  ServiceMachine();
  EXPECT_EQ(GetShiftFlags() & 0x0F, 0x00);

  tap("CapsLock");
  EXPECT_EQ(GetShiftFlags() & 0x40, 0x40);
  tap("a");
  tap("A");  // Shift under Caps Lock gives the small letter
  tap("1");  // Caps Lock leaves digits alone
  EXPECT_EQ(drain(), (std::vector<uint16_t>{0x1E41, 0x1E61, 0x0231}));
}

TEST_F(KeyboardTest, FullBufferDropsNewKeys) {
  const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
                           "k", "l", "m", "n", "o", "p", "q", "r"};
  for (const char* letter : letters) tap(letter);
  std::vector<uint16_t> keys = drain();
  ASSERT_EQ(keys.size(), 16u);
  EXPECT_EQ(keys.front(), 0x1E61);  // a
  EXPECT_EQ(keys.back(), 0x1970);   // p; q and r were lost
}

TEST_F(KeyboardTest, ReplacedHandlerSeesScanCodesAndRestoringBringsTheBiosBack) {
  InterruptHandler previous = GetKeyboardVector();
  EXPECT_EQ(previous, &BiosKeyboardHandler);
  SetKeyboardVector(recording_handler);
  tap("a");
  tap("Up");
  EXPECT_EQ(received, (std::vector<uint8_t>{0x1E, 0x9E, 0xE0, 0x48, 0xE0, 0xC8}));
  EXPECT_TRUE(drain().empty()) << "a handler that does not chain keeps keys from the BIOS";

  SetKeyboardVector(previous);
  tap("b");
  EXPECT_EQ(drain(), (std::vector<uint16_t>{0x3062}));
  EXPECT_EQ(received.size(), 6u);
}

TEST_F(KeyboardTest, NoFurtherInterruptUntilEndOfInterrupt) {
  SetKeyboardVector(recording_handler);
  send_eoi = false;
  tap("a");
  EXPECT_EQ(received, (std::vector<uint8_t>{0x1E})) << "IRQ 1 stays in service without EOI";
  send_eoi = true;
  OutPort(0x20, 0x20);  // the program sends the EOI late
  EXPECT_EQ(received, (std::vector<uint8_t>{0x1E, 0x9E}));
}

TEST_F(KeyboardTest, InterruptsHeldWhileDisabled) {
  SetKeyboardVector(recording_handler);
  DisableInterrupts();
  PressPcKey({0x1E, false});
  wait_ms(30);
  InPort(0x3DA);
  EXPECT_TRUE(received.empty());
  EnableInterrupts();
  EXPECT_EQ(received, (std::vector<uint8_t>{0x1E}));
}

TEST_F(KeyboardTest, TypematicRepeatCountsInVirtualTime) {
  struct Case {
    int delay_code;  // -1: the power-on setting (500 ms, 10.9 keys/s)
    int rate_code;
    uint64_t hold_ms;
    int makes;
  } cases[] = {
      {-1, 0, 499, 1},    // released before the delay
      {-1, 0, 500, 2},
      {-1, 0, 2000, 18},  // 500 ms, then every 91.7 ms: 1 + 17
      {0, 0, 1000, 24},   // 250 ms, then 30 a second: 1 + 23
      {3, 31, 3000, 6},   // 1000 ms, then 2 a second: 1 + 5
  };
  for (const Case& c : cases) {
    power_on();
    received.clear();
    if (c.delay_code >= 0) SetTypematicRate(static_cast<uint8_t>(c.delay_code), static_cast<uint8_t>(c.rate_code));
    SetKeyboardVector(recording_handler);
    PressPcKey({0x1E, false});
    wait_ms(c.hold_ms);
    ReleasePcKey({0x1E, false});
    wait_ms(10);
    int makes = 0;
    for (uint8_t code : received) makes += code == 0x1E;
    EXPECT_EQ(makes, c.makes) << "delay " << c.delay_code << " rate " << c.rate_code << " hold " << c.hold_ms;
    EXPECT_EQ(received.back(), 0x9E);
  }
}

TEST_F(KeyboardTest, OnlyTheLastKeyPressedRepeatsAndHostRepeatIsIgnored) {
  SetKeyboardVector(recording_handler);
  PressPcKey({0x1E, false});   // a
  wait_ms(100);
  PressPcKey({0x30, false});   // b, while a is still down
  PressPcKey({0x30, false});   // the host's own repeat: ignored
  wait_ms(1000);
  int a = 0, b = 0;
  for (uint8_t code : received) {
    a += code == 0x1E;
    b += code == 0x30;
  }
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1 + 6);  // 500 ms, then 91.7 ms: repeats at 500..958 ms
}

TEST_F(KeyboardTest, VirtualTimeDelaysAndFramesAreExact) {
  uint64_t start = GetMachineTimeUs();
  DelayMs(100);
  EXPECT_EQ(GetMachineTimeUs() - start, 100000u);
  WaitRetraceEnd();
  WaitRetraceStart();
  uint64_t first = GetMachineTimeUs();
  EXPECT_TRUE(InVerticalRetrace());
  WaitRetraceEnd();
  EXPECT_FALSE(InVerticalRetrace());
  WaitRetraceStart();
  EXPECT_EQ(GetMachineTimeUs() - first, 1000000u / 70);
  EXPECT_EQ(GetBiosTicks(), static_cast<uint32_t>(GetMachineTimeUs() * 1193182 / 65536 / 1000000));
}

// The next-retrace waits pass the edge the display is already at, as a
// program's own 3DAh polling loop does; the plain waits return at once.
TEST_F(KeyboardTest, NextRetraceWaitsGoToTheFollowingEdge) {
  const uint64_t frame_us = 1000000 / 70;  // whole microseconds a frame
  WaitRetraceEnd();
  WaitRetraceStart();
  const uint64_t start = GetMachineTimeUs();  // a retrace start
  auto since_start = [&] { return GetMachineTimeUs() - start; };
  WaitRetraceStart();
  EXPECT_EQ(since_start(), 0u);
  WaitNextRetraceStart();  // inside a retrace: the next frame's
  EXPECT_EQ(since_start(), frame_us);
  EXPECT_TRUE(InVerticalRetrace());
  WaitNextRetraceEnd();  // inside a retrace: its own end
  EXPECT_EQ(since_start(), frame_us + 64);
  EXPECT_FALSE(InVerticalRetrace());
  WaitNextRetraceEnd();  // just after an end: the next frame's
  EXPECT_EQ(since_start(), 2 * frame_us + 64);
  DelayMs(5);
  WaitNextRetraceStart();  // mid-frame: this frame's retrace
  EXPECT_EQ(since_start(), 3 * frame_us);
  WaitNextRetraceEnd();
  WaitNextRetraceStart();  // "end, then start" from a retrace start: one frame
  EXPECT_EQ(since_start(), 4 * frame_us);
}

TEST_F(KeyboardTest, VirtualTimeOfDayStartsAtNoon) {
  uint8_t hour = 0, minute = 0, second = 0, hundredths = 0;
  GetTimeOfDay(hour, minute, second, hundredths);
  EXPECT_EQ((std::vector<int>{hour, minute, second, hundredths}), (std::vector<int>{12, 0, 0, 0}));
  DelayMs(61 * 1000 + 250);
  GetTimeOfDay(hour, minute, second, hundredths);
  EXPECT_EQ((std::vector<int>{hour, minute, second, hundredths}), (std::vector<int>{12, 1, 1, 25}));
}

}  // namespace
}  // namespace pc::detail
