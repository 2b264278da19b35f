// A stand-in for the VGA under the packed-screen unit: text memory, the
// DAC with its read and write indexes, and an input status register whose
// retrace bit comes and goes as it is polled, counting retrace starts.
#pragma once
#include <cstdint>

namespace fakevga {

extern uint8_t text[0x10000];
extern uint8_t dac[256][3];
// Vertical retraces begun so far (a read that sees the bit newly set).
extern int retraces;

void Reset();

}  // namespace fakevga
