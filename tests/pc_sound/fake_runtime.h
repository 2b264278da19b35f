// A stand-in for the machine runtime under the sound unit: a virtual clock
// the test moves by hand, and the time listeners and shutdown hooks the
// unit registers. The sound sources are compiled into the test with it.
#pragma once
#include <cstdint>

namespace fake {

// Moves machine time on by `us` and tells the listeners.
void AdvanceUs(uint64_t us);
void AdvanceMs(uint64_t ms);
// Real or virtual time as the sound unit sees it (virtual by default).
void SetRealTime(bool real);
// Runs the shutdown hooks (as the end of a program does).
void RunShutdownHooks();
// Forgets a failure the unit noted (pc::detail::RunFailureExitCode).
void ClearRunFailure();

}  // namespace fake
