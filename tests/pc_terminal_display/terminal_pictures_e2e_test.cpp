// ormu on a pseudo-terminal whose other end is this test, playing a
// terminal that shows pictures (sixel, or the kitty graphics protocol) and
// reports key presses and releases: a RIPscrip view reaches it as one
// picture of the frame the headless run shows, typed with key events, and
// the way out pops the keyboard flags; a key held stays down until let go.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "pc/display/terminal_pixels.h"
#include "tests/pc_terminal_display/picture_bytes.h"
#include "tests/ansi_e2e/png_pixels.h"
#include "shell/config.h"
#include "tests/shell_e2e/shell_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using shell_e2e::OrmuFixture;

// The program on a pty of 80x25 cells of 10x20 pixels.
class FakeTerminal {
 public:
  FakeTerminal(const OrmuFixture& ormu, std::string answer) : answer_(std::move(answer)) {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(ormu.drive_c.c_str()) != 0) _exit(120);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      setenv("VPC_DISPLAY", "terminal", 1);
      setenv("COLORTERM", "truecolor", 1);
      setenv("XDG_CONFIG_HOME", ormu.config_home.c_str(), 1);
      setenv("VPC_DRIVES", ("C=" + ormu.drive_c).c_str(), 1);
      setenv("VPC_SOUND", "off", 1);
      const std::string program = e2e::BinaryPath("ormu");
      execl(program.c_str(), "ormu", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~FakeTerminal() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  bool started() const { return pid_ > 0; }

  // Reads for up to `ms`, answering the queries when they come; false once
  // the program's side is closed.
  bool Read(int ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return true;
    char buffer[65536];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output.append(buffer, static_cast<size_t>(n));
    if (!answered_ && output.find("\x1b[c") != std::string::npos) {
      Type(answer_);
      answered_ = true;
    }
    return true;
  }
  // Reads until `text` was written after `from`.
  bool WaitFor(const std::string& text, size_t from = 0, int seconds = 30) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (output.find(text, from) == std::string::npos) {
      if (Clock::now() > deadline || !Read(50)) return false;
    }
    return true;
  }
  // Reads until nothing came for `quiet_ms`.
  void WaitForQuiet(int quiet_ms, int seconds = 30) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    size_t seen = output.size();
    auto last_change = Clock::now();
    while (Clock::now() < deadline) {
      if (!Read(50)) return;
      if (output.size() != seen) {
        seen = output.size();
        last_change = Clock::now();
      } else if (Clock::now() - last_change > std::chrono::milliseconds(quiet_ms)) {
        return;
      }
    }
  }
  void Type(const std::string& bytes) { EXPECT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  // A key pressed and, a moment later, released.
  void Tap(const std::string& press, const std::string& release) {
    Type(press);
    for (int i = 0; i < 4; ++i) Read(50);
    Type(release);
    for (int i = 0; i < 4; ++i) Read(50);
  }
  int Terminate() {
    kill(pid_, SIGTERM);
    while (Read(50)) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    ended_ = true;
    return status;
  }

  std::string output;

 private:
  std::string answer_;
  pid_t pid_ = -1;
  int master_ = -1;
  bool answered_ = false;
  bool ended_ = false;
};

int channel_difference(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift : {16, 8, 0}) most = std::max(most, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
  return most;
}

// Kitty key events: the End key and Enter pressed and released; Space.
const std::string EndPress = "\x1b[1;1F", EndRelease = "\x1b[1;1:3F";
const std::string EnterPress = "\x1b[13u", EnterRelease = "\x1b[13;1:3u";
const std::string SpacePress = "\x1b[32u", SpaceRelease = "\x1b[32;1:3u";

