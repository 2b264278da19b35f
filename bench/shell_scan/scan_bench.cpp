// How long one directory scan takes: 300 files with SAUCE records, of which
// the list takes 230, each opened once for its last 128 bytes. Once with the
// folder as the DOS unit keeps it between scans (the browser scanning again
// after a rename, a deletion or a return to the folder), once with nothing
// kept (the first visit of a folder).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "pc/dos.h"
#include "pc/dos/dos_state.h"
#include "sauce/sauce.h"
#include "shell/config.h"
#include "shell/filelist.h"

namespace {

std::string make_folder() {
  // An 8.3 name below the host's temporary folder, seen as C:\TMP\...
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("B" + std::to_string(std::random_device{}() % 10000000));
  std::filesystem::create_directories(dir);
  std::string record(128, ' ');
  record.replace(0, 7, "SAUCE00");
  for (int i = 0; i < 300; ++i) {
    std::ofstream file(dir / ("ART" + std::to_string(10000 + i) + ".ANS"), std::ios::binary);
    file << std::string(4000, 'x') << '\x1a' << record;
  }
  return dir.string();
}

// Scans the folder again and again; `first_visit` drops what the DOS unit
// keeps of its folders before each scan.
void scan_repeatedly(benchmark::State& state, bool first_visit) {
  const std::string dir = make_folder();
  std::string dos = "C:" + dir;
  for (char& c : dos)
    if (c == '/') c = '\\';
  pc::DosChangeDirectory(dos);
  ConfigRecord = DefaultConfig();
  for (auto _ : state) {
    if (first_visit) pc::detail::dos_state().cache.clear();
    ScanDirectory();
    benchmark::DoNotOptimize(EntryCount);
  }
  state.counters["entries"] = EntryCount;
  FreeFileList();
  std::filesystem::remove_all(dir);
}

void BM_ScanDirectory(benchmark::State& state) { scan_repeatedly(state, false); }
BENCHMARK(BM_ScanDirectory)->Unit(benchmark::kMillisecond);

void BM_ScanDirectoryFirstVisit(benchmark::State& state) { scan_repeatedly(state, true); }
BENCHMARK(BM_ScanDirectoryFirstVisit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
