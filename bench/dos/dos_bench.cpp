// Directory scans through the DOS unit:
// - the browser's scan: a directory of 230 files searched, each file opened
//   for its last 128 bytes (goal: at most 2 ms a scan);
// - a 10 000-entry directory of long names, listed from cold (aliases made
//   anew) and from the cache.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "pc/dos.h"
#include "pc/dos/dos_state.h"

namespace fs = std::filesystem;

namespace {

// A drive C: with two folders: SCAN (230 art files with a 128-byte tail)
// and BIG (10 000 long names). Made once, removed at exit.
struct BenchTree {
  std::string root;
  BenchTree() {
    char pattern[] = "/tmp/pc_dos_bench_XXXXXX";
    root = mkdtemp(pattern);
    fs::create_directories(root + "/SCAN");
    fs::create_directories(root + "/BIG");
    std::string body(4000, 'a');
    body += '\x1A';
    body += "SAUCE00" + std::string(121, ' ');
    for (int i = 0; i < 230; ++i) {
      std::ofstream(root + "/SCAN/art " + std::to_string(i) + ".ans", std::ios::binary) << body;
    }
    for (int i = 0; i < 10000; ++i) {
      std::ofstream(root + "/BIG/a long picture name " + std::to_string(i) + ".jpeg");
    }
    setenv("VPC_DRIVES", ("C=" + root).c_str(), 1);
    pc::detail::reset_dos_state();
  }
  ~BenchTree() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

BenchTree& tree() {
  static BenchTree t;
  return t;
}

int scan_folder(const char* mask, bool read_tails) {
  int count = 0;
  pc::DosSearchRecord record;
  for (uint16_t e = pc::DosFindFirst(mask, pc::DosAttributeArchive, record); e == pc::DosOk;
       e = pc::DosFindNext(record)) {
    if (record.attribute != pc::DosAttributeArchive) continue;
    ++count;
    if (!read_tails) continue;
    uint16_t handle = 0, got = 0;
    if (pc::DosOpenFile(record.name, pc::DosAccess::Read, handle) != pc::DosOk) continue;
    uint32_t position = 0;
    char tail[128];
    if (pc::DosSeekFile(handle, -128, pc::DosSeekOrigin::End, position) == pc::DosOk) {
      pc::DosReadFile(handle, tail, sizeof tail, got);
    }
    pc::DosCloseFile(handle);
    benchmark::DoNotOptimize(tail[0]);
  }
  return count;
}

void BM_Scan230FilesWithTails(benchmark::State& state) {
  tree();
  pc::DosChangeDirectory("C:\\SCAN");
  for (auto _ : state) {
    int count = scan_folder("*.*", true);
    if (count != 230) state.SkipWithError("wrong count");
  }
}
BENCHMARK(BM_Scan230FilesWithTails)->Unit(benchmark::kMillisecond);

void BM_List10000Cold(benchmark::State& state) {
  tree();
  pc::DosChangeDirectory("C:\\BIG");
  for (auto _ : state) {
    pc::detail::dos_state().cache.clear();
    int count = scan_folder("*.*", false);
    if (count != 10000) state.SkipWithError("wrong count");
  }
}
BENCHMARK(BM_List10000Cold)->Unit(benchmark::kMillisecond);

void BM_List10000Cached(benchmark::State& state) {
  tree();
  pc::DosChangeDirectory("C:\\BIG");
  scan_folder("*.*", false);
  for (auto _ : state) {
    int count = scan_folder("*.*", false);
    if (count != 10000) state.SkipWithError("wrong count");
  }
}
BENCHMARK(BM_List10000Cached)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
