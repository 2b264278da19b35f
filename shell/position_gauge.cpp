// What the position gauge shows, and the file-system type of a drive
// description (see filelist.h).
#include <cmath>

#include "shell/filelist.h"

namespace {

constexpr int FirstListRow = 18;
constexpr uint8_t UpperHalfBlock = 223;
constexpr uint8_t LowerHalfBlock = 220;

}  // namespace

GaugeState ComputeGauge(uint16_t position, uint16_t count) {
  GaugeState gauge;
  const double q = count == 0 ? 0.0 : static_cast<double>(position) / count * 100.0;
  gauge.percent = static_cast<int>(std::nearbyint(q));  // the default rounding: ties to even
  const int band = gauge.percent >= 90 ? 9 : (gauge.percent < 0 ? 0 : gauge.percent / 10);
  gauge.marker_row = FirstListRow + band / 2;
  gauge.marker_char = band % 2 == 0 ? UpperHalfBlock : LowerHalfBlock;
  gauge.top_attribute = position <= 2 ? 0x49 : 0x19;
  gauge.bottom_attribute = position > count ? 0x49 : 0x19;
  return gauge;
}

ShortString<8> FileSystemTypeName(const char type[8]) {
  size_t length = 8;
  for (size_t i = 1; i < 8; ++i) {
    if (type[i] == ' ') {
      length = i;
      break;
    }
  }
  return ShortString<8>(std::string_view(type, length));
}
