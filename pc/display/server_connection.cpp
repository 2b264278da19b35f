/*
 * Keeps the socket of the window's X11 connection, if there is one, so that a wait can poll it
 * directly.
 */
#include "pc/display/server_connection.h"

#include <SDL_syswm.h>

#include "pc/display/readable_wait.h"
#include "pc/display/sdl_library.h"

namespace pc::display {

void ServerConnection::Watch(SDL_Window* window) {
  socket_ = -1;
  const host::SdlLibrary* sdl = host::LoadSdl();
  if (sdl == nullptr || window == nullptr) return;
  SDL_SysWMinfo info;
  // SDL checks this version to know the struct's layout, so it is set before the call.
  SDL_VERSION(&info.version);
  if (sdl->GetWindowWMInfo(window, &info) != SDL_TRUE) return;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
    socket_ = ConnectionNumber(info.info.x11.display);
  }
#endif
}

// Without a socket the answer is true at once, with no sleep.
bool ServerConnection::WaitReadable(uint64_t timeout_us) const {
  // An error or a hang-up is for SDL's pump to find and report.
  return socket_ < 0 || display::WaitReadable(socket_, timeout_us);
}

}  // namespace pc::display
