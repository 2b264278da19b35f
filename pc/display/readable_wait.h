// Waiting, to the microsecond, for a descriptor to have data to read.
#pragma once
#include <cstdint>

namespace pc::display {

// Waits up to `timeout_us` (0: only looks) for `fd` to be readable. True
// when it is, or when it failed (the reader finds out why); a signal ends
// the wait early with false.
bool WaitReadable(int fd, uint64_t timeout_us);

}  // namespace pc::display
