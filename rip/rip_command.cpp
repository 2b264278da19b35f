// DecodeRipCommand: the command table, letter by letter.
#include "rip/rip_command.h"

#include "rip/meganum.h"

namespace {

// A command of the table: its name, its operation, the widths of its
// numeric parameters in order (ended by 0; an Unused entry skips digits),
// and where a text, file name or vertex list starts (1-based, 0: none).
struct RipCommandFormat {
  std::string_view Name;
  RipOperation Operation;
  // The ending 0 may be missing when a row fills the array, as the decoding loop stops at its end
  // too.
  uint8_t Widths[MaxRipParameters];
  uint8_t TailPosition;
};

// Digits that a command carries but does not use; skipped, not decoded.
constexpr uint8_t Unused2 = 0x82;

// Names are matched with case, so "C" and "c" are different commands. A tail's position follows
// from name and widths: "1I" takes 2 + 2 + 2 + 2 + 1 + 2 = 11 characters, so its text starts at
// 12.
constexpr RipCommandFormat CommandFormats[] = {
    {"L", RipOperation::Line, {2, 2, 2, 2}, 0},
    {"R", RipOperation::Rectangle, {2, 2, 2, 2}, 0},
    {"B", RipOperation::Bar, {2, 2, 2, 2}, 0},
    {"C", RipOperation::Circle, {2, 2, 2}, 0},
    {"A", RipOperation::Arc, {2, 2, 2, 2, 2}, 0},
    {"I", RipOperation::PieSlice, {2, 2, 2, 2, 2}, 0},
    {"O", RipOperation::EllipticalArc, {2, 2, 2, 2, 2, 2}, 0},
    {"V", RipOperation::EllipticalArc, {2, 2, 2, 2, 2, 2}, 0},
    {"o", RipOperation::FilledEllipse, {2, 2, 2, 2}, 0},
    {"i", RipOperation::EllipticalPie, {2, 2, 2, 2, 2, 2}, 0},
    {"Z", RipOperation::Bezier, {2, 2, 2, 2, 2, 2, 2, 2, 2}, 0},
    {"P", RipOperation::Polygon, {2}, 4},
    {"p", RipOperation::FilledPolygon, {2}, 4},
    {"l", RipOperation::Polyline, {2}, 4},
    {"F", RipOperation::FloodFill, {2, 2, 2}, 0},
    {"X", RipOperation::Pixel, {2, 2}, 0},
    {"c", RipOperation::Colour, {2}, 0},
    {"=", RipOperation::LineStyle, {2, 4, 2}, 0},
    {"S", RipOperation::FillStyle, {2, 2}, 0},
    {"s", RipOperation::FillPattern, {2, 2, 2, 2, 2, 2, 2, 2, 2}, 0},
    {"W", RipOperation::WriteMode, {2}, 0},
    {"a", RipOperation::PaletteEntry, {2, 2}, 0},
    {"Q", RipOperation::Palette, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 0},
    {"Y", RipOperation::TextStyle, {2, 2, 2}, 0},
    {"@", RipOperation::Text, {2, 2}, 6},
    {"v", RipOperation::Viewport, {2, 2, 2, 2}, 0},
    {"E", RipOperation::ClearViewport, {}, 0},
    {"*", RipOperation::Reset, {}, 0},
    {"1C", RipOperation::CopyToClipboard, {2, 2, 2, 2}, 0},
    {"1P", RipOperation::PasteClipboard, {2, 2, 2}, 0},
    {"1I", RipOperation::Icon, {2, 2, 2, 1, Unused2}, 12},
    {"1G", RipOperation::CopyRegion, {2, 2, 2, 2, Unused2, 2}, 0},
};

// A leading 1 makes the name two characters long, so "1" alone is too short and finds nothing,
// like an empty or unknown command.
const RipCommandFormat* find_format(std::string_view command) {
  if (command.empty()) return nullptr;
  const std::string_view name = command[0] == '1' ? command.substr(0, 2) : command.substr(0, 1);
  if (name.size() < (command[0] == '1' ? 2u : 1u)) return nullptr;
  for (const RipCommandFormat& format : CommandFormats)  // the letter first: no string compare a miss
    if (format.Name[0] == name[0] && format.Name == name) return &format;
  return nullptr;
}

}  // namespace

// `position` counts from 1. Past the end the value is 0; a parameter cut short is decoded from the
// characters left, so "1" where "10" was meant gives 1, not 36.
int32_t RipParameter(std::string_view command, int position, int width) {
  const size_t start = static_cast<size_t>(position - 1);
  if (start >= command.size()) return 0;
  return DecodeMegaNum(command.substr(start, static_cast<size_t>(width)));
}

RipCall DecodeRipCommand(std::string_view command) {
  RipCall call;
  const RipCommandFormat* format = find_format(command);
  if (!format) return call;
  call.Operation = format->Operation;
  // A "c" with a single character after it repeats the last colour, whatever that character is. A
  // bare "c" goes on and decodes as colour 0.
  if (call.Operation == RipOperation::Colour && command.size() == 2) {
    call.Operation = RipOperation::ColourAgain;
    return call;
  }
  int position = static_cast<int>(format->Name.size()) + 1;
  for (uint8_t width : format->Widths) {
    if (width == 0) break;
    // Skipped digits move the position but take no slot in Value: the last width of "1G" is read
    // at character 13 into Value[4].
    if (width & 0x80) {
      position += width & 0x7F;
      continue;
    }
    call.Value[call.ValueCount++] = RipParameter(command, position, width);
    position += width;
  }
  // A command that ends before the tail's place leaves Tail as constructed. "@0A0BHi" has its tail
  // at 6, so Tail is "Hi".
  if (format->TailPosition > 0 && command.size() >= format->TailPosition)
    call.Tail = command.substr(format->TailPosition - 1);
  return call;
}
