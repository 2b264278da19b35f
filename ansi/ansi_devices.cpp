/*
 * Keeps each device as a function-local static, built on its getter's first call, which start-up
 * makes before it sets snow checking.
 */
#include "ansi/ansi_devices.h"

#include "pc/console.h"
#include "pc/video_bios.h"

ScreenAnsiDevice& GetScreenAnsiDevice() {
  static ScreenAnsiDevice device;
  return device;
}

BufferAnsiDevice& GetBufferAnsiDevice() {
  static BufferAnsiDevice device;
  return device;
}

void OpenAnsiDevices() {
  GetScreenAnsiDevice();
  GetBufferAnsiDevice();
  constexpr uint8_t MonochromeMode = 7;
  // In mode 7 the && stops early, without the EGA request.
  const bool cga = pc::GetVideoMode() != MonochromeMode && pc::GetEgaInformation().bh == 0xFF;
  pc::SetCheckSnow(cga);
}
