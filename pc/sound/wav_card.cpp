// The WAV card: everything it plays goes to a PCM WAV file (44100 Hz,
// 16-bit stereo). The header's sizes are written when the card closes; until
// then they say "empty", so a file cut short by a crash still opens.
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "common/little_endian.h"
#include "pc/runtime/machine_internal.h"
#include "pc/settings/machine_settings.h"
#include "pc/sound/card_backends.h"
#include "pc/sound/sound_internal.h"

namespace pc::sound {
namespace {

void make_header(uint8_t header[44], uint32_t data_bytes) {
  std::memcpy(header, "RIFF", 4);
  WriteLe32(header + 4, 36 + data_bytes);
  std::memcpy(header + 8, "WAVEfmt ", 8);
  WriteLe32(header + 16, 16);
  WriteLe16(header + 20, 1);  // PCM
  WriteLe16(header + 22, MixChannels);
  WriteLe32(header + 24, MixRateHz);
  WriteLe32(header + 28, MixRateHz * MixChannels * 2);
  WriteLe16(header + 32, MixChannels * 2);
  WriteLe16(header + 34, 16);
  std::memcpy(header + 36, "data", 4);
  WriteLe32(header + 40, data_bytes);
}

// A write that fails (a full disk, /dev/full) ends the recording: it is
// said once on standard error and the run ends with a failure code, so a
// cut recording never passes for a whole one.
class WavCard final : public CardBackend {
 public:
  WavCard(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
  ~WavCard() override { close(); }

  void push(const int16_t* samples, size_t frames) override {
    if (!file_ || failed_) return;
    size_t values = frames * MixChannels;
    if constexpr (std::endian::native == std::endian::little) {
      if (std::fwrite(samples, 2, values, file_) != values) return fail();
      data_bytes_ += values * 2;
      return;
    }
    // Little-endian on disk whatever the host is.
    uint8_t bytes[4096];
    while (values > 0) {
      size_t n = values < sizeof bytes / 2 ? values : sizeof bytes / 2;
      for (size_t i = 0; i < n; ++i) WriteLe16(bytes + 2 * i, static_cast<uint16_t>(samples[i]));
      if (std::fwrite(bytes, 2, n, file_) != n) return fail();
      samples += n;
      values -= n;
      data_bytes_ += n * 2;
    }
  }

  void close() override {
    if (!file_) return;
    // RIFF sizes are 32-bit: a longer recording keeps the largest size.
    uint32_t size = data_bytes_ > 0xFFFFFFDBu ? 0xFFFFFFDBu : static_cast<uint32_t>(data_bytes_);
    uint8_t header[44];
    make_header(header, size);
    if (!failed_ && (std::fseek(file_, 0, SEEK_SET) != 0 ||
                     std::fwrite(header, 1, sizeof header, file_) != sizeof header)) {
      fail();
    }
    if (std::fclose(file_) != 0 && !failed_) fail();
    file_ = nullptr;
  }

 private:
  void fail() {
    failed_ = true;
    std::fprintf(stderr, "VPC_SOUND: cannot write the WAV file %s: %s\n", path_.c_str(),
                 std::strerror(errno));
    detail::NoteRunFailure(detail::SetupFailedExitCode);
  }

  std::FILE* file_;
  std::string path_;
  uint64_t data_bytes_ = 0;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<CardBackend> open_wav_card(const char* path) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) {
    std::fprintf(stderr, "VPC_SOUND: cannot create the WAV file %s\n", path);
    return nullptr;
  }
  uint8_t header[44];
  make_header(header, 0);
  // Buffered: a failure shows with the first samples or at the close.
  std::fwrite(header, 1, sizeof header, file);
  return std::make_unique<WavCard>(file, path);
}

}  // namespace pc::sound
