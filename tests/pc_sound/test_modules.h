// Tiny modules made for the tests: MODs through tools/modcompose's writer
// and S3Ms by hand, each with one looped square-wave instrument.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testmod {

struct TinySong {
  int channels = 4;
  int patterns = 2;
  std::vector<uint8_t> orders = {0, 1};
  int speed = 1;  // ticks a row: 64 rows at speed 1 and 125 BPM last 1.28 s
  uint8_t finetune = 0;
};

// A MOD with a C-2 note of sample 1 on channel 0 at row 0 of every pattern
// and the speed (effect F) on channel 1 at row 0 of the first.
std::vector<uint8_t> MakeMod(const TinySong& song);
// An S3M of `channels` channels, the given order list (254 = skip marker,
// 255 = end) over `patterns` patterns, a C-4 note at row 0 of each and a
// speed command (A) beside it.
std::vector<uint8_t> MakeS3m(int channels, const std::vector<uint8_t>& orders, int patterns,
                             int speed = 1);

// Writes `bytes` to a fresh file in the test's temporary folder.
std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes);

}  // namespace testmod
