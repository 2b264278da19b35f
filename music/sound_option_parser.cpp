// Parsing the sound options (see sound_options.h).
#include "music/sound_kit.h"
#include "music/sound_options.h"

// Turns option text into fields of a SoundSettings record. ParseSoundOptionList cuts a line at
// blanks and hands each piece to ParseSoundOption, which picks the field by its letter and reads
// numbers through read_number. Both write straight into the caller's record, so options ahead of a
// bad one stay applied, and a later number or device replaces an earlier one.
SoundSettings SoundOptions;

namespace {

// The digits of `base` up to the first other character (0 when there are
// none), held at `limit` once the value passes it.
int32_t read_number(std::string_view text, int base, int32_t limit) {
  // The limit is tested after the multiplication, so the value needs 64 bits: 0x7FFFFFFF * 10 + 9
  // does not fit in 32.
  int64_t value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      break;
    // A hex letter ends a decimal number: base 10 reads 5a as 5, while base 16 takes 220 through 2
    // and 34 to 544.
    if (digit >= base) break;
    value = value * base + digit;
    if (value > limit) return limit;
  }
  return static_cast<int32_t>(value);
}

}  // namespace

int ParseSoundOption(std::string_view option, SoundSettings& settings) {
  if (option.empty() || (option[0] != '-' && option[0] != '/')) return KitErrorInvalidOption;
  const char letter = option.size() > 1 ? option[1] : '\0';
  const std::string_view value = option.size() > 2 ? option.substr(2) : std::string_view();
  switch (letter) {
    case 's':
      if (value.empty() || value[0] < '1' || value[0] > '5') return KitErrorIllegalDevice;
      settings.device = static_cast<SoundDevice>(value[0] - '0');
      return KitOk;
    case 'p':
      settings.port = read_number(value, 16, 0xFFFF);
      return KitOk;
    case 'd':
      settings.dma = read_number(value, 10, 0x7FFFFFFF);
      return KitOk;
    case 'i':
      settings.irq = read_number(value, 10, 0x7FFFFFFF);
      return KitOk;
    case 'm':
      settings.mixing_rate_hz = static_cast<uint32_t>(read_number(value, 10, 0x7FFFFFFF));
      return KitOk;
    case 'o':
      // Bits are added to those already set: 1s gives 0x02 | 0x08 = 0x0A, and bits from an earlier
      // option remain.
      for (char c : value) {
        switch (c) {
          case '8':
            settings.output_mode |= OutputMode8Bit;
            break;
          case '1':
            settings.output_mode |= OutputMode16Bit;
            break;
          case 'm':
            settings.output_mode |= OutputModeMono;
            break;
          case 's':
            settings.output_mode |= OutputModeStereo;
            break;
          default:
            return KitErrorInvalidOutputMode;
        }
      }
      return KitOk;
    case 'e':
      settings.use_ems = false;
      return KitOk;
    case 't':
      settings.bpm_tempos = false;
      return KitOk;
    case 'u':
      settings.surround = true;
      return KitOk;
    case 'v':
      return KitOk;
    default:
      return KitErrorUnknownOption;
  }
}

int ParseSoundOptionList(std::string_view options, SoundSettings& settings) {
  size_t start = 0;
  while (start < options.size()) {
    while (start < options.size() && (options[start] == ' ' || options[start] == '\t')) ++start;
    size_t end = start;
    while (end < options.size() && options[end] != ' ' && options[end] != '\t') ++end;
    // Trailing blanks leave end equal to start; the empty piece is skipped because
    // ParseSoundOption would reject it as invalid.
    if (end > start) {
      const int error = ParseSoundOption(options.substr(start, end - start), settings);
      if (error != KitOk) return error;
    }
    start = end;
  }
  return KitOk;
}
