/*
 * Drives a tmux server of its own through shell commands and turns captured panes into cells of a
 * character and two colours. The constructor writes the script and starts the session on a socket
 * in the given folder; capturing, typing and waiting then address that session by its name, `t`.
 * TerminalScript builds what the session runs, and ParsePane reads a capture taken with colours.
 */
#include "tests/pc_terminal_display/tmux_session.h"

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "common/utf8.h"
#include "tests/support/e2e_support.h"

namespace terminal_e2e {

// Gives back standard output only; the exit status is dropped, and a failed popen yields an empty
// string, so callers cannot tell failure from no output.
std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

bool TmuxSession::Works() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::string& folder, const std::string& script) : socket_(folder + "/tmux.socket") {
  const std::string path = folder + "/session.sh";
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before tmux starts a shell on it.
  std::ofstream(path) << script;
  started_ = std::system((tmux() + " new-session -d -x 80 -y 25 -s t " + e2e::ShellQuoted("sh " + path)).c_str()) == 0;
  // Remembered so the destructor can still end the server if the socket no longer answers.
  if (started_) server_pid_ = std::atoi(RunCommand(tmux() + " display-message -p '#{pid}' 2>/dev/null").c_str());
}

TmuxSession::~TmuxSession() {
  std::system((tmux() + " kill-server >/dev/null 2>&1").c_str());
  // The check matters: kill with pid 0 would signal the test's own process group.
  if (server_pid_ > 0) kill(server_pid_, SIGTERM);
}

// For colours, -e keeps the escape sequences and -N the trailing spaces, so blank cells at a
// line's end keep their background.
std::string TmuxSession::Capture(bool colours) const {
  return RunCommand(tmux() + " capture-pane -p" + (colours ? " -e -N" : "") + " -t t 2>/dev/null");
}

std::string TmuxSession::Command(const std::string& command) const {
  return RunCommand(tmux() + " " + command + " 2>/dev/null");
}

// The keys go in unquoted, so one call can send several, as in `Down Enter`; text with spaces or
// shell characters needs the caller's own quotes.
void TmuxSession::SendKeys(const std::string& keys) const {
  std::system((tmux() + " send-keys -t t " + keys).c_str());
}

// Wants the text in two equal captures about 300 ms apart, so a half-drawn screen does not count.
// A screen that never stops changing runs into the deadline even if it shows the text.
bool TmuxSession::WaitFor(const std::string& text, int seconds) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  std::string last;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string now = Capture();
    if (now.find(text) != std::string::npos && now == last) return true;
    last = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  return false;
}

// The socket keeps the run apart from a tmux the user has open, and the empty configuration keeps
// their settings out of it.
std::string TmuxSession::tmux() const { return "tmux -S " + e2e::ShellQuoted(socket_) + " -f /dev/null"; }

// The inner shell writes its own pid and then execs, so the pid stays valid for the process that
// replaces it. The exit code must be saved directly after, before another command changes `$?`.
// The final sleep holds the pane open so the text after the program's end can still be captured.
std::string TerminalScript(const std::string& program, const std::string& working_dir, const std::string& settings,
                           const std::string& dir, const std::string& colours) {
  return "cd " + e2e::ShellQuoted(working_dir) + "\n"
         "stty -a > " + e2e::ShellQuoted(dir + "/stty-before") + "\n"
         "sh -c 'echo $$ > " + dir + "/pid; exec " + e2e::BinaryPath("tests/pc_terminal_display/foreground_job") +
         " env -u DISPLAY -u WAYLAND_DISPLAY -u COLORTERM "
         "VPC_DISPLAY=terminal " + colours + " " + settings + " " + program + "'\n"
         "echo $? > " + e2e::ShellQuoted(dir + "/exit-code") + "\n"
         "stty -a > " + e2e::ShellQuoted(dir + "/stty-after") + "\n"
         "echo TERMINAL-BACK\n"
         "sleep 60\n";
}

