#include "pc/display/readable_wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace pc::display {

bool WaitReadable(int fd, uint64_t timeout_us) {
  // ppoll: a wait given in whole milliseconds would end early and leave
  // the rest of the wait to a second sleep.
  constexpr uint64_t MaxWaitUs = 1000000000;  // ppoll's limit is far beyond
  timeout_us = std::min(timeout_us, MaxWaitUs);
  const timespec timeout{static_cast<time_t>(timeout_us / 1000000),
                         static_cast<long>(timeout_us % 1000000 * 1000)};
  pollfd watched{fd, POLLIN, 0};
  const int ready = ppoll(&watched, 1, &timeout, nullptr);
  return ready > 0 || (ready < 0 && errno != EINTR);
}

}  // namespace pc::display
