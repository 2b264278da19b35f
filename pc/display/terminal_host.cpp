#include "pc/display/terminal_host.h"

#include "pc/display/terminal_kitty_keys.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

namespace pc::display::host_terminal {
namespace {

// Alternate screen, cursor hidden, no automatic wrap (drawing the last
// cell must not scroll), colours reset and the screen cleared.
constexpr char EnterBytes[] = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";
constexpr char LeaveBytes[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
// The keyboard protocol's flags pushed on the alternate screen's own stack
// and popped before leaving it, with focus reports (a key held while the
// window loses the focus is let go there); the pictures placed by the kitty
// graphics protocol taken away.
constexpr char PushKeyboardBytes[] = "\x1b[>15u\x1b[?1004h";
static_assert(KittyKeyboardFlags == 15);
constexpr char PopKeyboardBytes[] = "\x1b[?1004l\x1b[<u";
constexpr char DeletePicturesBytes[] = "\x1b_Ga=d,d=A,q=2\x1b\\";
// How long the terminal has to answer what it can do; every terminal
// answers at once, over SSH after one round trip.
constexpr int QueryWaitMs = 400;

termios saved_attributes;
termios raw_attributes;
volatile sig_atomic_t entered = 0;   // Enter done, Leave not yet
volatile sig_atomic_t raw_now = 0;   // the terminal is in raw mode now
volatile sig_atomic_t redraw_requested = 0;
volatile sig_atomic_t resumed = 0;
volatile sig_atomic_t keyboard_protocol = 0;  // the terminal reports releases
volatile sig_atomic_t graphics_protocol = 0;  // the terminal may hold kitty pictures
TerminalFeatures features;
int query_columns = 80, query_rows = 25;  // the size when the terminal answered
std::string typed_ahead;

constexpr int FatalSignals[] = {SIGTERM, SIGINT, SIGQUIT, SIGHUP, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void write_raw(const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t n = write(STDOUT_FILENO, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      poll(&out, 1, 100);
      continue;
    }
    if (n <= 0) return;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
}

// Async-signal-safe: a write and tcsetattr.
void restore_terminal() {
  if (!raw_now) return;
  raw_now = 0;
  if (keyboard_protocol) write_raw(PopKeyboardBytes, sizeof PopKeyboardBytes - 1);
  if (graphics_protocol) write_raw(DeletePicturesBytes, sizeof DeletePicturesBytes - 1);
  write_raw(LeaveBytes, sizeof LeaveBytes - 1);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_attributes);
}

void enter_raw() {
  tcsetattr(STDIN_FILENO, TCSADRAIN, &raw_attributes);
  write_raw(EnterBytes, sizeof EnterBytes - 1);
  if (keyboard_protocol) write_raw(PushKeyboardBytes, sizeof PushKeyboardBytes - 1);
  raw_now = 1;
}

void on_fatal_signal(int signal_number) {
  const int saved_errno = errno;
  restore_terminal();
  // SA_RESETHAND put the default action back: the signal, raised again,
  // ends the process as it would have without us.
  raise(signal_number);
  errno = saved_errno;
}

void on_suspend(int) {
  const int saved_errno = errno;
  restore_terminal();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, nullptr);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  // A process group without a parent elsewhere in its session (the program
  // a session's leader, as `ssh host ormu` makes it) is never stopped: the
  // stop is dropped, no SIGCONT follows, and the terminal is taken back here.
  if (entered && !raw_now) {
    enter_raw();
    redraw_requested = 1;
    resumed = 1;
  }
  struct sigaction again {};
  again.sa_handler = on_suspend;
  sigemptyset(&again.sa_mask);
  again.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &again, nullptr);
  errno = saved_errno;
}

void on_continue(int) {
  const int saved_errno = errno;
  if (entered && !raw_now) {
    enter_raw();
    redraw_requested = 1;
    resumed = 1;
  }
  errno = saved_errno;
}

void on_resize(int) { redraw_requested = 1; }

void install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, nullptr);
}

void install_handlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int signal_number : FatalSignals) {
    // A signal ignored when the program started (nohup) stays ignored.
    struct sigaction old {};
    sigaction(signal_number, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;
    install(signal_number, on_fatal_signal, SA_RESETHAND);
  }
  install(SIGTSTP, on_suspend, SA_RESTART);
  install(SIGCONT, on_continue, SA_RESTART);
  // No SA_RESTART: a resize wakes the display's wait at once.
  install(SIGWINCH, on_resize, 0);
  std::atexit(Leave);
}

}  // namespace

bool Available() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

bool Enter() {
  if (entered) return true;
  if (!Available() || tcgetattr(STDIN_FILENO, &saved_attributes) != 0) return false;
  keyboard_protocol = 0;
  graphics_protocol = 0;
  raw_attributes = saved_attributes;
  raw_attributes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw_attributes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw_attributes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw_attributes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw_attributes.c_cflag |= CS8;
  raw_attributes.c_cc[VMIN] = 0;  // reads return what is there
  raw_attributes.c_cc[VTIME] = 0;
  raw_attributes.c_cc[VINTR] = _POSIX_VDISABLE;
  raw_attributes.c_cc[VQUIT] = _POSIX_VDISABLE;
  install_handlers();
  // Signals that restore the terminal wait while it is being set up.
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  enter_raw();
  entered = 1;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  // Asked in raw mode, so the answers are read and not shown.
  Size(query_columns, query_rows);
  features = QueryTerminalFeatures(STDIN_FILENO, STDOUT_FILENO, QueryWaitMs, typed_ahead);
  sigprocmask(SIG_BLOCK, &all, &before);
  if (features.kitty_keyboard) {
    write_raw(PushKeyboardBytes, sizeof PushKeyboardBytes - 1);
    keyboard_protocol = 1;
  }
  graphics_protocol = features.kitty_graphics;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return true;
}

void Leave() {
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  entered = 0;
  restore_terminal();
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void Write(std::string_view bytes) {
  if (raw_now) write_raw(bytes.data(), bytes.size());
}

void Size(int& columns, int& rows) {
  winsize size{};
  columns = 80;
  rows = 25;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns = size.ws_col;
    rows = size.ws_row;
  }
}

const TerminalFeatures& Features() { return features; }

std::string TakeTypedAhead() { return std::exchange(typed_ahead, std::string()); }

char SuspendLetter() {
  const cc_t suspend = saved_attributes.c_cc[VSUSP];
  return suspend >= 0x01 && suspend <= 0x1A ? static_cast<char>('a' + suspend - 1) : 0;
}

void Suspend() { raise(SIGTSTP); }

bool TakeResumed() {
  if (!resumed) return false;
  resumed = 0;
  return true;
}

void CellPixels(int& width, int& height) {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_xpixel > 0 && size.ws_ypixel > 0 && size.ws_col > 0 &&
      size.ws_row > 0) {
    width = size.ws_xpixel / size.ws_col;
    height = size.ws_ypixel / size.ws_row;
    return;
  }
  width = features.cell_width;
  height = features.cell_height;
  if (width <= 0 || height <= 0) {
    width = features.area_width / query_columns;
    height = features.area_height / query_rows;
  }
}

bool TakeRedrawRequest() {
  if (!redraw_requested) return false;
  redraw_requested = 0;
  return true;
}

}  // namespace pc::display::host_terminal
