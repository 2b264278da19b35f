// The terminal display: the screen drawn in the terminal the program runs
// in (locally or over SSH), and the terminal's keys typed on the PC
// keyboard.
//
// Each frame becomes a grid of cells (pc/display/terminal_picture.h) and
// only the cells that differ from what the terminal shows are sent
// (pc/display/terminal_cells.h): nothing at all while the screen rests.
// Graphics frames go as half blocks, or as real pixels where the terminal
// shows pictures (sixel or the kitty graphics protocol, as it answered when
// asked; pc/display/terminal_pixels.h): sent only when the frame changed,
// at most every MinPictureGapUs.
// Keys arrive as bytes. A terminal that reports presses and releases sends
// events (pc/display/terminal_kitty_keys.h): a key is down exactly while it
// is held. Other terminals send no releases (pc/display/terminal_input.h):
// pc/display/terminal_key_hold.h decides when a key comes up.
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
#include "pc/display/terminal_kitty_graphics.h"
#include "pc/display/terminal_pixels.h"
#include "pc/display/terminal_sixel.h"
#include "pc/display/terminal_key_hold.h"
#include "pc/display/terminal_kitty_keys.h"
#include "pc/display/terminal_picture.h"
#include "pc/keyboard/keyboard_internal.h"
#include "pc/vga/vga.h"

namespace pc::display {
namespace {

// How long to wait for the rest of an escape sequence that a read cut
// short, before a lone ESC counts as the Esc key.
constexpr int SequenceWaitMs = 25;

// The shortest time between two pictures: a picture drawn over many frames
// (RIPscrip) is sent 25 times a second, not 70.
constexpr uint64_t MinPictureGapUs = 40000;

enum class PictureProtocol : uint8_t { None, Sixel, Kitty };

uint64_t host_now_us() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// True when `bytes` end inside an escape sequence (an ESC, a CSI or SS3
// without its final byte, or a graphics answer come late without its end).
bool ends_inside_sequence(const std::string& bytes) {
  const size_t escape = bytes.rfind('\x1b');
  if (escape == std::string::npos) return false;
  if (escape + 1 == bytes.size()) return true;
  const char kind = bytes[escape + 1];
  if (kind == '_') return escape + 2 == bytes.size() || bytes[escape + 2] == 'G';
  if (kind != '[' && kind != 'O') return false;
  for (size_t i = escape + 2; i < bytes.size(); ++i) {
    const char c = bytes[i];
    // Parameter and intermediate bytes (20h-3Fh) go on; a final byte ends it.
    if (!((c >= 0x20 && c <= 0x3F) || (c == '[' && i == escape + 2))) return false;
  }
  return true;
}

void apply(const KeyAction& action) {  // a chord of the older forms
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
      release_all_keys();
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
    key_events_ = host_terminal::Features().kitty_keyboard;
    kitty_keys_ = KittyKeyDecoder(host_terminal::SuspendLetter());
    depth_ = ColourDepthOf(std::getenv("COLORTERM"), std::getenv("TERM"));
    const TerminalFeatures& features = host_terminal::Features();
    pictures_ = features.kitty_graphics ? PictureProtocol::Kitty
                : features.sixel        ? PictureProtocol::Sixel
                                        : PictureProtocol::None;
    relayout();
  }

  void Present(const Frame& frame, const FrameLines& drawn) override {
    if (!open_) return;
    copy_frame(frame, drawn.First(), drawn.End() - drawn.First());
    draw();
  }

  void PollEvents() override {
    if (!open_) return;
    // Keys held when the program was suspended were let go meanwhile.
    if (host_terminal::TakeResumed()) release_all_keys();
    if (host_terminal::TakeRedrawRequest()) relayout();
    read_keys();
    if (picture_due_) send_picture();
    hold_.Advance(host_now_us());
    for (const KeyAction& action : hold_.TakeActions()) apply(action);
  }

