// The BIN loader on arbitrary bytes. The first two bytes are the width
// (little-endian, any value: the browser passes what a record or the user
// gives), the third the size of the pieces the source hands over; the rest
// is the file. The picture is a buffer of its own, so AddressSanitizer sees
// any write outside it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ansi/bin_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint16_t width = static_cast<uint16_t>(data[0] | data[1] << 8);
  const size_t piece = 1 + data[2] * 17;
  MemoryBytes source(data + 3, size - 3, piece);
  auto picture = std::make_unique<BinPicture>();
  LoadBinPicture(source, width, *picture);
  if (picture->rows < 0 || picture->rows > BinCountedRows) std::abort();
  if (picture->columns > BinMaxColumns) std::abort();
  // No row is counted that the file did not fill.
  if (width > 0 && static_cast<size_t>(picture->rows) * width * 2 > size - 3) std::abort();
  return 0;
}
