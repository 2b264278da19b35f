// The program's two ANSI output devices. They are opened once at start-up
// and live until the program ends, so their parser state and the screen
// device's saved position carry over from one picture to the next.
#pragma once

#include "ansi/buffer_ansi_device.h"
#include "ansi/screen_ansi_device.h"

ScreenAnsiDevice& GetScreenAnsiDevice();
BufferAnsiDevice& GetBufferAnsiDevice();

// Start-up work: opens both devices and switches the console's snow
// checking (which the screen device's writes follow) on exactly when the
// video mode is not monochrome (7) and no EGA or VGA answers the EGA
// information request, i.e. on a CGA.
void OpenAnsiDevices();
