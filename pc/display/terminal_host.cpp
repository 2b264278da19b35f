#include "pc/display/terminal_host.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pc::display::host_terminal {
namespace {

// Alternate screen, cursor hidden, no automatic wrap (drawing the last
// cell must not scroll), colours reset and the screen cleared.
constexpr char EnterBytes[] = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";
constexpr char LeaveBytes[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

termios saved_attributes;
termios raw_attributes;
volatile sig_atomic_t entered = 0;   // Enter done, Leave not yet
volatile sig_atomic_t raw_now = 0;   // the terminal is in raw mode now
volatile sig_atomic_t redraw_requested = 0;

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
  write_raw(LeaveBytes, sizeof LeaveBytes - 1);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_attributes);
}

void enter_raw() {
  tcsetattr(STDIN_FILENO, TCSADRAIN, &raw_attributes);
  write_raw(EnterBytes, sizeof EnterBytes - 1);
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
  struct sigaction again {};
  again.sa_handler = on_suspend;
  sigemptyset(&again.sa_mask);
  again.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &again, nullptr);
  errno = saved_errno;
}

void on_continue(int) {
  const int saved_errno = errno;
  if (entered) {
    enter_raw();
    redraw_requested = 1;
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

bool TakeRedrawRequest() {
  if (!redraw_requested) return false;
  redraw_requested = 0;
  return true;
}

}  // namespace pc::display::host_terminal
