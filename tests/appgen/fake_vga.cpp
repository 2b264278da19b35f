/*
 * Defines the pc port and text memory functions over plain arrays, so a test can set up and
 * inspect what the code under test reads and writes. Port indexes and the poll count persist
 * between calls, so a test calls Reset first to start from a known state.
 */
#include "tests/appgen/fake_vga.h"

#include <cstring>

#include "pc/ports.h"
#include "pc/video_memory.h"

namespace fakevga {

uint8_t text[0x10000];
uint8_t dac[256][3];
int retraces = 0;

namespace {
uint8_t write_index = 0, read_index = 0;
int write_component = 0, read_component = 0;
unsigned status_reads = 0;
bool retrace_seen = false;
}  // namespace

void Reset() {
  std::memset(text, 0, sizeof text);
  std::memset(dac, 0, sizeof dac);
  retraces = 0;
  write_index = read_index = 0;
  write_component = read_component = 0;
  status_reads = 0;
  retrace_seen = false;
}

}  // namespace fakevga

namespace pc {

using namespace fakevga;

uint8_t InPort(uint16_t port) {
  if (port == 0x3C9) {
    uint8_t value = dac[read_index][read_component];
    // After blue the index moves to the next entry, so one index write serves a read of the whole
    // palette.
    if (++read_component == 3) {
      read_component = 0;
      ++read_index;
    }
    return value;
  }
  if (port == 0x3DA) {
    // Three reads in display, two in retrace, over and over.
    bool in_retrace = status_reads++ % 5 >= 3;
    // Counts only the change into retrace: polls 4 and 5 are one retrace, poll 9 starts the
    // second.
    if (in_retrace && !retrace_seen) ++retraces;
    retrace_seen = in_retrace;
    return in_retrace ? 0x08 : 0x00;
  }
  return 0xFF;
}

void OutPort(uint16_t port, uint8_t value) {
  if (port == 0x3C7) {
    read_index = value;
    read_component = 0;
  } else if (port == 0x3C8) {
    write_index = value;
    write_component = 0;
  } else if (port == 0x3C9) {
    dac[write_index][write_component] = value & 0x3F;
    if (++write_component == 3) {
      write_component = 0;
      ++write_index;
    }
  }
}

void PokeText(uint32_t offset, uint8_t value) { text[offset & 0xFFFF] = value; }

// The machine's next-retrace waits poll 3DAh; here they poll the fake.
void WaitNextRetraceStart() {
  while (!(InPort(0x3DA) & 0x08)) {
  }
}

void WaitNextRetraceEnd() {
  while (InPort(0x3DA) & 0x08) {
  }
}

}  // namespace pc
