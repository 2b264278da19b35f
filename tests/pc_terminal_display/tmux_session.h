// A real terminal emulator for end-to-end runs: a detached tmux server
// with one 80x25 session, keys typed with `send-keys`, the cells (and with
// -e their colours) read back with `capture-pane`.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace terminal_e2e {

// Standard output of a shell command.
std::string RunCommand(const std::string& command);

class TmuxSession {
 public:
  static bool Works();

  // Runs `script` (sh) in a session of 80x25; the server's socket is in
  // `folder` (removed with it).
  TmuxSession(const std::string& folder, const std::string& script);
  // The server goes, and with it the program in its pane (SIGHUP), even
  // when the folder of the socket has already been removed.
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool started() const { return started_; }
  // The pane's lines; with `colours` also their SGR colours and the
  // blanks at their ends.
  std::string Capture(bool colours = false) const;
  // Tmux's own commands on the session ("resize-window -x 100 -y 30").
  std::string Command(const std::string& command) const;
  void SendKeys(const std::string& keys) const;
  // Waits until the pane shows `text` and then stays the same for a moment.
  bool WaitFor(const std::string& text, int seconds = 20) const;

 private:
  std::string tmux() const;
  std::string socket_;
  bool started_ = false;
  pid_t server_pid_ = 0;
};

// How the program in the pane learns the terminal's colours: the
// variables that pick 24-bit, 256 or 16 colours.
inline constexpr const char* TrueColours = "COLORTERM=truecolor";
inline constexpr const char* Colours256 = "TERM=tmux-256color";
inline constexpr const char* Colours16 = "TERM=screen";

// The script that runs `program` on the terminal display in `working_dir`
// with the `settings` (NAME=VALUE ...) and `colours`, and notes in `dir`
// its pid ("pid"), its exit code ("exit-code") and the terminal's settings
// before and after ("stty-before", "stty-after"); then says TERMINAL-BACK.
std::string TerminalScript(const std::string& program, const std::string& working_dir, const std::string& settings,
                           const std::string& dir, const std::string& colours = TrueColours);

// A colour as capture-pane -e gives it back: the terminal's default, a
// 24-bit value, or an index of the 256-colour palette (0..15 the ANSI
// colours of SGR 30-37, 90-97 and their backgrounds).
struct PaneColour {
  enum Kind : uint8_t { Default, Rgb, Index };
  Kind kind = Default;
  uint32_t value = 0;
  bool operator==(const PaneColour&) const = default;
};

void PrintTo(const PaneColour& colour, std::ostream* out);

struct PaneCell {
  char32_t glyph = U' ';
  PaneColour fg, bg;
};

// The cells of a capture-pane -e dump, row by row.
std::vector<std::vector<PaneCell>> ParsePane(const std::string& capture);

// The first `columns` characters of a UTF-8 line.
std::string FirstColumns(const std::string& line, int columns);
std::string TrimRight(std::string text);

}  // namespace terminal_e2e
