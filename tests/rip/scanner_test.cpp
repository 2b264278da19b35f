// The RIPscrip scanner: RIP lines, bars, escapes, continuation, line-end
// pairs and plain text, as a transcript of what it hands on.
#include <gtest/gtest.h>

#include <string>

#include "rip/rip_scanner.h"

namespace {

// Plain text as it comes, each executed command as [command].
class Transcript : public RipScannerOutput {
 public:
  std::string text;
  void WritePlainText(uint8_t character) override { text += static_cast<char>(character); }
  void ExecuteCommand(const char* command, uint16_t length) override {
    // The length decides where the command ends, not a terminating zero.
    text += "[" + std::string(command, length) + "]";
  }
};

// One state serves every call, so the reset is what keeps a command left pending by one input out
// of the next transcript. With finish false, a command still pending at the end of the input stays
// unexecuted and is missing from the result.
std::string scan(const std::string& input, bool finish = true) {
  static RipScannerState state;
  ResetRipScanner(state);
  Transcript out;
  for (char c : input) ScanRipCharacter(state, static_cast<uint8_t>(c), out);
  if (finish) FinishRipScan(state, out);
  return out.text;
}

TEST(RipScanner, Transcripts) {
  // A transcript shows order as well as content. In "!|L0102\r\nab\r\n!|" the command is complete
  // after its line, yet "ab\n" comes out first, because L0102 runs only when the bar of the next
  // RIP line arrives.
  struct Case {
    const char* name;
    const char* input;
    const char* transcript;
  } cases[] = {
      {"plain text, CR LF writes only the LF", "Hello\r\nworld\r\n", "Hello\nworld\n"},
      {"one RIP line", "!|L0000HH9P|\r\n", "[L0000HH9P]"},
      {"commands in a row", "!|c0F|R0000HSHS|c09\r\n", "[c0F][R0000HSHS][c09]"},
      {"pending command runs at the next RIP line's bar", "!|L01020304\r\n!|c01|\r\n",
       "[L01020304][c01]"},
      {"pending command runs at the end of the file", "!|L01020304\r\n", "[L01020304]"},
      {"plain line between keeps the command pending", "!|L0102\r\nab\r\n!|", "ab\n[L0102]"},
      {"two bars execute nothing in between", "!|L01||c02|", "[L01][c02]"},
      {"escaped bar and backslash", "!|@0000a\\|b\\\\c|", "[@0000a|b\\c]"},
      {"escaped other character", "!|@0000\\x|", "[@0000x]"},
      {"backslash before CR LF continues the command", "!|L0102\\\r\n0304|\r\n", "[L01020304]"},
      {"three backslashes: a backslash and a continuation", "!|@0000a\\\\\\\r\nb|", "[@0000a\\b]"},
      {"continued line's '!' is part of the command", "!|@0000\\\r\n!x|", "[@0000!x]"},
      {"'!' not in column 1 is text", "a!|L01|\r\n", "a!|L01|\n"},
      {"'!' in column 1 of a plain line after CR LF", "ab\r\n!|c01|", "ab\n[c01]"},
      {"LF-only line end eats the next line's '!'", "!|c01|\n!|c02|\n", "[c01]|c02|"},
      {"LF-only plain lines: the LF is not written", "ab\ncd\nef", "abcdef"},
      {"CR-only: the next character is written", "ab\rcd", "abcd"},
      {"line end at the very end of the input", "ab\r", "ab"},
      {"CR CR writes the second CR", "a\r\rb", "a\rb"},
      {"RIP line ends clear the flag: next line plain", "!|c01\r\nxy", "xy[c01]"},
      {"empty RIP line", "!\r\nx", "x"},
      {"a lone bar outside a RIP line is text", "|L01|", "|L01|"},
      {"text before the first bar of a RIP line is a command", "!L01|c02|", "[L01][c02]"},
  };
  for (const Case& c : cases) EXPECT_EQ(scan(c.input), c.transcript) << c.name;
}

TEST(RipScanner, CommandLongerThanTheBufferKeepsItsFirst8192Characters) {
  const std::string long_text(9000, 'x');
  // The five characters "@0000" count towards the limit, so 8192 - 5 = 8187 of the 9000 x's
  // remain. The rest is dropped, not handed on as text or as a second command, and c01 after the
  // bar still runs.
  const std::string transcript = scan("!|@0000" + long_text + "|c01|");
  ASSERT_EQ(transcript, "[@0000" + std::string(MaxRipCommandLength - 5, 'x') + "][c01]");
}

TEST(RipScanner, VeryLongPlainLineNeverTurnsIntoARipLine) {
  // The column counter stops at its top instead of wrapping to 1.
  std::string input(70000, 'a');
  input += "!|c01|";
  const std::string transcript = scan(input);
  // No '[' means that no command was executed. The equal size shows that all 70006 characters, the
  // closing "!|c01|" included, went out as plain text.
  EXPECT_EQ(transcript.find('['), std::string::npos);
  EXPECT_EQ(transcript.size(), input.size());
}

TEST(RipScanner, LineEndPairIsMarkedUntilItsSecondHalf) {
  RipScannerState state;
  ResetRipScanner(state);
  Transcript out;
  ScanRipCharacter(state, '\r', out);
  // Characters arrive one per call, so the state itself has to remember that a CR was seen and
  // that the next character may be the other half of the pair.
  EXPECT_TRUE(state.LineEndPair);
  ScanRipCharacter(state, '\n', out);
  EXPECT_FALSE(state.LineEndPair);
  // Column 0 means that nothing of the new line has been read, so a '!' coming next would stand in
  // column 1 and open a RIP line.
  EXPECT_EQ(state.LineColumn, 0);
}

}  // namespace