void PrintTo(const PaneColour& colour, std::ostream* out) {
  char text[24];
  if (colour.kind == PaneColour::Rgb) std::snprintf(text, sizeof text, "#%06X", colour.value);
  else if (colour.kind == PaneColour::Index) std::snprintf(text, sizeof text, "index %u", colour.value);
  else std::snprintf(text, sizeof text, "default");
  *out << text;
}

namespace {

// Applies the SGR parameters `p` to the pen.
void apply_sgr(const std::vector<int>& p, PaneColour& fg, PaneColour& bg) {
  for (size_t k = 0; k < p.size(); ++k) {
    const int n = p[k];
    // (A named colour, not a braced one assigned through ?:, which GCC 12
    // with AddressSanitizer gets wrong.)
    PaneColour& pen = n == 38 ? fg : bg;
    // Red, green and blue must all be present before they are read. 38;2;255;128;0 gives 0xFF8000,
    // and skipping four keeps the components from being taken for codes of their own.
    if ((n == 38 || n == 48) && k + 4 < p.size() && p[k + 1] == 2) {
      const PaneColour rgb{PaneColour::Rgb, static_cast<uint32_t>(p[k + 2] << 16 | p[k + 3] << 8 | p[k + 4])};
      pen = rgb;
      k += 4;
    } else if ((n == 38 || n == 48) && k + 2 < p.size() && p[k + 1] == 5) {
      const PaneColour index{PaneColour::Index, static_cast<uint32_t>(p[k + 2])};
      pen = index;
      k += 2;
    } else if (n == 0) {
      fg = bg = {};
    } else if (n == 39) {
      fg = {};
    } else if (n == 49) {
      bg = {};
    } else if (n >= 30 && n <= 37) {
      fg = {PaneColour::Index, static_cast<uint32_t>(n - 30)};
    } else if (n >= 90 && n <= 97) {
      // Bright colours follow the eight plain ones: 94 becomes index 12, the same value that
      // 38;5;12 gives, so both spellings compare equal.
      fg = {PaneColour::Index, static_cast<uint32_t>(n - 90 + 8)};
    } else if (n >= 40 && n <= 47) {
      bg = {PaneColour::Index, static_cast<uint32_t>(n - 40)};
    } else if (n >= 100 && n <= 107) {
      bg = {PaneColour::Index, static_cast<uint32_t>(n - 100 + 8)};
    }
  }
}

}  // namespace

// Makes one cell per character, so a cell's place in its row is its column only while each
// character is one column wide.
std::vector<std::vector<PaneCell>> ParsePane(const std::string& capture) {
  std::vector<std::vector<PaneCell>> rows;
  PaneColour fg, bg;  // tmux carries the colours over from line to line
  for (const std::string& line : e2e::SplitLines(capture)) {
    std::vector<PaneCell> row;
    size_t i = 0;
    while (i < line.size()) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        const size_t end = line.find('m', i);
        // A sequence without its closing `m` drops the rest of the line; the cells before it are
        // kept.
        if (end == std::string::npos) break;
        std::vector<int> p;
        std::string number;
        for (size_t j = i + 2; j <= end; ++j) {
          if (line[j] == ';' || line[j] == ':' || line[j] == 'm') {
            // An empty parameter counts as 0, so `\x1b[m` resets both colours just as `\x1b[0m`
            // does.
            p.push_back(number.empty() ? 0 : std::atoi(number.c_str()));
            number.clear();
          } else {
            number += line[j];
          }
        }
        apply_sgr(p, fg, bg);
        i = end + 1;
        continue;
      }
      const char32_t glyph = utf8::DecodeAt(line, i);  // moves past the character
      row.push_back({glyph, fg, bg});
    }
    rows.push_back(row);
  }
  return rows;
}

// Counts characters, not bytes, so the cut never splits a UTF-8 sequence; a shorter line comes
// back whole.
std::string FirstColumns(const std::string& line, int columns) {
  size_t position = 0;
  for (int i = 0; i < columns && position < line.size(); ++i) utf8::DecodeAt(line, position);
  return line.substr(0, position);
}

std::string TrimRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace terminal_e2e
