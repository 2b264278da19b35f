// libFuzzer target of the row compressor: any rows, in any row width and
// cut into bands of any size, make a stream that inflates to exactly the
// rows. The first byte picks the row width (1..256), the second the band
// height (1..256 rows); the rest, cut to whole rows, are the rows. Each
// band lives only while it is added, as the renderer's bands do.
#include <libdeflate.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "render/row_deflate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t row_bytes = size_t{data[0]} + 1;
  const size_t band = size_t{data[1]} + 1;
  const uint8_t* rows = data + 2;
  const size_t count = (size - 2) / row_bytes;
  RowCompressor compressor(row_bytes);
  for (size_t done = 0; done < count; done += std::min(band, count - done)) {
    // Each band in a block of its own, given back once added: a read
    // outside it, or of it later, is caught.
    const size_t rows_now = std::min(band, count - done);
    std::vector<uint8_t> copy(rows + done * row_bytes, rows + (done + rows_now) * row_bytes);
    compressor.AddRows(copy.data(), rows_now);
  }
  const std::vector<uint8_t> stream = compressor.Finish();
  std::vector<uint8_t> back(count * row_bytes + 1);
  size_t got = 0;
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  const libdeflate_result r = libdeflate_zlib_decompress(d, stream.data(), stream.size(), back.data(), back.size(), &got);
  libdeflate_free_decompressor(d);
  if (r != LIBDEFLATE_SUCCESS || got != count * row_bytes) std::abort();
  if (got > 0 && std::memcmp(back.data(), rows, got) != 0) std::abort();
  return 0;
}
