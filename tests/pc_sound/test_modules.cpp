/*
 * Builds small songs in memory for the sound tests and puts files into a temporary folder. The MOD
 * goes through the modcompose writer, while the S3M is laid out byte by byte, with its pointers
 * filled in as the parts get their places. Both use the same 64-sample looping square wave and put
 * a note in channel 0 and a speed command in channel 1 of row 0, so tests can expect like results
 * from the two formats.
 */
#include "tests/pc_sound/test_modules.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/e2e_support.h"
#include "tools/modcompose/mod_writer.h"

namespace testmod {

std::vector<uint8_t> MakeMod(const TinySong& song) {
  modcompose::ModSong mod;
  mod.title = "tiny";
  mod.channels = song.channels;
  modcompose::ModSample square;
  square.name = "square";
  // Two periods of 32 samples, 16 high and 16 low, so the loop over all 64 joins without a jump.
  for (int i = 0; i < 64; ++i) square.data.push_back(static_cast<int8_t>(i % 32 < 16 ? 100 : -100));
  square.loop_start = 0;
  square.loop_length = 64;
  square.finetune = song.finetune;
  mod.samples.push_back(square);
  for (int p = 0; p < song.patterns; ++p) {
    modcompose::ModPattern pattern = modcompose::MakeEmptyPattern(song.channels);
    modcompose::ModCell& cell = modcompose::CellAt(pattern, song.channels, 0, 0);
    // Samples are numbered from 1 in a cell; 0 means that no sample is named.
    cell.sample = 1;
    cell.period = 428;
    // The speed stays in force once set, so pattern 0 alone carries it. The command sits in
    // channel 1, so the song needs at least two channels.
    if (p == 0) {
      modcompose::ModCell& tempo = modcompose::CellAt(pattern, song.channels, 0, 1);
      tempo.effect = 0xF;
      tempo.parameter = static_cast<uint8_t>(song.speed);
    }
    mod.patterns.push_back(pattern);
  }
  mod.orders = song.orders;
  std::vector<uint8_t> bytes;
  std::string error;
  modcompose::WriteMod(mod, bytes, error);
  return bytes;
}

namespace {

// Little-endian, written in place: the vector must already reach past at + 1.
void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  put16(b, at, static_cast<uint16_t>(v));
  put16(b, at + 2, static_cast<uint16_t>(v >> 16));
}

}  // namespace

std::vector<uint8_t> MakeS3m(int channels, const std::vector<uint8_t>& orders, int patterns, int speed) {
  // Header (0x60), orders (even count), one instrument pointer, pattern
  // pointers, then the instrument, its sample and the patterns, each on a
  // 16-byte boundary.
  std::vector<uint8_t> b(0x60, 0);
  std::memcpy(b.data(), "tiny s3m", 8);
  b[0x1C] = 0x1A;
  b[0x1D] = 0x10;
  // An odd list is padded to an even count with 255, which marks the end of the song: three orders
  // are stored as four.
  size_t order_count = orders.size() + (orders.size() % 2);
  put16(b, 0x20, static_cast<uint16_t>(order_count));
  put16(b, 0x22, 1);
  put16(b, 0x24, static_cast<uint16_t>(patterns));
  put16(b, 0x28, 0x1320);
  put16(b, 0x2A, 2);  // unsigned samples
  std::memcpy(b.data() + 0x2C, "SCRM", 4);
  b[0x30] = 64;
  b[0x31] = static_cast<uint8_t>(speed);
  b[0x32] = 125;
  b[0x33] = 0x80 | 48;
  // Even channels take the numbers from 0 and odd ones those from 8, left and right in an S3M; 255
  // switches a channel off. Four channels give 0, 8, 1, 9.
  for (int c = 0; c < 32; ++c) b[0x40 + c] = c < channels ? static_cast<uint8_t>(c % 2 ? 8 + c / 2 : c / 2) : 255;
  for (uint8_t o : orders) b.push_back(o);
  if (orders.size() % 2) b.push_back(255);
  size_t pointers = b.size();
  // Reserves room for the pointers now, since the places they name are known only as the parts are
  // added.
  b.resize(pointers + 2 + 2 * static_cast<size_t>(patterns), 0);
  // Pointers are stored as the offset divided by 16, so each part must begin on a multiple of 16.
  // With two orders and two patterns the tables end at 0x68 and the instrument goes to 0x70,
  // stored as 7.
  auto align = [&] { b.resize((b.size() + 15) & ~size_t{15}, 0); };
  align();
  size_t instrument = b.size();
  put16(b, pointers, static_cast<uint16_t>(instrument / 16));
  b.resize(instrument + 80, 0);
  b[instrument] = 1;
  std::memcpy(b.data() + instrument + 1, "square", 6);
  put32(b, instrument + 0x10, 64);  // length
  put32(b, instrument + 0x14, 0);   // loop begin
  put32(b, instrument + 0x18, 64);  // loop end
  b[instrument + 0x1C] = 64;
  b[instrument + 0x1F] = 1;         // loops
  put32(b, instrument + 0x20, 8363);
  std::memcpy(b.data() + instrument + 0x30, "square", 6);
  std::memcpy(b.data() + instrument + 0x4C, "SCRS", 4);
  align();
  size_t sample = b.size();
  // The sample's pointer has 24 bits, with the top byte stored ahead of the low 16.
  b[instrument + 0x0D] = static_cast<uint8_t>((sample / 16) >> 16);
  put16(b, instrument + 0x0E, static_cast<uint16_t>(sample / 16));
  // Unsigned samples are centred on 128, so 228 and 28 are the same +100 and -100 as in the MOD.
  for (int i = 0; i < 64; ++i) b.push_back(i % 32 < 16 ? 228 : 28);
  for (int p = 0; p < patterns; ++p) {
    align();
    // Positions are kept as offsets, not pointers, because the vector may move as it grows.
    size_t at = b.size();
    put16(b, pointers + 2 + 2 * static_cast<size_t>(p), static_cast<uint16_t>(at / 16));
    // Row 0: channel 0 plays C-4 with instrument 1; channel 1 sets the
    // speed (command A).
    std::vector<uint8_t> packed = {0x20 | 0, 0x40, 1, 0x80 | 1, 1, static_cast<uint8_t>(speed)};
    packed.push_back(0);  // end of row 0
    // A zero byte ends a row, so 63 more of them make up the empty rows of the 64.
    for (int row = 1; row < 64; ++row) packed.push_back(0);
    b.resize(at + 2, 0);
    // The stored length includes its own two bytes: 6 bytes of row data and 64 row ends make 70,
    // stored as 72.
    put16(b, at, static_cast<uint16_t>(packed.size() + 2));
    b.insert(b.end(), packed.begin(), packed.end());
  }
  return b;
}

// The same name in the same test gives the same path and replaces the earlier file. An empty
// vector makes an empty file, which the WAV tests use to get a path.
std::string WriteTempFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  // One folder per test process: the plain and the sanitizer builds, or two
  // checkouts, may run the same test at the same time.
  static const std::filesystem::path dir = e2e::MakeTempDir("pc_sound_test");
  // Test cases may run in parallel processes: each gets its own names.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // For example WavCard.ShutdownFinishesTheFile.shutdown.wav; outside a running test the name has
  // no prefix.
  std::string prefix = test ? std::string(test->test_suite_name()) + "." + test->name() + "." : "";
  std::string path = (dir / (prefix + name)).string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

}  // namespace testmod
