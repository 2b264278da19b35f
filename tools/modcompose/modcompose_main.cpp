// modcompose OUTPUT: writes the kwazapp music module (a 6-channel MOD).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/modcompose/song.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: modcompose OUTPUT\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  if (!modcompose::WriteMod(modcompose::ComposeThrash(), bytes, error)) {
    std::fprintf(stderr, "modcompose: %s\n", error.c_str());
    return 1;
  }
  std::FILE* file = std::fopen(argv[1], "wb");
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    std::fprintf(stderr, "modcompose: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
