// ansi_art DIR: writes the demo pack's ANSI pictures into DIR.
#include <cstdio>
#include <string>

#include "tools/ansi_art/demo_scenes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ansi_art DIRECTORY\n");
    return 2;
  }
  for (const ansi_art::DemoFile& file : ansi_art::make_demo_pack()) {
    const std::string path = std::string(argv[1]) + "/" + file.name;
    // Binary mode keeps the CR LF pairs and the 1Ah mark byte for byte; a text stream may
    // translate them.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    // A failed open skips fwrite, and a short write counts as a failure too.
    if (out == nullptr || std::fwrite(file.bytes.data(), 1, file.bytes.size(), out) != file.bytes.size()) {
      std::fprintf(stderr, "ansi_art: cannot write %s\n", path.c_str());
      if (out != nullptr) std::fclose(out);
      return 1;
    }
    std::fclose(out);
  }
  return 0;
}
