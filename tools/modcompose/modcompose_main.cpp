// modcompose OUTPUT: writes the kwazapp music module (a 6-channel MOD).
// modcompose --demo-s3m OUTPUT: writes the demo pack's S3M module.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/modcompose/s3m_song.h"
#include "tools/modcompose/song.h"

// Builds the chosen module fully in memory before opening the output, so a rejected song leaves an
// existing file untouched. Exits with 2 on wrong usage and 1 when composing or writing fails.
int main(int argc, char** argv) {
  const bool s3m = argc == 3 && std::string(argv[1]) == "--demo-s3m";
  if (argc != 2 && !s3m) {
    std::fprintf(stderr, "usage: modcompose OUTPUT | modcompose --demo-s3m OUTPUT\n");
    return 2;
  }
  const char* path = argv[argc - 1];
  std::vector<uint8_t> bytes;
  std::string error;
  const bool written = s3m ? modcompose::WriteS3m(modcompose::ComposeDemoS3m(), bytes, error)
                           : modcompose::WriteMod(modcompose::ComposeThrash(), bytes, error);
  if (!written) {
    std::fprintf(stderr, "modcompose: %s\n", error.c_str());
    return 1;
  }
  std::FILE* file = std::fopen(path, "wb");
  // The open is tested first, so fwrite never gets a null file; fclose counts too, as buffered
  // bytes may fail only there.
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
    std::fprintf(stderr, "modcompose: cannot write %s\n", path);
    return 1;
  }
  return 0;
}
