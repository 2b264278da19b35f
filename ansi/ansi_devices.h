// The program's two ANSI output devices. They live from their first use to
// the end of the program, so their parser state and the screen device's
// saved position carry over from one picture to the next. (The snow check
// of the screen device is the console's, switched on at its start exactly
// when a colour adapter answers the EGA information request as a CGA does.)
#pragma once

#include "ansi/buffer_ansi_device.h"
#include "ansi/screen_ansi_device.h"

ScreenAnsiDevice& GetScreenAnsiDevice();
BufferAnsiDevice& GetBufferAnsiDevice();
