// Drawing the status line (see status_panel.h).
#include "shell/status_panel.h"

#include "pc/console.h"

void DrawStatusPanel() {
  pc::SetTextColour(15);
  pc::SetTextBackground(1);
  pc::GotoXY(3, 25);
  pc::ConsoleWrite(StatusPanelText(ConfigRecord));
  pc::SetTextColour(15);
  pc::SetTextBackground(0);
}
