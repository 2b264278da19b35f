// The key script parser and the key-name table.
#include <gtest/gtest.h>

#include "pc/keyboard/key_names.h"
#include "pc/run/key_script.h"

namespace pc::detail {
namespace {

// Checks the parser that turns a key script into steps, and the lookup of key names. This helper
// writes the steps of a parsed script as one string, so that a whole result can be compared at
// once: P and R for press and release with hexadecimal make codes, an e before an extended key,
// and W, U, S and T for the other steps. Good lines are compared through it, bad ones by a part of
// the error message, and names by direct lookup.
std::string describe(const KeyScript& script) {
  std::string out;
  for (const ScriptStep& step : script.steps) {
    switch (step.kind) {
      case StepKind::Press:
      case StepKind::Release:
        out += step.kind == StepKind::Press ? "P" : "R";
        for (PcKey key : step.keys) {
          char code[8];
          std::snprintf(code, sizeof code, "%s%02X", key.extended ? "e" : "", key.make);
          out += code;
          // Each key ends in a comma, so the keys of a chord stay apart: P2A,15, is two keys in
          // one step.
          out += ',';
        }
        break;
      case StepKind::Wait: out += "W" + std::to_string(step.ms); break;
      case StepKind::Until: out += "U[" + step.text + "]" + std::to_string(step.ms); break;
      case StepKind::Shot: out += "S[" + step.text + "]"; break;
      case StepKind::Text: out += "T[" + step.text + "]"; break;
    }
    out += ' ';
  }
  return out;
}

// A chord is pressed in order and released in reverse, with a wait of 20 after each half; type
// does this for each character, while press and release send one half with no wait. until takes a
// final number as its timeout and otherwise uses 10000, so a text that itself ends in a number
// needs the timeout written out.
TEST(KeyScript, ParsesEachCommand) {
  struct Case {
    const char* line;
    const char* steps;
  } cases[] = {
      {"key a", "P1E, W20 R1E, W20 "},
      {"key Y", "P2A,15, W20 R15,2A, W20 "},          // capital: Shift first
      {"key Up Enter", "Pe48, W20 Re48, W20 P1C, W20 R1C, W20 "},
      {"key Alt-X", "P38,2D, W20 R2D,38, W20 "},      // Alt-X is Alt with the x key
      {"key Ctrl-Alt-Del", "P1D,38,e53, W20 Re53,38,1D, W20 "},
      {"key Shift-Tab", "P2A,0F, W20 R0F,2A, W20 "},
      {"key #", "P2A,04, W20 R04,2A, W20 "},          // '#' is a key, not a comment
      {"type Hi!", "P2A,23, W20 R23,2A, W20 P17, W20 R17, W20 P2A,02, W20 R02,2A, W20 "},
      {"type a b", "P1E, W20 R1E, W20 P39, W20 R39, W20 P30, W20 R30, W20 "},
      {"press F12", "P58, "},
      {"release PgDn", "Re51, "},
      {"wait 250", "W250 "},
      {"until Scrollback: ON", "U[Scrollback: ON]10000 "},
      {"until Scrollback: ON 500", "U[Scrollback: ON]500 "},
      {"until Track 12 10000", "U[Track 12]10000 "},   // text ending in a number
      {"until 42", "U[42]10000 "},                     // a lone number is the text
      {"shot browser", "S[browser] "},
      {"text help-1.screen", "T[help-1.screen] "},
      {"   # a comment", ""},
      {"", ""},
      {"wait 10   \r", "W10 "},                        // trailing blanks and CR
  };
  for (const Case& c : cases) {
    KeyScript script;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(c.line, script, error)) << c.line << ": " << error;
    EXPECT_EQ(describe(script), c.steps) << c.line;
  }
}

TEST(KeyScript, RefusesBadLinesNamingTheLine) {
  struct Case {
    const char* source;
    const char* error_part;
  } cases[] = {
      {"wait 1\nkey Foo", "line 2: unknown key name \"Foo\""},
      {"jump 3", "line 1: unknown command \"jump\""},
      {"wait soon", "\"wait\" takes a number"},
      {"key", "needs at least one key name"},
      {"shot ../evil", "plain file name"},
      {"text /etc/passwd", "plain file name"},
      {"shot .hidden", "plain file name"},
      {"type caf\xC3\xA9", "cannot type"},
      {"press a b", "takes one key name"},
      {"until", "needs the text"},
  };
  for (const Case& c : cases) {
    KeyScript script;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(c.source, script, error)) << c.source;
    EXPECT_NE(error.find(c.error_part), std::string::npos) << c.source << " gave: " << error;
  }
}

TEST(KeyNames, NamesAreNotCaseSensitiveButCharactersAre) {
  EXPECT_EQ(LookUpKeyName("esc")->key, (PcKey{0x01, false}));
  EXPECT_EQ(LookUpKeyName("PGUP")->key, (PcKey{0x49, true}));
  EXPECT_FALSE(LookUpKeyName("a")->shift);
  EXPECT_TRUE(LookUpKeyName("A")->shift);
  // In a chord a capital letter does not add Shift; it has to be written out.
  EXPECT_FALSE(LookUpKeyName("Ctrl-A")->shift);
  EXPECT_TRUE(LookUpKeyName("Shift-a")->shift);
  // The hyphen is a key by itself as well as the chord separator, but Alt- with nothing after it
  // names no key.
  EXPECT_TRUE(LookUpKeyName("-").has_value());
  EXPECT_FALSE(LookUpKeyName("Alt-").has_value());
  EXPECT_FALSE(LookUpKeyName("F13").has_value());
}

}  // namespace
}  // namespace pc::detail
