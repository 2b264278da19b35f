// The host terminal on a pseudo-terminal whose other end is this test,
// answering the queries as a terminal with the kitty keyboard protocol
// would: the flags are pushed once asked and popped on every way out.
#include "pc/display/terminal_host.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

namespace host = pc::display::host_terminal;

constexpr char Push[] = "\x1b[>15u\x1b[?1004h";
constexpr char Pop[] = "\x1b[?1004l\x1b[<u";
constexpr char LeaveAlternate[] = "\x1b[?1049l";
constexpr char EnterAlternate[] = "\x1b[?1049h";

enum class WayOut { Leave, Terminate, HangUp, SuspendThenLeave };

struct ChildRun {
  std::string output;  // everything the program wrote
  int status = 0;
  bool stopped = false;  // seen stopped, then continued
};

// Reads what is there on `fd` into `out` for up to `ms`; false at its end.
bool read_some(int fd, std::string& out, int ms) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return true;
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n <= 0) return false;
  out.append(buffer, static_cast<size_t>(n));
  return true;
}

// The display's host in a child on the pty; `answer` is written once the
// device attributes are asked.
ChildRun run_child(WayOut way, const std::string& answer) {
  int master = -1, slave = -1;
  ChildRun run;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
    ADD_FAILURE() << "no pty";
    return run;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    // Its own process group, so a stop is not refused as orphaned.
    setpgid(0, 0);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    close(master);
    close(slave);
    if (!host::Enter()) _exit(3);
    if (host::Features().kitty_keyboard != (answer.find("?15u") != std::string::npos)) _exit(4);
    host::Write("drawn");
    switch (way) {
      case WayOut::Leave: host::Leave(); break;
      case WayOut::Terminate: raise(SIGTERM); break;
      case WayOut::HangUp: raise(SIGHUP); break;
      case WayOut::SuspendThenLeave:
        raise(SIGTSTP);
        host::Write("back");
        host::Leave();
        break;
    }
    _exit(0);
  }
  close(slave);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool answered = false, ended = false;
  while (std::chrono::steady_clock::now() < deadline) {
    const bool open = read_some(master, run.output, 20);
    if (!answered && run.output.find("\x1b[c") != std::string::npos) {
      EXPECT_EQ(write(master, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
      answered = true;
    }
    int status = 0;
    const pid_t got = waitpid(pid, &status, WNOHANG | WUNTRACED);
    if (got == pid && WIFSTOPPED(status)) {
      run.stopped = true;
      kill(pid, SIGCONT);
    } else if (got == pid) {
      run.status = status;
      ended = true;
    }
    if (ended && !open) break;
    if (ended) {
      while (read_some(master, run.output, 20) && run.output.size() < (1 << 20)) {
      }
      break;
    }
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ADD_FAILURE() << "the child did not end";
  }
  close(master);
  return run;
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The flags are popped before the alternate screen is left: its stack is
// its own.
void expect_popped_before_leaving(const std::string& output, size_t from) {
  const size_t pop = output.find(Pop, from);
  const size_t leave = output.find(LeaveAlternate, from);
  ASSERT_NE(pop, std::string::npos);
  ASSERT_NE(leave, std::string::npos);
  EXPECT_LT(pop, leave);
}

const char KittyAnswer[] = "\x1b[?15u\x1b[?62;22c";

TEST(TerminalHost, TheKeyboardFlagsArePushedOnlyWhenTheTerminalAnswers) {
  const ChildRun plain = run_child(WayOut::Leave, "\x1b[?62;22c");
  ASSERT_TRUE(WIFEXITED(plain.status));
  EXPECT_EQ(WEXITSTATUS(plain.status), 0);
  EXPECT_EQ(count(plain.output, Push), 0u);
  EXPECT_EQ(count(plain.output, Pop), 0u);

  const ChildRun kitty = run_child(WayOut::Leave, KittyAnswer);
  ASSERT_TRUE(WIFEXITED(kitty.status));
  EXPECT_EQ(WEXITSTATUS(kitty.status), 0);
  EXPECT_EQ(count(kitty.output, Push), 1u);
  EXPECT_EQ(count(kitty.output, Pop), 1u);
  // Pushed on the alternate screen, before anything is drawn.
  EXPECT_LT(kitty.output.find(EnterAlternate), kitty.output.find(Push));
  EXPECT_LT(kitty.output.find(Push), kitty.output.find("drawn"));
  expect_popped_before_leaving(kitty.output, kitty.output.find("drawn"));
}

TEST(TerminalHost, AFatalSignalPopsTheKeyboardFlags) {
  for (const auto& [way, signal_number] : {std::pair{WayOut::Terminate, SIGTERM}, std::pair{WayOut::HangUp, SIGHUP}}) {
    const ChildRun run = run_child(way, KittyAnswer);
    ASSERT_TRUE(WIFSIGNALED(run.status)) << signal_number;
    EXPECT_EQ(WTERMSIG(run.status), signal_number);
    EXPECT_EQ(count(run.output, Pop), 1u) << signal_number;
    expect_popped_before_leaving(run.output, run.output.find("drawn"));
  }
}

TEST(TerminalHost, ASuspendPopsTheFlagsAndContinuingPushesThemAgain) {
  const ChildRun run = run_child(WayOut::SuspendThenLeave, KittyAnswer);
  EXPECT_TRUE(run.stopped);
  ASSERT_TRUE(WIFEXITED(run.status));
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  const size_t drawn = run.output.find("drawn"), back = run.output.find("back");
  ASSERT_NE(drawn, std::string::npos);
  ASSERT_NE(back, std::string::npos);
  // Suspended: popped, the terminal left; continued: the alternate screen
  // and the flags again; at the end popped once more.
  expect_popped_before_leaving(run.output, drawn);
  const size_t again = run.output.find(EnterAlternate, drawn);
  ASSERT_NE(again, std::string::npos);
  const size_t pushed_again = run.output.find(Push, again);
  ASSERT_NE(pushed_again, std::string::npos);
  EXPECT_LT(pushed_again, back);
  expect_popped_before_leaving(run.output, back);
  EXPECT_EQ(count(run.output, Push), 2u);
  EXPECT_EQ(count(run.output, Pop), 2u);
}

}  // namespace
