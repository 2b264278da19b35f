// rip_art FOLDER: writes the demo pack's RIPscrip scenes and icons into
// FOLDER (data/demo/rip).
#include <cstdio>
#include <string>

#include "tools/rip_art/rip_scenes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rip_art FOLDER\n");
    return 2;
  }
  for (const rip_art::SceneFile& file : rip_art::DemoScenes()) {
    const std::string path = std::string(argv[1]) + "/" + file.name;
    // Binary mode keeps the bytes unchanged on Windows; fopen does not create FOLDER, so it must
    // exist.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    // A short write counts as failure too; the run stops there, leaving files already written in
    // place.
    if (!out || std::fwrite(file.bytes.data(), 1, file.bytes.size(), out) != file.bytes.size()) {
      std::fprintf(stderr, "rip_art: cannot write %s\n", path.c_str());
      if (out) std::fclose(out);
      return 1;
    }
    std::fclose(out);
  }
  return 0;
}
