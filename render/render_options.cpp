/*
 * Turns the command line into a RenderOptions and holds the help text. Arguments are read once
 * from left to right, options and file names in any mix, and each value goes straight into the
 * caller's struct. A repeated option's last value therefore wins, and what was stored before a bad
 * argument stays there when parsing fails. Options not given leave their fields alone.
 */
#include "render/render_options.h"

#include <cstdlib>
#include <cstring>

// The ranges and exit codes are spelled out here by hand: keep them in step with
// ParseRenderOptions and RenderExitCode.
const char* const RenderUsageText =
    "Usage: ormu-render [OPTION]... FILE...\n"
    "Draw text-mode art files as PNG pictures, exactly as ormu shows them.\n"
    "\n"
    "Formats: ANSI, ASCII, ANSiMation (its last frame), BIN, XBin, Artworx ADF,\n"
    "PCBoard, Avatar and TundraDraw; the SAUCE record says which, then the\n"
    "file name's extension.\n"
    "\n"
    "  -o, --output OUT     the PNG for a single FILE, or the folder for the\n"
    "                       pictures of several (default: FILE.png next to FILE)\n"
    "      --ice            bright backgrounds instead of blinking (iCE colours)\n"
    "      --blink          blinking colours, shown in their visible phase\n"
    "      --columns N      the picture's width in characters (1 to 320)\n"
    "      --font 8x16|8x8  the 80x25 or the 80x50 look\n"
    "      --dots 8|9       character cells 8 or 9 pixels wide\n"
    "      --thumbnail W    scale the picture down to W pixels wide\n"
    "  -h, --help           show this help and exit\n"
    "\n"
    "Unless told otherwise the SAUCE record's flags are honoured: iCE colours,\n"
    "letter spacing (8 or 9 pixels), the legacy aspect ratio (rows stretched\n"
    "as a DOS monitor showed them) and the font name (IBM VGA, IBM VGA50).\n"
    "\n"
    "Exit status: 0 every picture written; 1 a FILE could not be read;\n"
    "2 bad command line; 3 a FILE is not in a format ormu-render draws;\n"
    "4 a picture could not be written. With several failures, the first.\n";

namespace {

bool parse_number(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  // No digits at all leaves `end` at the start, and "80x" leaves it on the x; both are refused. A
  // number too big for long comes back as the largest long, which the range check refuses. `value`
  // is untouched on failure.
  if (end == text || *end != '\0' || n < low || n > high) return false;
  value = static_cast<int>(n);
  return true;
}

}  // namespace

bool ParseRenderOptions(int argc, char** argv, RenderOptions& o, std::string& error) {
  bool only_files = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Steps `i` past the value so that the loop does not read it again as an argument. The next
    // argument is taken whatever it looks like: "-o --ice" names the output "--ice".
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string("option ") + name + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    // A lone "-" and an empty argument count as file names, as does everything after "--".
    if (only_files || arg.empty() || arg[0] != '-' || arg == "-") {
      o.Inputs.push_back(arg);
    } else if (arg == "--") {
      only_files = true;
    } else if (arg == "-h" || arg == "--help") {
      // Parsing goes on after this, so a bad option later in the line still fails.
      o.Help = true;
    } else if (arg == "-o" || arg == "--output") {
      const char* v = value("--output");
      if (!v) return false;
      o.Output = v;
    } else if (arg == "--ice") {
      o.Ice = 1;
    } else if (arg == "--blink") {
      o.Ice = 0;
    } else if (arg == "--columns") {
      const char* v = value("--columns");
      if (!v) return false;
      if (!parse_number(v, 1, 320, o.Columns)) {
        error = std::string("--columns takes a number from 1 to 320, not \"") + v + "\"";
        return false;
      }
    } else if (arg == "--font") {
      const char* v = value("--font");
      if (!v) return false;
      if (std::strcmp(v, "8x16") == 0) {
        o.FontHeight = 16;
      } else if (std::strcmp(v, "8x8") == 0) {
        o.FontHeight = 8;
      } else {
        error = std::string("--font takes 8x16 or 8x8, not \"") + v + "\"";
        return false;
      }
    } else if (arg == "--dots") {
      const char* v = value("--dots");
      if (!v) return false;
      if (std::strcmp(v, "8") == 0 || std::strcmp(v, "9") == 0) {
        // The comparison has left just "8" or "9", so the first character is the whole number.
        o.Dots = v[0] - '0';
      } else {
        error = std::string("--dots takes 8 or 9, not \"") + v + "\"";
        return false;
      }
    } else if (arg == "--thumbnail") {
      const char* v = value("--thumbnail");
      if (!v) return false;
      if (!parse_number(v, 1, 65535, o.ThumbnailWidth)) {
        error = std::string("--thumbnail takes a width in pixels, not \"") + v + "\"";
        return false;
      }
    } else {
      // "--columns=80" ends up here too: a value has to be an argument of its own.
      error = "unknown option " + arg;
      return false;
    }
  }
  // Checked after the loop, since --help may come anywhere and needs no FILE.
  if (!o.Help && o.Inputs.empty()) {
    error = "no FILE given";
    return false;
  }
  return true;
}
