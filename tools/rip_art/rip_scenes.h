// The demo pack's RIPscrip scenes and their icons.
#pragma once
#include <string>
#include <vector>

namespace rip_art {

struct SceneFile {
  std::string name;   // 8.3, upper case
  std::string bytes;
};

// Every file of data/demo/rip: the scenes (.RIP) and the icons they load (.ICN).
std::vector<SceneFile> DemoScenes();

// A synthetic file of mixed commands of about `bytes` bytes (for the
// benchmarks): every kind of command, with coordinates spread over the
// screen, deterministic.
std::string MixedCommands(size_t bytes);

}  // namespace rip_art
