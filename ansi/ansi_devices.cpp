#include "ansi/ansi_devices.h"

ScreenAnsiDevice& GetScreenAnsiDevice() {
  static ScreenAnsiDevice device;
  return device;
}

BufferAnsiDevice& GetBufferAnsiDevice() {
  static BufferAnsiDevice device;
  return device;
}
