// The real kwazapp in a window on a private X server (Xvfb), its keys typed
// at the server (xdotool, through the XTEST extension) the way a user types
// them: while the title animates (frames presented all the time), while a
// form line waits for input, and while the music loop polls a frame at a
// time. Every key must arrive however the window waits for the server.
// Skipped where Xvfb or xdotool is missing.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/e2e_support.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool has_tool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A child running `argv` with `env` added, in `dir`.
pid_t start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& dir) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
  for (const std::string& setting : env) putenv(const_cast<char*>(setting.c_str()));
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const int quiet = open("/dev/null", O_WRONLY);
  dup2(quiet, STDOUT_FILENO);
  dup2(quiet, STDERR_FILENO);
  execvp(args[0], args.data());
  _exit(127);
}

// True once `path` exists; false after `seconds`, or at once when the
// process `pid` has ended.
bool wait_for_file(const std::string& path, int seconds, pid_t pid) {
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    if (fs::exists(path)) return true;
    if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The exit code of `pid` once it ends within `seconds`; -1 when it did not.
int wait_for_exit(pid_t pid, int seconds) {
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

void stop(pid_t pid) {
  if (pid <= 0 || waitpid(pid, nullptr, WNOHANG) == pid) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// A private X server on a display number it picks itself (-displayfd), so
// stale lock files of servers that died never use up the numbers.
class XServer {
 public:
  XServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    pid_ = pid;
    // The server writes its display number and a newline once it listens.
    std::string number;
    char c = 0;
    while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  // Terminated, not killed, so the server removes its lock file and socket.
  ~XServer() {
    if (pid_ <= 0 || waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    kill(pid_, SIGTERM);
    if (wait_for_exit(pid_, 5) < 0) stop(pid_);
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// xdotool at the server; true when it succeeded.
bool xdotool(const std::string& display, const std::string& arguments) {
  return std::system(("DISPLAY=" + display + " xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(WindowKeys, KeysTypedAtTheServerArriveWhileAnimatingTypingAndPlaying) {
  if (!has_tool("Xvfb") || !has_tool("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  XServer x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  const std::string dir = e2e::MakeTempDir("window-keys");
  const std::string capture = dir + "/capture";
  fs::create_directories(capture);
  fs::create_directories(dir + "/work");
  fs::copy_file(e2e::BinaryPath("thrash.dat"), dir + "/work/thrash.dat");
  // The script only watches and captures, except for the form's later
  // answers; the keys under test come from the server.
  std::string script = "until ..pause.. 60000\ntext paused\nuntil location 60000\ntext form\nuntil Ann 60000\n";
  for (const char* answer : {"Town", "Board", "Sysop", "555", "1200", "10", "Yes"}) {
    script += std::string("key Enter\ntype ") + answer + "\n";
  }
  script += "key Enter\nuntil Gimme 60000\ntype ab\nkey Enter\nuntil KWAZ BBS 60000\nwait 1000\nkey Space\n";
  script += "wait 1000\ntext playing\nwait 600000\n";
  { std::ofstream(dir + "/keys.txt") << script; }

  const pid_t program = start({e2e::BinaryPath("kwazapp")},
                              {"DISPLAY=" + x.display(), "VPC_DISPLAY=window", "VPC_SOUND=silent",
                               "SDL_AUDIODRIVER=dummy", "VPC_SCRIPT=" + dir + "/keys.txt",
                               "VPC_CAPTURE=" + capture},
                              dir + "/work");
  ASSERT_TRUE(wait_for_file(capture + "/paused.txt", 90, program)) << "the title never showed";
  // No window manager: the window takes the focus itself.
  EXPECT_TRUE(xdotool(x.display(), "search --name '^kwazapp$' windowfocus"));
  EXPECT_TRUE(xdotool(x.display(), "key Return"));
  const bool form = wait_for_file(capture + "/form.txt", 30, program);
  EXPECT_TRUE(form) << "Enter during the title's animation was lost";
  if (form) {
    EXPECT_TRUE(xdotool(x.display(), "type --delay 40 Ann"));
    EXPECT_TRUE(wait_for_file(capture + "/playing.txt", 90, program)) << "keys typed into the form were lost";
    EXPECT_TRUE(xdotool(x.display(), "key Escape"));
    EXPECT_EQ(wait_for_exit(program, 30), 0) << "Esc in the music loop was lost";
  }
  stop(program);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
