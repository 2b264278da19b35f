// Texts of the player screen (see player_texts.h).
#include "music/player_texts.h"

namespace {

// Formats notes, numbers and effect names for the player screen; each function works from its
// arguments and the two constant tables alone.
constexpr const char* SemitoneNames[12] = {"C-", "C#", "D-", "D#", "E-", "F-",
                                           "F#", "G-", "G#", "A-", "A#", "B-"};

// Indexed by the command number, so A is 1; the empty entries at 0 and at N keep the letters after
// them in place.
constexpr const char* EffectTexts[27] = {
    "",
    "A: Set speed",
    "B: Jump to order",
    "C: pattern break to",
    "D: Volume change",
    "E: Slide pitch down",
    "F: Slide pitch up",
    "G: Portamento to note",
    "H: Vibrato",
    "I: Tremor",
    "J: Arpeggio",
    "K: Vibrato",
    "L: Portameto",
    "M: err?",
    "",
    "O: Set sample offset",
    "P: err?",
    "Q: Retrigg note",
    "R: Tremolo",
    "S: Special Command",
    "T: set tempo",
    "U: fine vibrato",
    "V: set global volume",
    "W: err?",
    "X: Panning Channel",
    "Y: err?",
    "Z: err?",
};

}  // namespace

std::string NoteText(uint8_t note) {
  if (note == 0xFE) return "^^.";
  if (note == 0xFF) return "...";
  // The low nibble is the semitone and the high nibble the octave: 46h gives "F#4".
  const int semitone = note & 0x0F;
  const std::string name = semitone < 12 ? SemitoneNames[semitone] : "??";
  return name + std::to_string(note >> 4);
}

std::string FivePlaceNumber(uint32_t value) {
  std::string digits = std::to_string(value);
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  return digits;
}

std::string RightAlignedNumber(uint32_t value, int places) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < places) digits.insert(0, places - digits.size(), ' ');
  return digits;
}

// Commands of 27 and above get the empty text instead of reading past the table.
const char* EffectText(uint8_t command) { return command < 27 ? EffectTexts[command] : ""; }
