// The key script of a headless run (VPC_SCRIPT), parsed into steps.
//
// One command a line; blank lines and lines whose first non-blank character
// is `#` are skipped (elsewhere `#` is ordinary text, so `type #1` and
// `key #` work). Trailing blanks of a line are dropped.
//
//   key NAME...      taps each key: press, 20 ms, release, 20 ms
//   type TEXT        taps the keys that type TEXT (US layout, Shift for
//                    capitals and shifted symbols); TEXT is the rest of the
//                    line, inner spaces included
//   press NAME       holds a key down (it repeats as the keyboard would)
//   release NAME     lets it go
//   wait MS          lets MS milliseconds of machine time pass
//   until TEXT [MS]  waits until TEXT is on the text screen; after MS
//                    (default 10000) the run ends with exit code 125. TEXT is
//                    the rest of the line; when its last word is a number it
//                    is taken as MS, so to look for text that itself ends in
//                    a number give MS as well: `until Track 12 10000`.
//   shot NAME        writes the frame to NAME.png in the capture folder
//   text NAME        writes NAME.txt and NAME.cells there
//
// NAME of shot and text is a plain file name (letters, digits, `-`, `_`,
// `.`; not starting with `.`), so a script cannot write outside the
// capture folder. Key names: pc/keyboard/key_names.h.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/keyboard/keyboard_internal.h"

namespace pc::detail {

constexpr uint64_t TapHoldMs = 20;
constexpr uint64_t TapGapMs = 20;
constexpr uint64_t DefaultUntilMs = 10000;

enum class StepKind { Press, Release, Wait, Until, Shot, Text };

struct ScriptStep {
  StepKind kind = StepKind::Wait;
  std::vector<PcKey> keys;  // Press/Release: in the order they go down/up
  uint64_t ms = 0;          // Wait, Until
  std::string text;         // Until: UTF-8 text; Shot/Text: file name
  int line = 0;             // where the step came from, for messages
};

struct KeyScript {
  std::vector<ScriptStep> steps;
};

// Parses `source`; on a bad line returns false with `error` naming the line.
bool ParseKeyScript(std::string_view source, KeyScript& script, std::string& error);

}  // namespace pc::detail
