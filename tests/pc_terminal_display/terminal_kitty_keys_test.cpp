#include "pc/display/terminal_kitty_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using pc::display::KittyKeyDecoder;
using pc::display::PcKeyEvent;

// "1E+" is the make code of the A key, "e48-" the break of the grey Up.
std::string codes_of(const std::vector<PcKeyEvent>& events) {
  std::string out;
  for (const PcKeyEvent& e : events) {
    char code[8];
    std::snprintf(code, sizeof code, "%s%02X%c", e.key.extended ? "e" : "", e.key.make, e.press ? '+' : '-');
    if (!out.empty()) out += ' ';
    out += code;
  }
  return out;
}

TEST(TerminalKittyKeys, EventsBecomeTheMakeAndBreakCodesOfTheKeysTheyName) {
  struct Case {
    const char* bytes;
    const char* codes;
    const char* rest;
  };
  const Case cases[] = {
      {"\x1b[97u", "1E+", ""},
      {"\x1b[97u\x1b[97;1:3u", "1E+ 1E-", ""},
      // The terminal's repeats change nothing: the PC repeats a key held.
      {"\x1b[97u\x1b[97;1:2u\x1b[97;1:2u\x1b[97;1:3u", "1E+ 1E-", ""},
      // A repeat whose press was missed presses it.
      {"\x1b[97;1:2u", "1E+", ""},
      // Shift as a key of its own, then a shifted letter.
      {"\x1b[57441;2u\x1b[97;2u\x1b[97;2:3u\x1b[57441;1:3u", "2A+ 1E+ 1E- 2A-", ""},
      // Shift only in the modifier bits: pressed before, let go when an event
      // comes without it.
      {"\x1b[97;2u\x1b[97;2:3u\x1b[98u", "2A+ 1E+ 1E- 2A- 30+", ""},
      {"\x1b[99;5u", "1D+ 2E+", ""},  // Ctrl-C is a key like any other
      {"\x1b[120;3u", "38+ 2D+", ""},  // Alt-X
      {"\x1b[57448;5u\x1b[57448;1:3u", "e1D+ e1D-", ""},  // right Ctrl
      {"\x1b[57449;3u\x1b[57447;4u", "e38+ 36+", ""},     // right Alt, right Shift
      {"\x1b[27u\x1b[13u\x1b[9u\x1b[127u\x1b[32u", "01+ 1C+ 0F+ 0E+ 39+", ""},
      {"\x1b[A\x1b[1;1:3A\x1b[B\x1b[C\x1b[D", "e48+ e48- e50+ e4D+ e4B+", ""},
      {"\x1b[1;5A", "1D+ e48+", ""},
      {"\x1b[H\x1b[F\x1b[7~\x1b[8~", "e47+ e4F+ e47+ e4F+", ""},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1b[6;1:3~", "e52+ e53+ e49+ e51+ e51-", ""},
      {"\x1b[P\x1b[Q\x1b[13~\x1b[S\x1b[15~\x1b[21~\x1b[24~", "3B+ 3C+ 3D+ 3E+ 3F+ 44+ 58+", ""},
      // The keypad: Enter and / are grey, the digits and the keys without
      // Num Lock are not.
      {"\x1b[57414u\x1b[57410u\x1b[57399u\x1b[57417u\x1b[E", "e1C+ e35+ 52+ 4B+ 4C+", ""},
      {"\x1b[57358u\x1b[57360u", "3A+ 45+", ""},  // Caps Lock, Num Lock
      // Alternate keys: the shifted key is left aside; a letter of another
      // layout is the key in its place on a US keyboard.
      {"\x1b[97:65;2u", "2A+ 1E+", ""},
      {"\x1b[1092::97u", "1E+", ""},
      {"\x1b[98;1:3u", "", ""},    // a release of a key never pressed
      {"\x1b[57444u\x1b[200~", "", ""},  // keys the PC has not: dropped
      {"\x1b[97;1;97u", "1E+", ""},  // the text that came with it
      // What is no key event goes on to the older forms' parser, in order.
      {"x\x1b[?15u\x1b[97u\x1bOP", "1E+", "x\x1b[?15u\x1bOP"},
      {"\x1b[[A", "", "\x1b[[A"},
      {"\x1b[97;1", "", "\x1b[97;1"},  // cut short
  };
  for (const Case& c : cases) {
    KittyKeyDecoder decoder;
    std::vector<PcKeyEvent> events;
    std::string rest;
    decoder.Decode(c.bytes, events, rest);
    EXPECT_EQ(codes_of(events), c.codes) << "bytes " << std::string(c.bytes).substr(1);
    EXPECT_EQ(rest, c.rest) << "bytes " << std::string(c.bytes).substr(1);
  }
}

TEST(TerminalKittyKeys, EventsSplitBetweenReadsGiveTheSameCodes) {
  const std::string bytes = "\x1b[57441;2u\x1b[97;2u\x1b[97;2:3u\x1b[57441;1:3u";
  KittyKeyDecoder decoder;
  std::vector<PcKeyEvent> events;
  std::string rest;
  // The display hands on a sequence cut short again with what follows.
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::string piece = rest + bytes[i];
    rest.clear();
    decoder.Decode(piece, events, rest);
  }
  EXPECT_EQ(codes_of(events), "2A+ 1E+ 1E- 2A-");
  EXPECT_EQ(rest, "");
}

TEST(TerminalKittyKeys, LettingGoOfEverythingBreaksTheKeysBeforeTheModifiers) {
  KittyKeyDecoder decoder;
  std::vector<PcKeyEvent> events;
  std::string rest;
  decoder.Decode("\x1b[57441;2u\x1b[57442;6u\x1b[97;6u\x1b[1;6A", events, rest);
  events.clear();
  decoder.ReleaseAll(events);
  EXPECT_EQ(codes_of(events), "1E- e48- 2A- 1D-");
  events.clear();
  decoder.ReleaseAll(events);
  EXPECT_EQ(codes_of(events), "");
  // The window losing the focus lets go too; gaining it presses nothing.
  events.clear();
  decoder.Decode("\x1b[97u\x1b[I\x1b[O\x1b[I\x1b[97;1:3u", events, rest);
  EXPECT_EQ(codes_of(events), "1E+ 1E-");
  EXPECT_EQ(rest, "");
}

TEST(TerminalKittyKeys, TheSuspendKeySuspendsInsteadOfReachingThePc) {
  KittyKeyDecoder decoder('z');
  std::vector<PcKeyEvent> events;
  std::string rest;
  decoder.Decode("\x1b[57442;5u\x1b[122;5u\x1b[122;5:3u", events, rest);
  EXPECT_EQ(codes_of(events), "1D+");
  EXPECT_TRUE(decoder.TakeSuspendRequest());
  EXPECT_FALSE(decoder.TakeSuspendRequest());
  // Without Ctrl, or with more than Ctrl, it is the Z key.
  events.clear();
  decoder.Decode("\x1b[57442;1:3u\x1b[122u\x1b[122;7u", events, rest);
  EXPECT_EQ(codes_of(events), "1D- 2C+ 1D+ 38+ 2C+");
  EXPECT_FALSE(decoder.TakeSuspendRequest());
  // With no suspend character Ctrl-Z is a key.
  KittyKeyDecoder plain;
  events.clear();
  plain.Decode("\x1b[122;5u", events, rest);
  EXPECT_EQ(codes_of(events), "1D+ 2C+");
  EXPECT_FALSE(plain.TakeSuspendRequest());
}

}  // namespace
