// The module engine's CPU per second of audio against Debian's xmp player,
// in one run: both render the same 6-channel module (the demo pack's S3M,
// or the file given) for the same time to a WAV file, looping; the figure
// is the ratio of their user + system time (goal: at most 1.1). xmp mixes
// with linear interpolation here, as libxmp does by default in the engine.
// When xmp is missing the bench says how to get it and renders ours alone.
//   engine_vs_xmp_bench [MODULE] [SECONDS]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc/sound.h"
#include "pc/sound/sound_internal.h"

namespace {

double cpu_seconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double self_cpu() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return cpu_seconds(usage);
}

void write_wav_header(std::FILE* file, uint32_t data_bytes) {
  auto put32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, file); };
  auto put16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, file); };
  std::fwrite("RIFF", 1, 4, file);
  put32(36 + data_bytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  put32(16);
  put16(1);
  put16(2);
  put32(44100);
  put32(44100 * 4);
  put16(4);
  put16(16);
  std::fwrite("data", 1, 4, file);
  put32(data_bytes);
}

// Ours: the engine through the mixer, as a push card renders it.
double render_ours(const std::string& module, int seconds, const std::string& wav) {
  pc::detail::ReopenSoundCard("off");
  if (pc::LoadModule(module.c_str()) != pc::ModuleLoadResult::Ok) return -1;
  pc::StartModule(true);
  std::FILE* file = std::fopen(wav.c_str(), "wb");
  if (!file) return -1;
  const uint32_t frames = 44100u * static_cast<uint32_t>(seconds);
  write_wav_header(file, frames * 4);
  std::vector<int16_t> buffer(2 * 1024);
  const double start = self_cpu();
  for (uint32_t done = 0; done < frames; done += 1024) {
    {
      std::lock_guard<std::mutex> guard(pc::sound::sound_lock());
      pc::sound::mix_locked(buffer.data(), 1024);
    }
    std::fwrite(buffer.data(), sizeof(int16_t), buffer.size(), file);
  }
  std::fclose(file);
  const double spent = self_cpu() - start;
  pc::UnloadModule();
  return spent;
}

// xmp's own user + system time, from the child's resource usage.
double render_xmp(const std::string& module, int seconds, const std::string& wav) {
  const std::string time = std::to_string(seconds);
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execlp("xmp", "xmp", "-q", "--nocmd", "--norc", "-l", "-i", "linear", "-t", time.c_str(), "-d", "wav", "-o",
           wav.c_str(), module.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return cpu_seconds(usage);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string module = argc > 1 ? argv[1] : ORMU_SOURCE_DIR "/data/demo/GROOVE.S3M";
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 300;
  const std::string folder = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
  const std::string ours_wav = folder + "/engine_vs_xmp_ours.wav";
  const std::string xmp_wav = folder + "/engine_vs_xmp_xmp.wav";
  const double ours = render_ours(module, seconds, ours_wav);
  if (ours < 0) {
    std::fprintf(stderr, "engine_vs_xmp: cannot play %s\n", module.c_str());
    return 1;
  }
  std::printf("engine_vs_xmp: %s, %d s of audio\n", module.c_str(), seconds);
  std::printf("  engine: %.3f s CPU (%.2f ms per second of audio)\n", ours, ours * 1000 / seconds);
  const double theirs = render_xmp(module, seconds, xmp_wav);
  if (theirs <= 0) {
    std::printf("  xmp:    not run (install it with tools/install-deps.sh xmp)\n");
  } else {
    std::printf("  xmp:    %.3f s CPU (%.2f ms per second of audio)\n", theirs, theirs * 1000 / seconds);
    std::printf("  ratio engine / xmp: %.2f (goal <= 1.10)\n", ours / theirs);
  }
  std::remove(ours_wav.c_str());
  std::remove(xmp_wav.c_str());
  return 0;
}
