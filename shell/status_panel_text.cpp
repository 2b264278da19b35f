// The status line's text (see status_panel.h).
#include <string>

#include "shell/status_panel.h"
#include "textui/message_box.h"

// Builds the line from left to right out of fields padded to a fixed width, so a changed setting
// does not shift what follows. An unknown ColourMode or DisplayMode adds no text and moves the
// rest left, while an unknown Palette reads "Normal".
std::string StatusPanelText(const ConfigData& config) {
  const std::string dot = "\xF9";
  std::string line;
  line += config.ScrollbackOff == 0 ? "Scrollback: ON  " + dot + " " : "Scrollback: OFF " + dot + " ";
  switch (config.ColourMode) {
    case 0:
      line += "Normal   " + dot + " ";
      break;
    case 1:
      line += "iCEColor " + dot + " ";
      break;
    case 2:
      line += "Ascii    " + dot + " ";
      break;
    default:
      break;
  }
  switch (config.DisplayMode) {
    case 0:
    // ViewTaggedFiles likewise turns 0 into DisplayText25 before viewing.
    case 25:
      line += "80x25       ";
      break;
    case 50:
      line += "80x50       ";
      break;
    case 350:
      line += "640x350 VGA ";
      break;
    case 400:
      line += "640x400 VGA ";
      break;
    case 480:
      line += "640x480 VGA ";
      break;
    default:
      break;
  }
  line += " " + dot + " ";
  line += config.ReadMode == 1 ? "Read" : "View";
  line += " " + dot + " ";
  switch (config.Palette) {
    case 1:
      line += "Purple ";
      break;
    case 2:
      line += "Red    ";
      break;
    case 3:
      line += "Blue   ";
      break;
    case 4:
      line += "Green  ";
      break;
    case 5:
      line += "Yellow ";
      break;
    case 6:
      line += "Magenta";
      break;
    default:
      line += "Normal ";
      break;
  }
  // Unpadded, as it comes last: with known modes 67 characters precede the number, which
  // DrawStatusPanel therefore starts in column 70.
  line += " " + dot + " Delay:" + IntToText(config.Delay);
  return line;
}
