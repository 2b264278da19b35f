// The texts of the player screen: note names, effect names and the fixed
// places numbers are written in.
#pragma once
#include <cstdint>
#include <string>

// Three characters: "C-4", "F#2"; "^^." for a note cut (FEh), "..." for no
// note (FFh); a semitone nibble of 12..15 names no note: "??" + octave.
std::string NoteText(uint8_t note);
// Leading zeros to at least five digits: 42 -> "00042", 123456 -> "123456".
std::string FivePlaceNumber(uint32_t value);
// Right-aligned in `places` characters (longer numbers are not cut).
std::string RightAlignedNumber(uint32_t value, int places);
// The name of an effect command by its number (S3M A = 1; MOD modules
// report their own numbers into the same table); "" when it has none.
const char* EffectText(uint8_t command);
