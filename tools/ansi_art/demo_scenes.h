// The pictures of the demo pack, drawn procedurally (no randomness beyond a
// fixed-seed generator, so every build writes the same bytes).
#pragma once
#include <string>
#include <vector>

namespace ansi_art {

struct DemoFile {
  std::string name;   // DOS 8.3 name
  std::string bytes;  // the whole file, SAUCE record included
};

// Every file of data/demo/ansi/.
std::vector<DemoFile> make_demo_pack();

// Real-looking art for the benchmarks: `lines` rows of the demo scenes one
// below the other (sunset, valley, sunset...), encoded as the pack's files.
std::string make_benchmark_art(int lines);

}  // namespace ansi_art
