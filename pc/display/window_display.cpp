// The window display: an SDL2 window that shows each finished frame at a
// 4:3 aspect, scaled by a whole factor where the window allows it, and
// turns host keys into PC keyboard make and break codes.
//
// Presentation: the part of the frame that changed is scaled on the CPU
// (pc/display/sharp_scaler.h) into the window's own surface, and only that
// rectangle is sent to the display server. Without a GPU (a virtual X
// server, a remote display) a texture upload and render of the whole
// window costs 10 to 30 ms of CPU a frame; a cursor blink here costs a few
// microseconds, which keeps a window waiting for a key near idle.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "pc/display/display.h"
#include "pc/display/sdl_library.h"
#include "pc/display/server_connection.h"
#include "pc/display/sharp_scaler.h"
#include "pc/keyboard/keyboard_internal.h"

namespace pc::display {
namespace {

// Only called once LoadSdl has succeeded (the video driver is started).
const host::SdlLibrary& sdl() { return *host::LoadSdl(); }

using SteadyClock = std::chrono::steady_clock;

// With the connection watched, SDL's pump still runs at the first wake-up
// this long after the last one when the server sends nothing: what SDL
// does on its own in the pump (keeping the screen saver off, events of its
// own threads) is not left waiting long.
constexpr auto QuietPumpInterval = std::chrono::seconds(1);

// Set-1 make code of an SDL scancode; `make` 0 is a key the PC lacks.
detail::PcKey pc_key_of(SDL_Scancode scancode) {
  struct Entry {
    SDL_Scancode scancode;
    uint8_t make;
    bool extended;
  };
  static constexpr Entry Table[] = {
      {SDL_SCANCODE_ESCAPE, 0x01, false},    {SDL_SCANCODE_1, 0x02, false},
      {SDL_SCANCODE_2, 0x03, false},         {SDL_SCANCODE_3, 0x04, false},
      {SDL_SCANCODE_4, 0x05, false},         {SDL_SCANCODE_5, 0x06, false},
      {SDL_SCANCODE_6, 0x07, false},         {SDL_SCANCODE_7, 0x08, false},
      {SDL_SCANCODE_8, 0x09, false},         {SDL_SCANCODE_9, 0x0A, false},
      {SDL_SCANCODE_0, 0x0B, false},         {SDL_SCANCODE_MINUS, 0x0C, false},
      {SDL_SCANCODE_EQUALS, 0x0D, false},    {SDL_SCANCODE_BACKSPACE, 0x0E, false},
      {SDL_SCANCODE_TAB, 0x0F, false},       {SDL_SCANCODE_Q, 0x10, false},
      {SDL_SCANCODE_W, 0x11, false},         {SDL_SCANCODE_E, 0x12, false},
      {SDL_SCANCODE_R, 0x13, false},         {SDL_SCANCODE_T, 0x14, false},
      {SDL_SCANCODE_Y, 0x15, false},         {SDL_SCANCODE_U, 0x16, false},
      {SDL_SCANCODE_I, 0x17, false},         {SDL_SCANCODE_O, 0x18, false},
      {SDL_SCANCODE_P, 0x19, false},         {SDL_SCANCODE_LEFTBRACKET, 0x1A, false},
      {SDL_SCANCODE_RIGHTBRACKET, 0x1B, false}, {SDL_SCANCODE_RETURN, 0x1C, false},
      {SDL_SCANCODE_LCTRL, 0x1D, false},     {SDL_SCANCODE_A, 0x1E, false},
      {SDL_SCANCODE_S, 0x1F, false},         {SDL_SCANCODE_D, 0x20, false},
      {SDL_SCANCODE_F, 0x21, false},         {SDL_SCANCODE_G, 0x22, false},
      {SDL_SCANCODE_H, 0x23, false},         {SDL_SCANCODE_J, 0x24, false},
      {SDL_SCANCODE_K, 0x25, false},         {SDL_SCANCODE_L, 0x26, false},
      {SDL_SCANCODE_SEMICOLON, 0x27, false}, {SDL_SCANCODE_APOSTROPHE, 0x28, false},
      {SDL_SCANCODE_GRAVE, 0x29, false},     {SDL_SCANCODE_LSHIFT, 0x2A, false},
      {SDL_SCANCODE_BACKSLASH, 0x2B, false}, {SDL_SCANCODE_NONUSHASH, 0x2B, false},
      {SDL_SCANCODE_Z, 0x2C, false},         {SDL_SCANCODE_X, 0x2D, false},
      {SDL_SCANCODE_C, 0x2E, false},         {SDL_SCANCODE_V, 0x2F, false},
      {SDL_SCANCODE_B, 0x30, false},         {SDL_SCANCODE_N, 0x31, false},
      {SDL_SCANCODE_M, 0x32, false},         {SDL_SCANCODE_COMMA, 0x33, false},
      {SDL_SCANCODE_PERIOD, 0x34, false},    {SDL_SCANCODE_SLASH, 0x35, false},
      {SDL_SCANCODE_RSHIFT, 0x36, false},    {SDL_SCANCODE_KP_MULTIPLY, 0x37, false},
      {SDL_SCANCODE_LALT, 0x38, false},      {SDL_SCANCODE_SPACE, 0x39, false},
      {SDL_SCANCODE_CAPSLOCK, 0x3A, false},  {SDL_SCANCODE_F1, 0x3B, false},
      {SDL_SCANCODE_F2, 0x3C, false},        {SDL_SCANCODE_F3, 0x3D, false},
      {SDL_SCANCODE_F4, 0x3E, false},        {SDL_SCANCODE_F5, 0x3F, false},
      {SDL_SCANCODE_F6, 0x40, false},        {SDL_SCANCODE_F7, 0x41, false},
      {SDL_SCANCODE_F8, 0x42, false},        {SDL_SCANCODE_F9, 0x43, false},
      {SDL_SCANCODE_F10, 0x44, false},       {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, false},
      {SDL_SCANCODE_SCROLLLOCK, 0x46, false}, {SDL_SCANCODE_KP_7, 0x47, false},
      {SDL_SCANCODE_KP_8, 0x48, false},      {SDL_SCANCODE_KP_9, 0x49, false},
      {SDL_SCANCODE_KP_MINUS, 0x4A, false},  {SDL_SCANCODE_KP_4, 0x4B, false},
      {SDL_SCANCODE_KP_5, 0x4C, false},      {SDL_SCANCODE_KP_6, 0x4D, false},
      {SDL_SCANCODE_KP_PLUS, 0x4E, false},   {SDL_SCANCODE_KP_1, 0x4F, false},
      {SDL_SCANCODE_KP_2, 0x50, false},      {SDL_SCANCODE_KP_3, 0x51, false},
      {SDL_SCANCODE_KP_0, 0x52, false},      {SDL_SCANCODE_KP_PERIOD, 0x53, false},
      {SDL_SCANCODE_NONUSBACKSLASH, 0x56, false}, {SDL_SCANCODE_F11, 0x57, false},
      {SDL_SCANCODE_F12, 0x58, false},
      // The grey keys, sent with the E0h prefix.
      {SDL_SCANCODE_KP_ENTER, 0x1C, true},   {SDL_SCANCODE_RCTRL, 0x1D, true},
      {SDL_SCANCODE_KP_DIVIDE, 0x35, true},  {SDL_SCANCODE_PRINTSCREEN, 0x37, true},
      {SDL_SCANCODE_RALT, 0x38, true},       {SDL_SCANCODE_HOME, 0x47, true},
      {SDL_SCANCODE_UP, 0x48, true},         {SDL_SCANCODE_PAGEUP, 0x49, true},
      {SDL_SCANCODE_LEFT, 0x4B, true},       {SDL_SCANCODE_RIGHT, 0x4D, true},
      {SDL_SCANCODE_END, 0x4F, true},        {SDL_SCANCODE_DOWN, 0x50, true},
      {SDL_SCANCODE_PAGEDOWN, 0x51, true},   {SDL_SCANCODE_INSERT, 0x52, true},
      {SDL_SCANCODE_DELETE, 0x53, true},     {SDL_SCANCODE_LGUI, 0x5B, true},
      {SDL_SCANCODE_RGUI, 0x5C, true},       {SDL_SCANCODE_APPLICATION, 0x5D, true},
  };
  for (const Entry& entry : Table) {
    if (entry.scancode == scancode) return {entry.make, entry.extended};
  }
  return {};
}

// An environment setting for the time SDL's video driver starts, when the
// user has not made it; the programs the machine starts never see it.
class StartupSetting {
 public:
  StartupSetting(const char* name, const char* value) : name_(name), set_(std::getenv(name) == nullptr) {
    if (set_) setenv(name, value, 1);
  }
  ~StartupSetting() {
    if (set_) unsetenv(name_);
  }
  StartupSetting(const StartupSetting&) = delete;
  StartupSetting& operator=(const StartupSetting&) = delete;

