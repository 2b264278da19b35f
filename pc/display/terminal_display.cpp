// The terminal display: the screen drawn in the terminal the program runs
// in (locally or over SSH), and the terminal's keys typed on the PC
// keyboard.
//
// Each frame becomes a grid of cells (pc/display/terminal_picture.h) and
// only the cells that differ from what the terminal shows are sent
// (pc/display/terminal_cells.h): nothing at all while the screen rests.
// Keys arrive as bytes (pc/display/terminal_input.h); since terminals send
// no releases, pc/display/terminal_key_hold.h decides when a key comes up.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "pc/display/display.h"
#include "pc/display/readable_wait.h"
#include "pc/display/terminal_cells.h"
#include "pc/display/terminal_host.h"
#include "pc/display/terminal_input.h"
#include "pc/display/terminal_key_hold.h"
#include "pc/display/terminal_picture.h"
#include "pc/keyboard/keyboard_internal.h"
#include "pc/vga/vga.h"

namespace pc::display {
namespace {

// How long to wait for the rest of an escape sequence that a read cut
// short, before a lone ESC counts as the Esc key.
constexpr int SequenceWaitMs = 25;

uint64_t host_now_us() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// True when `bytes` end inside an escape sequence (an ESC, or a CSI or
// SS3 without its final byte).
bool ends_inside_sequence(const std::string& bytes) {
  const size_t escape = bytes.rfind('\x1b');
  if (escape == std::string::npos) return false;
  if (escape + 1 == bytes.size()) return true;
  const char kind = bytes[escape + 1];
  if (kind != '[' && kind != 'O') return false;
  for (size_t i = escape + 2; i < bytes.size(); ++i) {
    const char c = bytes[i];
    // Parameter and intermediate bytes (20h-3Fh) go on; a final byte ends it.
    if (!((c >= 0x20 && c <= 0x3F) || (c == '[' && i == escape + 2))) return false;
  }
  return true;
}

void apply(const KeyAction& action) {
  const detail::KeyChord& chord = action.chord;
  if (action.press) {
    if (chord.ctrl) detail::PressPcKey(detail::CtrlKey);
    if (chord.alt) detail::PressPcKey(detail::AltKey);
    if (chord.shift) detail::PressPcKey(detail::ShiftKey);
    detail::PressPcKey(chord.key);
  } else {
    detail::ReleasePcKey(chord.key);
    if (chord.shift) detail::ReleasePcKey(detail::ShiftKey);
    if (chord.alt) detail::ReleasePcKey(detail::AltKey);
    if (chord.ctrl) detail::ReleasePcKey(detail::CtrlKey);
  }
}

class TerminalDisplay final : public Display {
 public:
  ~TerminalDisplay() override {
    if (open_) {
      hold_.ReleaseAll();
      host_terminal::Leave();
    }
  }

  void Open() override {
    if (open_ || failed_) return;
    if (!host_terminal::Enter()) {
      std::fprintf(stderr, "vpc: terminal display: standard input and output are not a terminal\n");
      failed_ = true;
      return;
    }
    open_ = true;
    depth_ = ColourDepthOf(std::getenv("COLORTERM"), std::getenv("TERM"));
    relayout();
  }

  void Present(const Frame& frame, int first_line, int line_count) override {
    if (!open_) return;
    copy_frame(frame, first_line, line_count);
    draw();
  }

  void PollEvents() override {
    if (!open_) return;
    if (host_terminal::TakeRedrawRequest()) relayout();
    read_keys();
    hold_.Advance(host_now_us());
    for (const KeyAction& action : hold_.TakeActions()) apply(action);
  }

  void WaitEvents(uint64_t timeout_us) override {
    if (!open_) {
      std::this_thread::sleep_for(std::chrono::microseconds(timeout_us));
      return;
    }
    const uint64_t release_us = hold_.NextReleaseUs();
    if (release_us != UINT64_MAX) {
      const uint64_t now = host_now_us();
      timeout_us = std::min<uint64_t>(timeout_us, release_us > now ? release_us - now : 0);
    }
    WaitReadable(STDIN_FILENO, timeout_us);  // a signal ends it early
    PollEvents();
  }

