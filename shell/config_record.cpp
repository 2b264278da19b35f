// The configuration record's byte layout (see config.h).
#include <cstring>
#include <string_view>

#include "common/little_endian.h"
#include "shell/config.h"

// Converts the settings between their in-memory form and fixed byte positions, and holds the
// program's two shared settings variables. Encoding and decoding use the same offset constants, so
// a field that moves has to move for both. Decoding copies the raw values first and then runs the
// range checks over the finished record, while encoding writes values unchecked.
ConfigData ConfigRecord;
ShortString<255> StartDirectory;

namespace {

constexpr size_t MaskFieldSize = 13;
constexpr size_t DelayOffset = 260;
constexpr size_t DisplayModeOffset = 261;
constexpr size_t ScrollbackOffOffset = 263;
constexpr size_t ColourModeOffset = 264;
constexpr size_t ReadModeOffset = 265;
constexpr size_t PaletteOffset = 266;
constexpr size_t VolumeOffset = 267;
constexpr size_t PlayerViewOffset = 268;
constexpr size_t LoopingOffset = 269;
constexpr size_t ViewerPathOffset = 270;
constexpr size_t ViewerParamsOffset = 526;
// Together these two checks tie the table to the record: 526 + 256 = 782 at the end, and 20 masks
// of 13 bytes reach exactly to offset 260.
static_assert(ViewerParamsOffset + 256 == ConfigRecordSize);
static_assert(FileMaskCount * MaskFieldSize == DelayOffset);

template <size_t N>
void put_string(uint8_t* field, const ShortString<N>& text) {
  field[0] = text.length;
  // All N characters are copied whatever the length says, so a field takes N + 1 bytes: 13 for a
  // mask, 256 for a viewer string.
  std::memcpy(field + 1, text.chars, N);
}

template <size_t N>
void get_string(const uint8_t* field, ShortString<N>& text) {
  // A stored length of 200 in a mask field becomes 12, which keeps later reads of the text inside
  // its array.
  text.length = field[0] <= N ? field[0] : static_cast<uint8_t>(N);
  std::memcpy(text.chars, field + 1, N);
}

// A DOS file mask: a name of 1-8 characters and, after one dot, an
// extension of at most 3, each a character DOS allows in names or a
// wildcard.
bool is_valid_mask(std::string_view mask) {
  // Without a dot the whole mask is the name and the extension is empty. With two dots, as in
  // "A.B.C", the second lands in the extension and is refused there as a character.
  const size_t dot = mask.find('.');
  const std::string_view name = mask.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? "" : mask.substr(dot + 1);
  if (name.empty() || name.size() > 8 || extension.size() > 3) return false;
  static constexpr std::string_view Refused = "\"+,./:;<=>[\\]|";
  for (std::string_view part : {name, extension}) {
    for (char ch : part) {
      // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and
      // fail the test against 0x21.
      const auto c = static_cast<uint8_t>(ch);
      if (c < 0x21 || c == 0x7F || c == 0xFF || Refused.find(ch) != std::string_view::npos)
        return false;
    }
  }
  return true;
}

bool is_display_mode(int16_t mode) {
  // Zero and the two old modes pass unchanged; they are not converted to 25 or 480 here, so code
  // that reads DisplayMode has to accept them.
  for (int16_t known : {int16_t{0}, DisplayText25, DisplayText50, DisplayVga350, DisplayVga480,
                        DisplayOldVga400, DisplayOldVga640})
    if (mode == known) return true;
  return false;
}

// A damaged file (or one from a program that does not know our ranges)
// must not give a wrong screen: a field outside its range takes its
// default, the others stay as they are.
void replace_damaged_fields(ConfigData& config) {
  // A volume of 65 becomes 20, while 64 is kept. Masks after the first and the viewer strings are
  // not checked here; only their lengths were limited, in get_string.
  const ConfigData defaults = DefaultConfig();
  if (!is_valid_mask(config.FileMasks[0].view())) config.FileMasks[0] = defaults.FileMasks[0];
  if (config.Delay > 9) config.Delay = defaults.Delay;
  if (!is_display_mode(config.DisplayMode)) config.DisplayMode = defaults.DisplayMode;
  if (config.ScrollbackOff > 1) config.ScrollbackOff = defaults.ScrollbackOff;
  if (config.ColourMode > ColourAscii) config.ColourMode = defaults.ColourMode;
  if (config.ReadMode > 1) config.ReadMode = defaults.ReadMode;
  if (config.Palette > 6) config.Palette = defaults.Palette;
  if (config.Volume > 64) config.Volume = defaults.Volume;
  if (config.PlayerView < 1 || config.PlayerView > 5) config.PlayerView = defaults.PlayerView;
  if (config.Looping > 1) config.Looping = defaults.Looping;
}

}  // namespace

ConfigData DefaultConfig() {
  ConfigData config;
  // The numeric defaults come from the member initialisers of ConfigData, so a new default belongs
  // there.
  config.FileMasks[0] = "*.*";
  return config;
}

void EncodeConfig(const ConfigData& config, uint8_t bytes[ConfigRecordSize]) {
  std::memset(bytes, 0, ConfigRecordSize);
  for (size_t i = 0; i < FileMaskCount; ++i) put_string(bytes + i * MaskFieldSize, config.FileMasks[i]);
  bytes[DelayOffset] = config.Delay;
  // The cast to unsigned keeps the bit pattern, and DecodeConfig casts it back. Mode 350 is 0x015E
  // and is stored as 5E 01.
  const auto mode = static_cast<uint16_t>(config.DisplayMode);
  WriteLe16(bytes + DisplayModeOffset, mode);
  bytes[ScrollbackOffOffset] = config.ScrollbackOff;
  bytes[ColourModeOffset] = config.ColourMode;
  bytes[ReadModeOffset] = config.ReadMode;
  bytes[PaletteOffset] = config.Palette;
  bytes[VolumeOffset] = config.Volume;
  bytes[PlayerViewOffset] = config.PlayerView;
  bytes[LoopingOffset] = config.Looping;
  put_string(bytes + ViewerPathOffset, config.ViewerPath);
  put_string(bytes + ViewerParamsOffset, config.ViewerParams);
}

ConfigData DecodeConfig(const uint8_t bytes[ConfigRecordSize]) {
  ConfigData config;
  for (size_t i = 0; i < FileMaskCount; ++i) get_string(bytes + i * MaskFieldSize, config.FileMasks[i]);
  config.Delay = bytes[DelayOffset];
  config.DisplayMode = static_cast<int16_t>(ReadLe16(bytes + DisplayModeOffset));
  config.ScrollbackOff = bytes[ScrollbackOffOffset];
  config.ColourMode = bytes[ColourModeOffset];
  config.ReadMode = bytes[ReadModeOffset];
  config.Palette = bytes[PaletteOffset];
  config.Volume = bytes[VolumeOffset];
  config.PlayerView = bytes[PlayerViewOffset];
  config.Looping = bytes[LoopingOffset];
  get_string(bytes + ViewerPathOffset, config.ViewerPath);
  get_string(bytes + ViewerParamsOffset, config.ViewerParams);
  // This has to come after every field is read, because it judges the record as a whole and
  // overwrites what is out of range.
  replace_damaged_fields(config);
  return config;
}
