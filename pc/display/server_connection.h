// The window's connection to its display server, watched directly.
//
// SDL's event pump asks the server for news with a round of socket reads
// (a dozen failed reads each time), and its event wait pumps on every
// wake-up. A program that waits a frame at a time, or looks at the host's
// events every few milliseconds while it works, would pay that hundreds of
// times a second for no event at all. A poll of the connection's socket
// says for one system call whether anything came.
#pragma once
#include <cstdint>

struct SDL_Window;

namespace pc::display {

class ServerConnection {
 public:
  // Finds the socket of `window`'s connection; with a video driver whose
  // socket is not known here (not X11) nothing is watched.
  void Watch(SDL_Window* window);
  bool Watched() const { return socket_ >= 0; }
  // Waits up to `timeout_us` (0: only looks) for data from the server;
  // true when some is there to read (or the connection failed).
  bool WaitReadable(uint64_t timeout_us) const;

 private:
  int socket_ = -1;
};

}  // namespace pc::display