  void WaitEvents(uint64_t timeout_us) override {
    if (!open_) {
      std::this_thread::sleep_for(std::chrono::microseconds(timeout_us));
      return;
    }
    const uint64_t release_us = std::min(hold_.NextReleaseUs(), picture_due_ ? next_picture_us_ : UINT64_MAX);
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
  // A line that differs from the copy makes the picture due.
  void copy_frame(const Frame& frame, int first_line, int line_count) {
    if (frame.width != shown_frame_->width || frame.height != shown_frame_->height) {
      first_line = 0;
      line_count = frame.height;
      picture_due_ = true;
    }
    shown_frame_->width = frame.width;
    shown_frame_->height = frame.height;
    const int end = std::min(frame.height, first_line + line_count);
    const size_t line_bytes = sizeof(uint32_t) * static_cast<size_t>(frame.width);
    for (int y = std::max(0, first_line); y < end; ++y) {
      uint32_t* shown = &shown_frame_->pixels[y * MaxFrameWidth];
      const uint32_t* line = &frame.pixels[y * MaxFrameWidth];
      if (std::memcmp(shown, line, line_bytes) == 0) continue;
      std::memcpy(shown, line, line_bytes);
      picture_due_ = true;
    }
  }

  // The terminal's size is read again and everything drawn anew.
  void relayout() {
    int columns = 80, rows = 25;
    host_terminal::Size(columns, rows);
    host_terminal::CellPixels(cell_width_, cell_height_);
    next_.Resize(columns, rows);
    forget_screen();
    draw();
  }

  // Everything is drawn anew: the screen cleared, pictures taken away.
  void forget_screen() {
    if (picture_shown_ && pictures_ == PictureProtocol::Kitty) host_terminal::Write(DeleteKittyPicture());
    host_terminal::Write("\x1b[0m\x1b[2J");
    shown_.Resize(0, 0);
    shown_cursor_ = TerminalCursor{};
    picture_shown_ = false;
    picture_due_ = true;
    next_picture_us_ = 0;
  }

  // Where a picture of real pixels goes; nothing when half blocks show the
  // frame. A sixel picture keeps off the last row: drawing there could
  // scroll the terminal.
  PicturePlace picture_place() const {
    if (pictures_ == PictureProtocol::None) return {};
    if (pictures_ == PictureProtocol::Kitty) {
      return PlacePicture(next_.columns, next_.rows, cell_width_, cell_height_, shown_frame_->height);
    }
    const TerminalFeatures& features = host_terminal::Features();
    return PlacePicture(next_.columns, next_.rows - 1, cell_width_, cell_height_, shown_frame_->height,
                        features.sixel_max_width, features.sixel_max_height);
  }

  // The frame as a picture, when it changed and the last one is old enough.
  void send_picture() {
    const PicturePlace place = picture_place();
    if (place.width <= 0 || place.height <= 0 || shown_frame_->height <= 0 || vga::ReadVisibleText(*text_)) {
      picture_due_ = false;
      return;
    }
    const uint64_t now = host_now_us();
    if (now < next_picture_us_) return;
    // Sixel pictures have a palette: the frame's own colours, unmixed.
    std::string bytes = "\x1b[" + std::to_string(place.row + 1) + ';' + std::to_string(place.column + 1) + 'H';
    if (pictures_ == PictureProtocol::Kitty) {
      ScaleFrameSharply(*shown_frame_, place.width, place.height, picture_);
      bytes += EncodeKittyPicture(picture_, true);
    } else {
      ScaleFrame(*shown_frame_, place.width, place.height, picture_);
      bytes += EncodeSixel(picture_);
    }
    host_terminal::Write(bytes);
    shown_place_ = place;
    picture_shown_ = true;
    picture_due_ = false;
    next_picture_us_ = now + MinPictureGapUs;
  }

  // The terminal's cursor shows the PC's text cursor where it is on the
  // grid; graphics modes have none.
  void draw() {
    TerminalCursor cursor;
    const bool text = vga::ReadVisibleText(*text_);
    const PicturePlace place = text ? PicturePlace{} : picture_place();
    // Back in a text mode, or a picture in another place: the last picture
    // goes (a sixel picture stays until drawn over).
    if (picture_shown_ && (text || !(place == shown_place_))) forget_screen();
    if (text) {
      vga::TextColours colours;
      vga::ReadTextColours(colours);
      vga::ReadTextGlyphs(*glyphs_);
      DrawTextScreen(*text_, colours, characters_.CharactersOf(*glyphs_), next_);
      if (text_->cursor_column < next_.columns && text_->cursor_row < next_.rows && text_->cursor_row >= 0) {
        cursor.column = text_->cursor_column;
        cursor.row = text_->cursor_row;
      }
    } else if (shown_frame_->height > 0 && place.width > 0) {
      // Blank cells under and around the picture, drawn once.
      for (TerminalCell& cell : next_.cells) cell = TerminalCell{U' ', 0, 0, false};
    } else if (shown_frame_->height > 0) {
      DrawGraphicsFrame(*shown_frame_, next_);
    } else {
      return;
    }
    std::string bytes = UpdateTerminal(shown_, next_, depth_);
    bytes += UpdateCursor(shown_cursor_, cursor, !bytes.empty());
    if (!bytes.empty()) host_terminal::Write(bytes);
    if (place.width > 0 && picture_due_) send_picture();
  }

  void release_all_keys() {
    std::vector<PcKeyEvent> events;
    kitty_keys_.ReleaseAll(events);
    apply_events(events);
    hold_.ReleaseAll();
    for (const KeyAction& action : hold_.TakeActions()) apply(action);
  }

  static void apply_events(const std::vector<PcKeyEvent>& events) {
    for (const PcKeyEvent& event : events) {
      if (event.press) {
        detail::PressPcKey(event.key);
      } else {
        detail::ReleasePcKey(event.key);
      }
    }
  }

  void read_keys() {
    std::string bytes = host_terminal::TakeTypedAhead();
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
    if (key_events_) {
      std::vector<PcKeyEvent> events;
      std::string rest;
      kitty_keys_.Decode(bytes, events, rest);
      apply_events(events);
      if (kitty_keys_.TakeSuspendRequest()) {
        release_all_keys();
        host_terminal::Suspend();
      }
      bytes = std::move(rest);
      if (bytes.empty()) return;
    }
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
  PictureProtocol pictures_ = PictureProtocol::None;
  int cell_width_ = 0;  // pixels; 0: the terminal does not say
  int cell_height_ = 0;
  bool picture_shown_ = false;  // a picture of real pixels is on the screen
  PicturePlace shown_place_;    // where
  bool picture_due_ = false;    // the frame changed since the last picture
  uint64_t next_picture_us_ = 0;
  PixelPicture picture_;
  bool key_events_ = false;  // the terminal reports presses and releases
  KittyKeyDecoder kitty_keys_;
};

}  // namespace

bool TerminalAvailable() { return host_terminal::Available(); }

std::unique_ptr<Display> CreateTerminalDisplay() { return std::make_unique<TerminalDisplay>(); }

}  // namespace pc::display
