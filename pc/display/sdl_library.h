// SDL2, loaded when the first window or host audio device is opened rather
// than at program start: SDL and the fifty-odd libraries behind it (X11,
// Wayland, PulseAudio, ALSA...) cost a headless run or a usage text more
// than the run itself. The functions are reached through this table; its
// types and constants are SDL's own headers'.
#pragma once
#include <SDL.h>

struct SDL_SysWMinfo;

namespace pc::host {

#define VPC_SDL_FUNCTIONS(X)                                                    \
  X(InitSubSystem) X(QuitSubSystem) X(GetError) X(LogError) X(SetHint)          \
  X(GetCurrentVideoDriver) X(CreateWindow) X(DestroyWindow)            \
  X(SetWindowMinimumSize) X(SetWindowSize) X(SetWindowPosition)                 \
  X(SetWindowFullscreen) X(GetWindowDisplayIndex) X(GetDesktopDisplayMode)      \
  X(GetWindowSurface) X(UpdateWindowSurface) X(UpdateWindowSurfaceRects)        \
  X(CreateRGBSurfaceWithFormat) X(FreeSurface) X(LockSurface) X(UnlockSurface)  \
  X(FillRect) X(UpperBlit) X(PollEvent) X(WaitEventTimeout)                     \
  X(OpenAudioDevice) X(CloseAudioDevice) X(PauseAudioDevice) X(QueueAudio)      \
  X(GetQueuedAudioSize) X(GetCurrentAudioDriver)

struct SdlLibrary {
#define VPC_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
  VPC_SDL_FUNCTIONS(VPC_SDL_MEMBER)
#undef VPC_SDL_MEMBER
  // Declared in SDL_syswm.h, which brings the X11 headers (and their
  // macros) along: only pc/display/server_connection.cpp includes it.
  SDL_bool (*GetWindowWMInfo)(SDL_Window* window, SDL_SysWMinfo* info) = nullptr;
};

// The loaded library (loaded on the first call), or null when SDL2 is not
// installed or lacks one of the functions.
const SdlLibrary* LoadSdl();

}  // namespace pc::host
