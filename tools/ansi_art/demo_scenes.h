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

// `lines` lines with the statistics of art drawn by hand in an ANSI
// editor rather than encoded from a canvas: an escape sequence every 10
// bytes or so (short colour changes such as "1;33m" or "40m", cursor-forward
// moves over black), runs of one to seven CP437 blocks and shades between
// them, lines of 40 to 80 columns ending in CR LF.
std::string make_real_art_statistics(int lines);

}  // namespace ansi_art
