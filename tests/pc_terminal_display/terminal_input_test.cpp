/*
 * Feeds byte strings, as a terminal would send them, to ParseTerminalKeys and compares the chords
 * that come out with those the expected key names stand for. The names go through LookUpKeyName,
 * so both sides meet as KeyChord values. Each case is a single call, so a sequence cut short has
 * to be settled from the bytes at hand.
 */
#include "pc/display/terminal_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::detail::KeyChord;

KeyChord chord(const char* name) {
  std::optional<KeyChord> c = pc::detail::LookUpKeyName(name);
  EXPECT_TRUE(c.has_value()) << name;
  // An unknown name has already failed the test above; the empty chord lets the remaining cases
  // run, where value() would throw.
  return c.value_or(KeyChord{});
}

bool same(const KeyChord& a, const KeyChord& b) {
  return a.key == b.key && a.shift == b.shift && a.ctrl == b.ctrl && a.alt == b.alt;
}

std::string describe(const KeyChord& c) {
  return std::to_string(c.key.make) + (c.key.extended ? "e" : "") + (c.shift ? " S" : "") + (c.ctrl ? " C" : "") +
         (c.alt ? " A" : "");
}

TEST(TerminalKeys, BytesBecomeTheKeysTheyName) {
  struct Case {
    std::string bytes;
    std::vector<const char*> keys;
  };
  // A \x escape takes in every hex digit after it, so a letter from a to f straight after "\x1b"
  // would need a split literal.
  const Case cases[] = {
      {"a", {"a"}},
      {"A?", {"A", "?"}},
      {"\r", {"Enter"}},
      {"\n", {"Enter"}},
      {"\t", {"Tab"}},
      {"\x7f", {"Backspace"}},
      {"\x08", {"Backspace"}},
      {"\x03", {"Ctrl-C"}},
      {"\x1a", {"Ctrl-Z"}},
      {"\x1b", {"Esc"}},
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {"Up", "Down", "Right", "Left"}},
      {"\x1bOA\x1bOD", {"Up", "Left"}},  // application cursor keys
      {"\x1b[H\x1b[F\x1bOH\x1bOF", {"Home", "End", "Home", "End"}},
      {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {"Home", "End", "Home", "End"}},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {"Ins", "Del", "PgUp", "PgDn"}},
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", {"F1", "F2", "F3", "F4"}},
      {"\x1b[11~\x1b[15~\x1b[17~\x1b[21~\x1b[24~", {"F1", "F5", "F6", "F10", "F12"}},
      {"\x1b[[A\x1b[[E", {"F1", "F5"}},  // the Linux console
      {"\x1b[1;5A", {"Ctrl-Up"}},
      {"\x1b[1;2B", {"Shift-Down"}},
      {"\x1b[5;5~", {"Ctrl-PgUp"}},
      {"\x1b[1;3P", {"Alt-F1"}},
      {"\x1b[Z", {"Shift-Tab"}},
      {"\x1bx", {"Alt-x"}},
      {"\x1b\r", {"Alt-Enter"}},
      {"\x1b[99~q", {"q"}},        // a sequence that names no key is dropped
      {"\xc3\xa9z", {"z"}},        // UTF-8 a PC keyboard cannot type
      {"\x1b[1;5", {}},            // cut short
      {"\x1b[?1;2cq", {"q"}},      // the terminal's own reports are no keys
      {"\x1b[>0;95;0cq", {"q"}},
      {"\x1b[1;5;9A", {"Ctrl-Up"}},  // a third number does not count
      {"\x1b[1;5:1A", {"Ctrl-Up"}},  // nor does a sub-parameter
      {"\x1b_Gi=31;OK\x1b\\q", {"q"}},  // an answer come late
      {"\x1b_", {"Alt-_"}},              // without its end: a key
  };
  for (const Case& c : cases) {
    const std::vector<KeyChord> got = pc::display::ParseTerminalKeys(c.bytes);
    // The counts must agree before the loop, which uses the index of got for c.keys too. The
    // message leaves out the first byte, so bytes may not be empty.
    ASSERT_EQ(got.size(), c.keys.size()) << "bytes of case " << c.keys.size() << ": " << c.bytes.substr(1);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_TRUE(same(got[i], chord(c.keys[i]))) << c.keys[i] << " got " << describe(got[i]);
    }
  }
}

}  // namespace