TEST(TerminalPictures, ARipViewIsOnePictureOfTheHeadlessFrameAndTheEndPopsTheKeyboardFlags) {
  struct Case {
    const char* name;
    std::string answer;
    bool sixel;
  };
  const Case cases[] = {
      {"sixel", "\x1b[?15u\x1b[6;20;10t\x1b[?62;4;22c", true},
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?15u\x1b[6;20;10t\x1b[?62;22c", false},
  };
  OrmuFixture ormu;
  ormu.AddFile("HARBOUR.RIP", e2e::ReadFile(e2e::SourcePath("data/demo/rip/HARBOUR.RIP")));
  const e2e::RunResult headless =
      ormu.Run(std::string(shell_e2e::WaitForBrowser) + "key End\nkey Enter\nwait 5000\nshot rip\n");
  const PngPixels frame_png = DecodePng(headless.ReadCapture("rip.png"));
  ASSERT_EQ(frame_png.width, 640);
  ASSERT_EQ(frame_png.height, 350);
  auto frame = std::make_unique<pc::Frame>();
  frame->width = frame_png.width;
  frame->height = frame_png.height;
  for (int y = 0; y < frame->height; ++y)
    for (int x = 0; x < frame->width; ++x) frame->pixels[y * pc::MaxFrameWidth + x] = frame_png.At(x, y);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTerminal terminal(ormu, c.answer);
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.WaitFor("Scrollback")) << terminal.output.size();
    terminal.WaitForQuiet(300);
    // The keyboard flags are pushed once the terminal said it has them.
    EXPECT_NE(terminal.output.find("\x1b[>15u"), std::string::npos);
    terminal.Tap(EndPress, EndRelease);
    const size_t before_view = terminal.output.size();
    terminal.Tap(EnterPress, EnterRelease);
    ASSERT_TRUE(terminal.WaitFor(c.sixel ? "\x1bP" : "\x1b_Ga=T", before_view)) << "no picture";
    terminal.WaitForQuiet(1500);
    const std::string view = terminal.output.substr(before_view);
    // At rest nothing more is sent.
    for (int i = 0; i < 10; ++i) terminal.Read(100);
    EXPECT_EQ(terminal.output.size(), before_view + view.size());
    // Real pixels, no half blocks.
    EXPECT_EQ(view.find("\u2580"), std::string::npos);

    // 466x350: one whole multiple of the 350 lines in 800x500 pixels.
    const pc::display::PixelPicture shown = c.sixel ? pictures::LastSixel(view) : pictures::LastKittyPicture(view);
    ASSERT_EQ(shown.width, 466);
    ASSERT_EQ(shown.height, 350);
    pc::display::PixelPicture expected;
    if (c.sixel) {
      pc::display::ScaleFrame(*frame, 466, 350, expected);
    } else {
      pc::display::ScaleFrameSharply(*frame, 466, 350, expected);
    }
    int wrong = 0;
    for (size_t i = 0; i < expected.pixels.size(); ++i) {
      // Sixel colours are percentages: a step or two off.
      if (channel_difference(shown.pixels[i], expected.pixels[i]) > (c.sixel ? 2 : 0)) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    // Placed centred: 47x18 cells from column 17, row 4.
    EXPECT_NE(view.find("\x1b[4;17H" + std::string(c.sixel ? "\x1bP" : "\x1b_G")), std::string::npos);

    // Back in the browser the picture goes and the screen is drawn anew.
    const size_t before_back = terminal.output.size();
    terminal.Tap(SpacePress, SpaceRelease);
    ASSERT_TRUE(terminal.WaitFor("Scrollback", before_back));
    const std::string back = terminal.output.substr(before_back);
    EXPECT_NE(back.find("\x1b[2J"), std::string::npos);
    if (!c.sixel) {
      EXPECT_NE(back.find("\x1b_Ga=d,d=i,i=1"), std::string::npos);
    }

    // The suspend key comes as a key event: the program suspends as the
    // terminal's suspend character would make it. Here it leads its own
    // session, so it is not stopped: the terminal is given back and taken
    // again at once.
    const size_t before_suspend = terminal.output.size();
    terminal.Type("\x1b[122;5u");
    ASSERT_TRUE(terminal.WaitFor("\x1b[>15u", before_suspend));
    terminal.WaitForQuiet(300);
    const std::string suspend = terminal.output.substr(before_suspend);
    const size_t popped = suspend.find("\x1b[<u"), left = suspend.find("\x1b[?1049l"),
                 entered = suspend.find("\x1b[?1049h"), pushed = suspend.find("\x1b[>15u");
    EXPECT_LT(popped, left);
    EXPECT_LT(left, entered);
    EXPECT_LT(entered, pushed);
    EXPECT_NE(suspend.find("Scrollback", pushed), std::string::npos) << "drawn again";

    const int status = terminal.Terminate();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    const size_t pop = terminal.output.rfind("\x1b[<u");
    ASSERT_NE(pop, std::string::npos);
    EXPECT_LT(pop, terminal.output.rfind("\x1b[?1049l"));
  }
  std::filesystem::remove_all(ormu.drive_c);
  std::filesystem::remove_all(ormu.config_home);
}

TEST(TerminalPictures, AKeyHeldInTheTerminalStaysDownUntilItIsLetGo) {
  OrmuFixture ormu;
  char name[16], text[32];
  for (int i = 1; i <= 40; ++i) {
    std::snprintf(name, sizeof name, "F%02d.ASC", i);
    std::snprintf(text, sizeof text, "held-%02d-key\r\n", i);
    ormu.AddFile(name, text);
  }
  ConfigData config = DefaultConfig();
  config.Delay = 0;
  uint8_t bytes[ConfigRecordSize];
  EncodeConfig(config, bytes);
  ormu.WriteConfigBytes(std::string(reinterpret_cast<const char*>(bytes), ConfigRecordSize));
  FakeTerminal terminal(ormu, "\x1b[?15u\x1b[?62;22c");
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.WaitFor("Scrollback"));
  terminal.WaitForQuiet(300);
  // The file the highlight is on, as its view shows it.
  auto viewed = [&terminal]() {
    const size_t from = terminal.output.size();
    terminal.Tap(EnterPress, EnterRelease);
    if (!terminal.WaitFor("-key", from)) return 0;
    const size_t at = terminal.output.find("-key", from);
    const int number = std::atoi(terminal.output.substr(at - 2, 2).c_str());
    const size_t back = terminal.output.size();
    terminal.Tap("\x1b[27u", "\x1b[27;1:3u");
    terminal.WaitFor("Scrollback", back);
    terminal.WaitForQuiet(300);
    return number;
  };
  // From the last file (drives and folders come first) upwards.
  terminal.Tap(EndPress, EndRelease);
  terminal.WaitForQuiet(300);
  const int first = viewed();
  ASSERT_EQ(first, 40);
  // Held for a second and a half: past the machine's typematic delay, so it
  // repeats; a key let go after the synthesised hold would move once.
  terminal.Type("\x1b[A");
  for (int i = 0; i < 30; ++i) terminal.Read(50);
  terminal.Type("\x1b[1;1:3A");
  terminal.WaitForQuiet(300);
  const int held = viewed();
  EXPECT_GE(first - held, 3) << "from " << first << " to " << held;
  // Let go: it stays where it came up.
  for (int i = 0; i < 20; ++i) terminal.Read(50);
  EXPECT_EQ(viewed(), held);
  terminal.Terminate();
  std::filesystem::remove_all(ormu.drive_c);
  std::filesystem::remove_all(ormu.config_home);
}

}  // namespace
