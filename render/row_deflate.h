// A deflate compressor for pictures kept as rows of bytes: a zlib stream
// (RFC 1950/1951) of the whole picture, the way a PNG's IDAT holds it.
//
// Text-mode pictures repeat themselves row by row: a scan line is often
// the one above it, and a whole row recurs wherever the same characters
// stand in the same columns. A general compressor finds those copies by
// hashing every byte; this one looks first where copies are (the row
// above, an earlier row with the same contents, the distance it used
// last) and hashes only what is new, so a picture of many megabytes costs
// a few milliseconds. Every output decodes with any inflater.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Rows compressed band by band as they are made: only the last 32 KiB
// before a band are kept for its copies, so the whole picture never needs
// to be in memory.
class RowCompressor {
 public:
  explicit RowCompressor(size_t row_bytes);
  ~RowCompressor();
  void AddRows(const uint8_t* rows, size_t count);
  // The zlib stream of all rows added.
  std::vector<uint8_t> Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// `rows` rows of `row_bytes` bytes each, at `data`, into `out` (replaced).
void CompressPictureRows(const uint8_t* data, size_t row_bytes, size_t rows, std::vector<uint8_t>& out);