  // The terminal display cannot be closed from the terminal: the program's
  // own keys end it. It asks to end only when it could not open.
  bool CloseRequested() const override { return failed_; }

 private:
  // The frame kept for a redraw (a resize, back from a suspend): the band
  // that changed, or all of it when its size did.
  void copy_frame(const Frame& frame, int first_line, int line_count) {
    if (frame.width != shown_frame_->width || frame.height != shown_frame_->height) {
      first_line = 0;
      line_count = frame.height;
    }
    shown_frame_->width = frame.width;
    shown_frame_->height = frame.height;
    const int end = std::min(frame.height, first_line + line_count);
    for (int y = std::max(0, first_line); y < end; ++y) {
      std::memcpy(&shown_frame_->pixels[y * MaxFrameWidth], &frame.pixels[y * MaxFrameWidth],
                  sizeof(uint32_t) * static_cast<size_t>(frame.width));
    }
  }

  // The terminal's size is read again and everything drawn anew.
  void relayout() {
    int columns = 80, rows = 25;
    host_terminal::Size(columns, rows);
    next_.Resize(columns, rows);
    shown_.Resize(0, 0);
    shown_cursor_ = TerminalCursor{};
    host_terminal::Write("\x1b[0m\x1b[2J");
    draw();
  }

  // The terminal's cursor shows the PC's text cursor where it is on the
  // grid; graphics modes have none.
  void draw() {
    TerminalCursor cursor;
    if (vga::ReadVisibleText(*text_)) {
      vga::TextColours colours;
      vga::ReadTextColours(colours);
      vga::ReadTextGlyphs(*glyphs_);
      DrawTextScreen(*text_, colours, characters_.CharactersOf(*glyphs_), next_);
      if (text_->cursor_column < next_.columns && text_->cursor_row < next_.rows && text_->cursor_row >= 0) {
        cursor.column = text_->cursor_column;
        cursor.row = text_->cursor_row;
      }
    } else if (shown_frame_->height > 0) {
      DrawGraphicsFrame(*shown_frame_, next_);
    } else {
      return;
    }
    std::string bytes = UpdateTerminal(shown_, next_, depth_);
    bytes += UpdateCursor(shown_cursor_, cursor, !bytes.empty());
    if (!bytes.empty()) host_terminal::Write(bytes);
  }

  void read_keys() {
    std::string bytes;
    char buffer[512];
    for (;;) {
      const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n > 0) {
        bytes.append(buffer, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // Nothing more for now (VMIN 0); a sequence cut short gets a moment
      // to arrive whole.
      if (!bytes.empty() && ends_inside_sequence(bytes)) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (poll(&in, 1, SequenceWaitMs) > 0) {
          const ssize_t more = read(STDIN_FILENO, buffer, sizeof buffer);
          if (more > 0) {
            bytes.append(buffer, static_cast<size_t>(more));
            continue;
          }
        }
      }
      break;
    }
    if (bytes.empty()) return;
    const uint64_t now = host_now_us();
    const uint64_t delay = detail::TypematicDelayNowUs();
    hold_.Arrive(ParseTerminalKeys(bytes), now, delay);
  }

  bool open_ = false;
  bool failed_ = false;
  ColourDepth depth_ = ColourDepth::TrueColour;
  TerminalGrid shown_;  // what the terminal shows
  TerminalGrid next_;
  TerminalCursor shown_cursor_;
  std::unique_ptr<Frame> shown_frame_ = std::make_unique<Frame>();
  std::unique_ptr<vga::TextScreen> text_ = std::make_unique<vga::TextScreen>();
  std::unique_ptr<vga::TextGlyphs> glyphs_ = std::make_unique<vga::TextGlyphs>();
  TerminalGlyphs characters_;
  TerminalKeyHold hold_;
};

}  // namespace

bool TerminalAvailable() { return host_terminal::Available(); }

std::unique_ptr<Display> CreateTerminalDisplay() { return std::make_unique<TerminalDisplay>(); }

}  // namespace pc::display
