// render_bench: ormu-render against Debian's ansilove on the same files,
// whole process, CPU time (user + system of the child) per file and PNG
// size. Goal: at least 5 times faster per file at the same or a smaller
// PNG. ansilove is measured only where it reads the format; when it is not
// installed the figures of ormu-render alone are printed.
//   render_bench [RUNS]    (default 10 runs of each single file)
// RENDER_BENCH_KEEP=1 keeps the inputs and pictures for a profiler.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/ansi_art/demo_scenes.h"

namespace {

namespace fs = std::filesystem;

double children_cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs `argv` to its end with its output thrown away; true on exit code 0.
bool run(const std::vector<std::string>& argv) {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool have(const std::string& program) {
  return run({"sh", "-c", "command -v " + program});
}

// The picture a command line writes (or, ending in '/', the folder of its
// pictures): the argument after -o.
std::string output_of(const std::vector<std::string>& command) {
  for (size_t i = 0; i + 1 < command.size(); ++i)
    if (command[i] == "-o") return command[i + 1];
  return {};
}

// CPU seconds per run of each command line in `commands`, `runs` times
// over. Each run writes a new picture, as a first conversion or a
// thumbnailer does: replacing a file by rename costs ext4 a flush of the
// new data (its replace-by-rename safeguard), which ansilove, writing in
// place, never pays.
// `wall` gets the elapsed seconds per run.
double cpu_per_run(const std::vector<std::vector<std::string>>& commands, int runs, bool& ok, double& wall) {
  double total = 0;
  wall = 0;
  ok = true;
  for (int r = 0; r < runs; ++r)
    for (const auto& command : commands) {
      std::error_code ec;
      const std::string output = output_of(command);
      if (output.ends_with("/")) {
        // A folder of pictures: emptied, so every picture is new again.
        fs::remove_all(output, ec);
        fs::create_directory(output, ec);
      } else {
        fs::remove(output, ec);
      }
      const double before = children_cpu_seconds();
      const auto start = std::chrono::steady_clock::now();
      ok = run(command) && ok;
      wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      total += children_cpu_seconds() - before;
    }
  wall /= runs;
  return total / runs;
}

// "WIDTHxHEIGHT" of a PNG file, from its header; "?" when it has none.
std::string geometry_of(const std::string& path) {
  unsigned char header[24] = {};
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(header), sizeof header);
  if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return "?";
  auto u32 = [&](int at) { return unsigned{header[at]} << 24 | unsigned{header[at + 1]} << 16 | unsigned{header[at + 2]} << 8 | header[at + 3]; };
  return std::to_string(u32(16)) + "x" + std::to_string(u32(20));
}

uintmax_t size_of(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A 160-column BIN of shaded blocks, 100 rows.
std::string wide_bin() {
  std::string s;
  for (int row = 0; row < 100; ++row)
    for (int c = 0; c < 160; ++c) {
      s += static_cast<char>(0xB0 + (c * 7 + row * 3) % 4);
      s += static_cast<char>(((c / 10 + row / 7) % 8) << 4 | (8 + (c + row) % 8));
    }
  return s;
}

// An IDF of 80x50 plain cells (no runs) with the font and palette of
// `tiles` (an IDF file's last 4096 + 48 bytes): ansilove's decoder reads
// the runs of the demo pack's IDF differently (it draws 129 rows of the
// 200), but plain cells the same, so this picture is one both draw alike.
std::string plain_idf(const std::string& tiles) {
  std::string s = std::string("\x04" "1.4") + std::string("\0\0\0\0\x4f\0\x31\0", 8);
  static const unsigned char Shapes[] = {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF, 'A'};
  for (int row = 0; row < 50; ++row)
    for (int c = 0; c < 80; ++c) {
      s += static_cast<char>(Shapes[(c / 7 + row / 3) % 7] + ((c / 7 + row / 3) % 7 == 6 ? c % 26 : 0));
      s += static_cast<char>(((row / 5) % 8) << 4 | (8 + (c / 10) % 8));
    }
  const size_t tail = 4096 + 48;
  return tiles.size() >= tail ? s + tiles.substr(tiles.size() - tail) : std::string();
}

struct Case {
  std::string what;
  std::vector<std::string> files;  // in the work folder
  std::vector<std::string> ansilove_extra;  // options ansilove needs for the format
  bool ansilove_reads = true;
  std::vector<std::string> ours_extra = {};  // options of ormu-render
  // ormu-render converts all the files in one run into a folder, as a user
  // converts a folder; ansilove still takes one file a run.
  bool one_run = false;
};

// Where a picture of ormu-render's is: beside its file, or in the folder.
const char* const OneRunFolder = "one_run/";
std::string our_picture(const Case& c, const std::string& file) {
  return c.one_run ? OneRunFolder + file + ".png" : file + ".ours.png";
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const std::string renderer = ORMU_RENDER_PATH;
  const fs::path work = fs::temp_directory_path() / ("render_bench_" + std::to_string(getpid()));
  fs::create_directories(work);

  // The inputs: real-looking ANSI of about 150 KB, a 160-column BIN, the
  // demo pack's IDF and RIP scenes, and 200 files of assorted art.
  std::string ansi = ansi_art::make_benchmark_art(100);
  int lines = 100;
  while (ansi.size() < 150 * 1024) ansi = ansi_art::make_benchmark_art(lines += 50);
  write((work / "BIG.ANS").string(), ansi);
  write((work / "WIDE.BIN").string(), wide_bin());
  const fs::path demo = fs::path(ORMU_SOURCE_DIR) / "data/demo";
  for (const char* name : {"TILES.IDF", "VECTOR.RIP"}) {
    std::error_code ec;
    fs::copy_file(demo / name, work / name, fs::copy_options::overwrite_existing, ec);
  }
  {
    std::ifstream tiles(demo / "TILES.IDF", std::ios::binary);
    write((work / "PLAIN.IDF").string(), plain_idf(std::string(std::istreambuf_iterator<char>(tiles), {})));
  }
  std::vector<std::string> batch;
  for (int i = 0; i < 200; ++i) {
    const std::string name = "B" + std::to_string(i) + ".ANS";
    write((work / name).string(), ansi_art::make_benchmark_art(10 + i % 40));
    batch.push_back(name);
  }

  // Like for like: ormu-render draws 9-dot cells by default (720 pixels for
  // 80 columns, as the viewer shows them), ansilove 8-dot ones unless told
  // `-b 9`; each picture is drawn both ways, with the same columns.
  const std::vector<std::string> nine = {"-b", "9"};
  const std::vector<std::string> eight = {"--dots", "8"};
  const std::vector<Case> cases = {
      {"150 KB ANSI", {"BIG.ANS"}, nine},
      {"160-column BIN", {"WIDE.BIN"}, {"-b", "9", "-c", "160"}, true, {"--columns", "160"}},
      {"IDF", {"TILES.IDF"}, {}},
      {"IDF of plain cells", {"PLAIN.IDF"}, {}},
      {"RIP scene", {"VECTOR.RIP"}, {}, false},
      {"batch of 200 ANSI", batch, nine},
      {"150 KB ANSI 8-dot", {"BIG.ANS"}, {}, true, eight},
      {"BIN 8-dot", {"WIDE.BIN"}, {"-c", "160"}, true, {"--dots", "8", "--columns", "160"}},
      {"batch 200, 8-dot", batch, {}, true, eight},
      {"batch 200, one run", batch, nine, true, {}, true},
      {"batch 200, 1 run, 8", batch, {}, true, eight, true},
  };
  const bool with_ansilove = have("ansilove");
  if (!with_ansilove) std::printf("render_bench: ansilove is not installed (apt-get install ansilove); ormu-render alone\n");
  std::printf("CPU ms (user + system) and wall ms per file\n");
  std::printf("%-20s %9s %9s %7s %9s %9s %7s %10s %10s  %s\n", "file", "ours CPU", "theirs", "CPU x", "ours wall", "theirs",
              "wall x", "PNG bytes", "theirs", "pixels (first file): ours, theirs");
  fs::current_path(work);
  for (const Case& c : cases) {
    const int case_runs = c.files.size() > 1 ? 1 : runs;
    std::vector<std::vector<std::string>> ours, theirs;
    if (c.one_run) {
      std::vector<std::string> o = {renderer};
      o.insert(o.end(), c.ours_extra.begin(), c.ours_extra.end());
      o.insert(o.end(), c.files.begin(), c.files.end());
      o.insert(o.end(), {"-o", OneRunFolder});
      ours.push_back(o);
    }
    for (const std::string& f : c.files) {
      if (!c.one_run) {
        std::vector<std::string> o = {renderer};
        o.insert(o.end(), c.ours_extra.begin(), c.ours_extra.end());
        o.insert(o.end(), {f, "-o", our_picture(c, f)});
        ours.push_back(o);
      }
      std::vector<std::string> a = {"ansilove"};
      a.insert(a.end(), c.ansilove_extra.begin(), c.ansilove_extra.end());
      a.insert(a.end(), {"-o", f + ".ansilove.png", f});
      theirs.push_back(a);
    }
    bool ok = false;
    double our_wall = 0;
    const double our_cpu = cpu_per_run(ours, case_runs, ok, our_wall) / c.files.size();
    our_wall /= c.files.size();
    if (!ok) {
      std::printf("%-20s %9s\n", c.what.c_str(), "not drawn");
      continue;
    }
    uintmax_t our_bytes = 0, their_bytes = 0;
    for (const std::string& f : c.files) our_bytes += size_of(our_picture(c, f));
    if (with_ansilove && c.ansilove_reads) {
      bool their_ok = false;
      double their_wall = 0;
      const double their_cpu = cpu_per_run(theirs, case_runs, their_ok, their_wall) / c.files.size();
      their_wall /= c.files.size();
      for (const std::string& f : c.files) their_bytes += size_of(f + ".ansilove.png");
      const std::string ours_geometry = geometry_of(our_picture(c, c.files[0]));
      const std::string their_geometry = geometry_of(c.files[0] + ".ansilove.png");
      std::printf("%-20s %9.2f %9.2f %6.1fx %9.2f %9.2f %6.1fx %10ju %10ju  %s, %s%s%s\n", c.what.c_str(), our_cpu * 1e3,
                  their_cpu * 1e3, their_cpu / our_cpu, our_wall * 1e3, their_wall * 1e3, their_wall / our_wall,
                  our_bytes / c.files.size(), their_bytes / c.files.size(), ours_geometry.c_str(), their_geometry.c_str(),
                  ours_geometry == their_geometry ? "" : " (sizes differ)", their_ok ? "" : " (ansilove failed)");
    } else {
      std::printf("%-20s %9.2f %9s %7s %9.2f %9s %7s %10ju %10s  %s\n", c.what.c_str(), our_cpu * 1e3, "-", "-",
                  our_wall * 1e3, "-", "-", our_bytes / c.files.size(), "-", geometry_of(our_picture(c, c.files[0])).c_str());
    }
  }
  fs::current_path(fs::temp_directory_path());
  if (std::getenv("RENDER_BENCH_KEEP")) {
    std::printf("inputs and pictures kept in %s\n", work.c_str());
  } else {
    fs::remove_all(work);
  }
  return 0;
}