 private:
  const char* name_;
  bool set_;
};

// True when a D-Bus session bus can be found without starting one: named
// in the environment or at its usual place below XDG_RUNTIME_DIR.
bool has_session_bus() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime && access((std::string(runtime) + "/bus").c_str(), F_OK) == 0;
}

bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// SDL's drivers for the display servers the environment names, in SDL's
// own order. Left to itself, SDL goes on to drivers that show nothing (an
// off-screen one) when no named server answers, and the program would run
// unseen instead of saying that there is no display.
std::string named_video_drivers() {
  std::string drivers = named("DISPLAY") ? "x11" : "";
  if (named("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

// Starts SDL's video driver. The machine reads scan codes, never composed
// text, so SDL's input-method bridge (IBus or Fcitx over D-Bus) and Xlib's
// compose table (read and parsed for the locale's input method) are left
// out unless the user names them; that is a good part of the window's
// start-up. Without a session bus, libdbus would start a bus of its own
// for this one process (dbus-launch), which nothing listens on.
bool start_video_driver() {
  const std::string drivers = named_video_drivers();
  StartupSetting only_named_servers("SDL_VIDEODRIVER", drivers.c_str());
  StartupSetting no_input_method("SDL_IM_MODULE", "none");
  StartupSetting no_compose_table("XCOMPOSEFILE", "/dev/null");
  std::optional<StartupSetting> no_bus_launch;
  if (!has_session_bus()) no_bus_launch.emplace("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  return sdl().InitSubSystem(SDL_INIT_VIDEO) == 0;
}

std::string program_name() {
  const char* name = program_invocation_short_name;
  return (name && *name) ? name : "virtual PC";
}

// The window's size before the first frame: that of the 400-line modes.
constexpr int OpeningFrameHeight = 400;

class WindowDisplay final : public Display {
 public:
  ~WindowDisplay() override {
    if (!video_started_) return;
    if (canvas_) sdl().FreeSurface(canvas_);
    if (window_) sdl().DestroyWindow(window_);
    if (video_started_) sdl().QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Open() override {
    if (window_ || failed_) return;
    if (host::LoadSdl() == nullptr) {
      std::fprintf(stderr, "vpc: window display: SDL2 (libSDL2-2.0.so.0) cannot be loaded\n");
      failed_ = true;
      close_requested_ = true;
      return;
    }
    if (!start_video_driver()) {
      fail("cannot start the video driver");
      return;
    }
    video_started_ = true;
    // X11 can take the window's pixels straight (shared memory); SDL's
    // default there goes through an OpenGL texture, which costs a software
    // GL the whole window every time.
    const char* driver = sdl().GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) {
      sdl().SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    const PixelRect size = window_size_for(OpeningFrameHeight);
    window_ = sdl().CreateWindow(program_name().c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, size.w, size.h, SDL_WINDOW_RESIZABLE);
    if (!window_) {
      fail("cannot open the window");
      return;
    }
    sdl().SetWindowMinimumSize(window_, 320, 240);
    connection_.Watch(window_);
    // Not painted yet: the program's first picture follows at its first
    // wait (pc/runtime/time_keeper.cpp), and a black window before it would
    // cost a whole window's transfer.
  }

  void Present(const Frame& frame, const FrameLines& drawn) override {
    if (!window_ || frame.width <= 0 || frame.height <= 0) return;
    // The window opened sized for 400 lines: a first frame of that height
    // needs no resize (each one waits for the server's answers).
    const int sized_for = shown_once_ ? shown_->height : OpeningFrameHeight;
    if (frame.height != sized_for && !fullscreen_ && !user_sized_) {
      const PixelRect size = window_size_for(frame.height);
      const int display = std::max(0, sdl().GetWindowDisplayIndex(window_));
      sdl().SetWindowSize(window_, size.w, size.h);
      sdl().SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                            SDL_WINDOWPOS_CENTERED_DISPLAY(display));
      pump_due_ = true;
    }
    const bool same_size = frame.width == shown_->width && frame.height == shown_->height;
    if (!same_size || stale_) {
      copy_rows(frame, 0, frame.height);
      repaint_all();
    } else {
      const ChangedBands changed = FindChangedBands(frame, *shown_, drawn);
      if (changed.count == 0) return;  // the same picture again
      for (int i = 0; i < changed.count; ++i) copy_rows(frame, changed.band[i].y, changed.band[i].h);
      paint(changed.band, changed.count);
    }
    if (!shown_once_) mark_first_frame();
  }

  void PollEvents() override {
    if (!video_started_) return;
    if (connection_.Watched() && !pump_due() && !connection_.WaitReadable(0)) return;
    pump_events();
  }

  void WaitEvents(uint64_t timeout_us) override {
    if (connection_.Watched()) {
      wait_on_connection(timeout_us);
      return;
    }
    // SDL's wait counts whole milliseconds; the caller waits out the rest.
    if (!video_started_ || timeout_us < 1000) {
      std::this_thread::sleep_for(std::chrono::microseconds(timeout_us));
      return;
    }
    SDL_Event event;
    if (sdl().WaitEventTimeout(&event, static_cast<int>(std::min<uint64_t>(timeout_us / 1000, 1u << 30)))) {
      handle(event);
      pump_events();
    }
  }

  bool CloseRequested() const override { return close_requested_; }

 private:
  // Whether SDL's pump must run although the socket is quiet: a call of
  // ours that talked to the server (a present waits for the server's
  // answer) may have read events into the client library's queue, and
  // SDL queues window events of its own when the window changes.
  bool pump_due() const { return pump_due_ || SteadyClock::now() >= quiet_pump_at_; }

  // Takes every pending event, then repaints a window that asked for it;
  // true when there was an event.
  bool pump_events() {
    pump_due_ = false;  // what the events themselves do may set it again
    quiet_pump_at_ = SteadyClock::now() + QuietPumpInterval;
    SDL_Event event;
    bool any = false;
    while (sdl().PollEvent(&event)) {
      handle(event);
      any = true;
    }
    // Before the first frame there is nothing to show again; the first
    // frame (at the next wait or frame boundary) paints the whole window.
    if (stale_ && shown_once_) repaint_all();
    return any;
  }

  // The event wait on the watched socket: SDL's own wait pumps whenever it
  // wakes, this one only when the server sent something (or a pump is due).
  void wait_on_connection(uint64_t timeout_us) {
    if (pump_due() && pump_events()) return;
    if (connection_.WaitReadable(timeout_us) || pump_due()) pump_events();
  }

  // VPC_FIRST_FRAME_MARK=PATH: an empty file written the moment the first
  // frame has gone to the display server (its time stamp is how a
  // benchmark measures the start of a window run).
  void mark_first_frame() {
    shown_once_ = true;
    // Read here, as DISPLAY is: the display reaches no settings of pc/.
    const char* path = std::getenv("VPC_FIRST_FRAME_MARK");
    if (path && *path) std::ofstream(path, std::ios::trunc);
  }

  // Without a window the program could not be seen or answered, so it is
  // asked to end, as if the window had been closed.
  void fail(const char* what) {
    sdl().LogError(SDL_LOG_CATEGORY_VIDEO, "window display: %s: %s", what, sdl().GetError());
    failed_ = true;
    close_requested_ = true;
  }

  // The window for a frame of `frame_height` lines: the largest whole scale
  // whose 4:3 picture fits in nine tenths of the desktop.
  PixelRect window_size_for(int frame_height) const {
    SDL_DisplayMode desktop{};
    int usable_w = 1280;
    int usable_h = 960;
    const int index = window_ ? sdl().GetWindowDisplayIndex(window_) : 0;
    if (sdl().GetDesktopDisplayMode(std::max(0, index), &desktop) == 0) {
      usable_w = desktop.w * 9 / 10;
      usable_h = desktop.h * 9 / 10;
    }
    int scale = usable_h / frame_height;
    while (scale > 1 && scale * frame_height * 4 / 3 > usable_w) --scale;
    scale = std::max(1, scale);
    return {0, 0, scale * frame_height * 4 / 3, scale * frame_height};
  }

  // Rows [first, first + count) of `frame` into the shown frame (which takes
  // the frame's size).
  void copy_rows(const Frame& frame, int first, int count) {
    shown_->width = frame.width;
    shown_->height = frame.height;
    for (int y = first; y < first + count; ++y) {
      std::memcpy(&shown_->pixels[y * MaxFrameWidth], &frame.pixels[y * MaxFrameWidth],
                  sizeof(uint32_t) * static_cast<size_t>(frame.width));
    }
  }

  // Where to paint: the window surface itself when its pixels are 0x00RRGGBB
  // words, else a canvas of that layout blitted across.
  SDL_Surface* target(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (format->BytesPerPixel == 4 && format->Rmask == 0xFF0000 && format->Gmask == 0x00FF00 &&
        format->Bmask == 0x0000FF) {
      return surface;
    }
    if (!canvas_ || canvas_->w != surface->w || canvas_->h != surface->h) {
      if (canvas_) sdl().FreeSurface(canvas_);
      canvas_ = sdl().CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
    }
    return canvas_;
  }

  // Paints `areas` of the shown frame and sends them to the server in one
  // update; `whole` paints everything and also clears the borders.
  void paint(const PixelRect* areas, int count, bool whole = false) {
    SDL_Surface* surface = sdl().GetWindowSurface(window_);
    if (!surface) return;
    const PixelRect everything{0, 0, shown_->width, shown_->height};
    if (whole || surface->w != output_w_ || surface->h != output_h_) {
      output_w_ = surface->w;
      output_h_ = surface->h;
      scaler_.Configure(shown_->width, shown_->height,
                        FitPicture(output_w_, output_h_, std::max(1, shown_->height)));
      whole = true;
      areas = &everything;
      count = 1;
    }
    SDL_Surface* canvas = target(surface);
    if (!canvas) return;
    if (SDL_MUSTLOCK(canvas)) sdl().LockSurface(canvas);
    if (whole) sdl().FillRect(canvas, nullptr, 0);
    SDL_Rect rects[ChangedBands::Max];
    int sent = 0;
    for (int i = 0; i < count && i < ChangedBands::Max && shown_->height > 0; ++i) {
      const PixelRect painted =
          scaler_.Paint(*shown_, areas[i], static_cast<uint32_t*>(canvas->pixels), canvas->pitch / 4);
      if (painted.w > 0 && painted.h > 0) rects[sent++] = {painted.x, painted.y, painted.w, painted.h};
    }
    if (SDL_MUSTLOCK(canvas)) sdl().UnlockSurface(canvas);
    if (whole) {
      rects[0] = {0, 0, output_w_, output_h_};
      sent = 1;
    }
    if (canvas != surface) {
      for (int i = 0; i < sent; ++i) sdl().UpperBlit(canvas, &rects[i], surface, &rects[i]);
    }
    if (whole) {
      sdl().UpdateWindowSurface(window_);
    } else if (sent > 0) {
      sdl().UpdateWindowSurfaceRects(window_, rects, sent);
    }
    pump_due_ = true;
  }

  void repaint_all() {
    stale_ = false;
    if (window_) paint(nullptr, 0, true);
  }

  void toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    sdl().SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    stale_ = true;
    pump_due_ = true;
  }

  void press(SDL_Scancode scancode) {
    const detail::PcKey key = pc_key_of(scancode);
    if (key.make == 0 || held_[scancode]) return;
    held_[scancode] = true;
    detail::PressPcKey(key);
  }

  void release(SDL_Scancode scancode) {
    if (!held_[scancode]) return;
    held_[scancode] = false;
    detail::ReleasePcKey(pc_key_of(scancode));
  }

  // Keys held when the window loses the focus would never see their
  // release, and the machine would repeat them for ever.
  void release_all() {
    for (int i = 0; i < SDL_NUM_SCANCODES; ++i) release(static_cast<SDL_Scancode>(i));
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        close_requested_ = true;
        break;
      case SDL_KEYDOWN: {
        if (event.key.repeat) break;  // the machine makes its own repeat
        const SDL_Scancode scancode = event.key.keysym.scancode;
        if ((scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) &&
            (event.key.keysym.mod & KMOD_ALT)) {
          toggle_fullscreen();
          break;
        }
        press(scancode);
        break;
      }
      case SDL_KEYUP:
        release(event.key.keysym.scancode);
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            close_requested_ = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            release_all();
            break;
          case SDL_WINDOWEVENT_RESIZED:
            if (!fullscreen_) user_sized_ = true;
            stale_ = true;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_EXPOSED:
            stale_ = true;
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_Surface* canvas_ = nullptr;  // only for windows of another pixel layout
  std::unique_ptr<Frame> shown_ = std::make_unique<Frame>();  // the frame on screen
  SharpScaler scaler_;
  ServerConnection connection_;
  bool pump_due_ = true;  // see pump_due()
  SteadyClock::time_point quiet_pump_at_{};
  int output_w_ = 0;
  int output_h_ = 0;
  bool stale_ = false;  // the window needs painting whole (resized, exposed)
  bool video_started_ = false;
  bool failed_ = false;
  bool fullscreen_ = false;
  bool user_sized_ = false;
  bool close_requested_ = false;
  bool shown_once_ = false;
  bool held_[SDL_NUM_SCANCODES] = {};
};

}  // namespace

bool DisplayServerNamed() { return !named_video_drivers().empty(); }

bool IsWindowAvailable() {
  if (!DisplayServerNamed()) return false;
  if (host::LoadSdl() == nullptr) return false;
  // The driver stays started (SDL counts the starts): the window opens right
  // after this, and starting it again would cost a second connection to the
  // display server.
  return start_video_driver();
}

std::unique_ptr<Display> CreateWindowDisplay() { return std::make_unique<WindowDisplay>(); }

}  // namespace pc::display
