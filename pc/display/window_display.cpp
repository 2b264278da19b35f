// The window display: an SDL2 window that shows each finished frame at a
// 4:3 aspect, scaled by a whole factor where the window allows it, and
// turns host keys into PC keyboard make and break codes.
//
// Presentation: the frame is uploaded into a streaming texture, enlarged
// with nearest-pixel sampling by whole factors into a render target as
// large as the picture on screen needs, and that is scaled linearly to the
// 4:3 rectangle. Text stays sharp although 720 dots become 533 × k.
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pc/display/display.h"
#include "pc/keyboard/keyboard_internal.h"

namespace pc::display {
namespace {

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

std::string program_name() {
  const char* name = program_invocation_short_name;
  return (name && *name) ? name : "virtual PC";
}

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The 4:3 picture of a `frame_height`-line frame in a window of the given
// size: the largest whole multiple of the line count that fits, or, in a
// window too small for one, the largest 4:3 rectangle.
Rect picture_rect(int window_w, int window_h, int frame_height) {
  int scale = std::min(window_h / frame_height, window_w * 3 / (frame_height * 4));
  int h = scale >= 1 ? scale * frame_height : std::min(window_h, window_w * 3 / 4);
  int w = h * 4 / 3;
  return {(window_w - w) / 2, (window_h - h) / 2, w, h};
}

class WindowDisplay final : public Display {
 public:
  ~WindowDisplay() override {
    if (sharp_) SDL_DestroyTexture(sharp_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Open() override {
    if (window_ || failed_) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      fail("cannot start the video driver");
      return;
    }
    video_started_ = true;
    const Rect size = window_size_for(400);
    window_ = SDL_CreateWindow(program_name().c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, size.w, size.h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      fail("cannot open the window");
      return;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      fail("cannot create a renderer");
      return;
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 MaxFrameWidth, MaxFrameHeight);
    if (!texture_) {
      fail("cannot create the frame texture");
      return;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    clear_window();
  }

  void Present(const Frame& frame) override {
    if (!renderer_ || frame.width <= 0 || frame.height <= 0) return;
    if (frame.height != frame_height_ && !fullscreen_ && !user_sized_) {
      const Rect size = window_size_for(frame.height);
      SDL_SetWindowSize(window_, size.w, size.h);
    }
    frame_width_ = frame.width;
    frame_height_ = frame.height;
    const SDL_Rect area{0, 0, frame.width, frame.height};
    SDL_UpdateTexture(texture_, &area, frame.pixels, MaxFrameWidth * 4);
    render();
  }

  void PollEvents() override {
    if (!video_started_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
  }

  void WaitEvents(uint32_t timeout_ms) override {
    if (!video_started_) {
      SDL_Delay(timeout_ms);
      return;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<uint32_t>(timeout_ms, 1u << 30)))) {
      handle(event);
      PollEvents();
    }
  }

  bool CloseRequested() const override { return close_requested_; }

 private:
  // Without a window the program could not be seen or answered, so it is
  // asked to end, as if the window had been closed.
  void fail(const char* what) {
    SDL_LogError(SDL_LOG_CATEGORY_VIDEO, "window display: %s: %s", what, SDL_GetError());
    failed_ = true;
    close_requested_ = true;
  }

  // The window for a frame of `frame_height` lines: the largest whole scale
  // whose 4:3 picture fits in nine tenths of the desktop.
  Rect window_size_for(int frame_height) const {
    SDL_DisplayMode desktop{};
    int usable_w = 1280;
    int usable_h = 960;
    const int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDesktopDisplayMode(std::max(0, index), &desktop) == 0) {
      usable_w = desktop.w * 9 / 10;
      usable_h = desktop.h * 9 / 10;
    }
    const int scale = std::max(1, std::min(usable_h / frame_height,
                                           usable_w * 3 / (frame_height * 4)));
    return {0, 0, scale * frame_height * 4 / 3, scale * frame_height};
  }

  void clear_window() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
  }

  // The render target holding the frame enlarged by whole factors to at
  // least the picture's size in each direction.
  SDL_Texture* sharp_target(const Rect& picture) {
    const int factor_x = std::max(1, (picture.w + frame_width_ - 1) / frame_width_);
    const int factor_y = std::max(1, (picture.h + frame_height_ - 1) / frame_height_);
    const int w = factor_x * frame_width_;
    const int h = factor_y * frame_height_;
    if (sharp_ && sharp_w_ == w && sharp_h_ == h) return sharp_;
    if (sharp_) SDL_DestroyTexture(sharp_);
    sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
    sharp_w_ = w;
    sharp_h_ = h;
    if (sharp_) SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
    return sharp_;
  }

  void render() {
    if (!renderer_ || frame_height_ == 0) return;
    int output_w = 0;
    int output_h = 0;
    SDL_GetRendererOutputSize(renderer_, &output_w, &output_h);
    const Rect picture = picture_rect(output_w, output_h, frame_height_);
    const SDL_Rect source{0, 0, frame_width_, frame_height_};
    const SDL_Rect target{picture.x, picture.y, picture.w, picture.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Texture* sharp = sharp_target(picture);
    if (sharp && SDL_SetRenderTarget(renderer_, sharp) == 0) {
      SDL_RenderCopy(renderer_, texture_, &source, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderCopy(renderer_, sharp, nullptr, &target);
    } else {
      SDL_RenderCopy(renderer_, texture_, &source, &target);
    }
    SDL_RenderPresent(renderer_);
  }

  void toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
            render();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_EXPOSED:
            render();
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
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;  // the frame as scanned out
  SDL_Texture* sharp_ = nullptr;    // the frame enlarged by whole factors
  int sharp_w_ = 0;
  int sharp_h_ = 0;
  int frame_width_ = 0;
  int frame_height_ = 0;
  bool video_started_ = false;
  bool failed_ = false;
  bool fullscreen_ = false;
  bool user_sized_ = false;
  bool close_requested_ = false;
  bool held_[SDL_NUM_SCANCODES] = {};
};

}  // namespace

bool IsWindowAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!(x11 && *x11) && !(wayland && *wayland)) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

std::unique_ptr<Display> CreateWindowDisplay() { return std::make_unique<WindowDisplay>(); }

}  // namespace pc::display
