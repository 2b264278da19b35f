// The effect commands of every pattern cell in the module's own numbering
// (MOD effects 0..F, S3M commands 1..26 for A..Z), read from the file
// itself: libxmp translates effects into numbers of its own, but a player
// screen shows what the tracker wrote.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc::sound {

// Whether the file carries the S3M signature ("SCRM" at 2Ch).
bool is_s3m_file(const uint8_t* data, size_t size);

struct RowCommand {
  bool present = false;
  uint8_t command = 0;
  uint8_t value = 0;
};

class RowCommandTable {
 public:
  // Reads the patterns of a MOD or S3M file; other formats (or a damaged
  // file) leave the table empty, so every lookup says "no command".
  void Build(const uint8_t* data, size_t size);
  void Clear();
  RowCommand At(int pattern, int row, int channel) const;

 private:
  bool build_mod(const uint8_t* data, size_t size);
  bool build_s3m(const uint8_t* data, size_t size);
  int patterns_ = 0;
  int channels_ = 0;
  std::vector<RowCommand> cells_;  // [pattern][row][channel]
};

}  // namespace pc::sound
