// Modules made for the music tests with tools/modcompose's writers: every
// channel plays a looped square at row 0 of each pattern, instrument 2 is
// a one-shot, speed 1 so a 64-row pattern lasts 1.28 s at 125 BPM.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsong {

std::vector<uint8_t> MakeMod(int channels, int patterns = 2, int speed = 1);
// `c2_rate` is instrument 1's; instrument 2 never loops.
std::vector<uint8_t> MakeS3m(int channels, int patterns = 2, int speed = 1, uint32_t c2_rate = 8363);

void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value);

}  // namespace testsong
