/*
 * Checks how the bytes a terminal sends back become a TerminalFeatures, and that bytes which
 * answer nothing are handed back as typed keys. The table cases feed TerminalAnswers directly; the
 * later tests run QueryTerminalFeatures over two pipes that stand in for a terminal. Those tests
 * need no second thread, because a pipe holds an answer written before the query starts.
 */
#include "pc/display/terminal_query.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

using pc::display::FeatureQueries;
using pc::display::QueryTerminalFeatures;
using pc::display::TerminalAnswers;
using pc::display::TerminalFeatures;

// Sizes are given width first, while the terminal reports height first: `\x1b[6;20;10t` is
// expected as cell width 10, height 20.
TerminalFeatures features(bool kitty_keyboard, bool sixel, bool kitty_graphics, int cell_width = 0,
                          int cell_height = 0, int area_width = 0, int area_height = 0) {
  TerminalFeatures f;
  f.kitty_keyboard = kitty_keyboard;
  f.sixel = sixel;
  f.kitty_graphics = kitty_graphics;
  f.cell_width = cell_width;
  f.cell_height = cell_height;
  f.area_width = area_width;
  f.area_height = area_height;
  return f;
}

// The limits come from an answer such as `\x1b[?2;0;1000;1000S`; sixel itself is set by the 4 in
// the device attributes. An answer without a size leaves the limits at their defaults.
TerminalFeatures sixel_up_to(int width, int height) {
  TerminalFeatures f = features(false, true, false);
  f.sixel_max_width = width;
  f.sixel_max_height = height;
  return f;
}

// `complete` is what the last Add returns, and `other` holds the bytes that belong to no finished
// answer, in the order they came.
struct AnswerCase {
  const char* name;
  std::string answer;
  TerminalFeatures expected;
  bool complete;
  std::string other;
};

// A row is complete exactly when its answer holds a whole `\x1b[?...c`. In "keys typed meanwhile"
// the lone escape just before that reply is a key of its own and must come back in `other`, not be
// swallowed by the sequence after it.
const AnswerCase AnswerCases[] = {
    {"a plain terminal", "\x1b[?1;2c", features(false, false, false), true, ""},
    {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?15u\x1b[6;20;10t\x1b[4;500;800t\x1b[?62;22c",
     features(true, false, true, 10, 20, 800, 500), true, ""},
    {"sixel", "\x1b_Gi=31;ENOENT:unsupported\x1b\\\x1b[6;16;8t\x1b[?64;1;2;4;6;9;15;18;21;22c",
     features(false, true, false, 8, 16), true, ""},
    {"sixel up to 1000x1000", "\x1b[?2;0;1000;1000S\x1b[?63;4c", sixel_up_to(1000, 1000), true, ""},
    {"sixel of no size said", "\x1b[?2;3;0S\x1b[?63;4c", features(false, true, false), true, ""},
    // The first number is the terminal's class, not a feature.
    {"a class 4 terminal", "\x1b[?4;6c", features(false, false, false), true, ""},
    {"kitty keyboard, no answer yet", "\x1b[?1u", features(true, false, false), false, ""},
    {"keys typed meanwhile", "q\x1b[A\x1b[?0u\x1b\x1b[?62c",
     features(true, false, false), true, "q\x1b[A\x1b"},
    {"an answer for another picture", "\x1b_Gi=7;OK\x1b\\\x1b[?62c", features(false, false, false), true, ""},
    {"cut short", "\x1b[?62;4", features(false, false, false), false, "\x1b[?62;4"},
};

TEST(TerminalQuery, AnswersSayWhatTheTerminalCanDo) {
  for (const AnswerCase& c : AnswerCases) {
    TerminalAnswers whole;
    EXPECT_EQ(whole.Add(c.answer), c.complete) << c.name;
    EXPECT_EQ(whole.Features(), c.expected) << c.name;
    EXPECT_EQ(whole.TakeOtherBytes(), c.other) << c.name;
    // Answers come in pieces of any size.
    TerminalAnswers bytewise;
    bool complete = false;
    // Each Add overwrites the result, so what is compared is the state after the final byte, as
    // with the whole answer above.
    for (char b : c.answer) complete = bytewise.Add(std::string(1, b));
    EXPECT_EQ(complete, c.complete) << c.name;
    EXPECT_EQ(bytewise.Features(), c.expected) << c.name;
    EXPECT_EQ(bytewise.TakeOtherBytes(), c.other) << c.name;
  }
}

// A fake terminal: what the program writes goes to `sent`, what the
// terminal answers waits in `answers`.
struct FakeTerminal {
  // The expectations in the constructor do not stop the test, so -1 keeps the destructor from
  // closing an unrelated descriptor when pipe() fails.
  int to_program[2] = {-1, -1};
  int from_program[2] = {-1, -1};
  FakeTerminal() {
    EXPECT_EQ(pipe(to_program), 0);
    EXPECT_EQ(pipe(from_program), 0);
  }
  ~FakeTerminal() {
    for (int fd : {to_program[0], to_program[1], from_program[0], from_program[1]}) close(fd);
  }
  void Answer(const std::string& bytes) { EXPECT_EQ(write(to_program[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  // A single read, which blocks while the pipe is empty because the write end stays open; call it
  // only after the queries were written.
  std::string Sent() {
    char buffer[1024];
    const ssize_t n = read(from_program[0], buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
  }
};

TEST(TerminalQuery, TheQueriesAreAnsweredByTheTerminal) {
  FakeTerminal terminal;
  terminal.Answer("j\x1b[?15u\x1b[6;18;9t\x1b[?62;4c");
  std::string typed;
  const TerminalFeatures got = QueryTerminalFeatures(terminal.to_program[0], terminal.from_program[1], 2000, typed);
  EXPECT_EQ(got, features(true, true, false, 9, 18));
  EXPECT_EQ(typed, "j");
  const std::string sent = terminal.Sent();
  EXPECT_EQ(sent, std::string(FeatureQueries()));
  // The device attributes come last: what answers before them is all.
  EXPECT_EQ(sent.substr(sent.size() - 3), "\x1b[c");
  EXPECT_NE(sent.find("\x1b[?u"), std::string::npos);
  EXPECT_NE(sent.find("a=q"), std::string::npos);
}

// The pipe stays open and silent, so there is no end of file to notice: only the time limit of 30
// ends the wait.
TEST(TerminalQuery, ATerminalThatAnswersNothingHasNothing) {
  FakeTerminal terminal;
  std::string typed;
  EXPECT_EQ(QueryTerminalFeatures(terminal.to_program[0], terminal.from_program[1], 30, typed),
            features(false, false, false));
  EXPECT_EQ(typed, "");
  // Keys typed while it waited are kept.
  terminal.Answer("ab");
  EXPECT_EQ(QueryTerminalFeatures(terminal.to_program[0], terminal.from_program[1], 30, typed),
            features(false, false, false));
  EXPECT_EQ(typed, "ab");
}

}  // namespace
