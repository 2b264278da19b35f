// Identifying and checking module images (see module_check.h).
#include "music/module_check.h"

#include <algorithm>
#include <cstring>

#include "common/little_endian.h"
#include "music/sound_kit.h"

namespace {

// Recognises MOD and S3M images in memory and tests their headers before the engine gets them.
// IdentifyModule must come first: its size test for a MOD is what lets check_mod read the
// signature and the orders without a test of its own. CheckModuleImage then sends the image to the
// check for its kind, which returns at the first thing wrong. The S3M readers at the end test the
// size themselves and work on the raw bytes.
bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }

// S3M header: order count, instrument count, pattern count, then from 40h
// the 32 channel settings and from 60h the orders and parapointers.
constexpr size_t S3mHeaderSize = 0x60;
constexpr int MaxKitInstruments = 255;
constexpr int MaxKitPatterns = 256;
constexpr int MaxKitChannels = 32;

int check_mod(const uint8_t* data, size_t size) {
  const int channels = ModSignatureChannelCount(data + 1080);
  if (channels == 0) return KitErrorNoChannels;
  if (channels > MaxKitChannels) return KitErrorTooManyChannels;
  const int song_length = data[950];
  if (song_length == 0) return KitErrorNoOrders;
  // ProTracker stores all 128 orders; the patterns in the file are as many
  // as the highest of them names.
  const int patterns = *std::max_element(data + 952, data + 952 + 128) + 1;
  // A pattern is 64 rows of 4 bytes per channel: with 9 as the highest order and 4 channels, 10 *
  // 64 * 4 * 4 = 10240 bytes, so the file needs at least 11324. Sample data is not counted.
  const size_t pattern_bytes = static_cast<size_t>(patterns) * 64 * channels * 4;
  if (size < ModuleIdentifyBytes + pattern_bytes) return KitErrorModuleTruncated;
  return KitOk;
}

int check_s3m(const uint8_t* data, size_t size) {
  if (size < S3mHeaderSize) return KitErrorModuleTruncated;
  const int orders = ReadLe16(data + 0x20);
  const int instruments = ReadLe16(data + 0x22);
  const int patterns = ReadLe16(data + 0x24);
  if (orders == 0) return KitErrorNoOrders;
  if (instruments > MaxKitInstruments) return KitErrorTooManyInstruments;
  if (patterns > MaxKitPatterns) return KitErrorTooManyPatterns;
  int channels = 0;
  for (int c = 0; c < 32; ++c)
    if (data[0x40 + c] < 16) ++channels;
  if (channels == 0) return KitErrorNoChannels;
  // With 10 orders, 4 instruments and 3 patterns this is 96 + 10 + 8 + 6 = 120 bytes. The order
  // and pointer loops below rely on this test.
  const size_t tables = S3mHeaderSize + orders + 2u * instruments + 2u * patterns;
  if (size < tables) return KitErrorModuleTruncated;
  bool playable = false;
  for (int i = 0; i < orders; ++i) {
    const uint8_t order = data[S3mHeaderSize + i];
    if (order == 255) break;
    // Orders at or above the pattern count are passed over; one real pattern before the end marker
    // is enough.
    if (order < patterns) playable = true;
  }
  if (!playable) return KitErrorNoOrders;
  // Every instrument and pattern the pointers name must begin in the file.
  const uint8_t* pointers = data + S3mHeaderSize + orders;
  for (int i = 0; i < instruments + patterns; ++i) {
    // Pointers count in units of 16 bytes, so 20h names offset 512. A pointer of 0 is accepted.
    const size_t at = static_cast<size_t>(ReadLe16(pointers + 2 * i)) * 16;
    if (at != 0 && at >= size) return KitErrorModuleTruncated;
  }
  return KitOk;
}

}  // namespace

// "6CHN" gives 6 and "12CH" gives 12; "0CHN" gives 0, the same as no signature.
int ModSignatureChannelCount(const uint8_t s[4]) {
  auto is = [&](const char* text) { return std::memcmp(s, text, 4) == 0; };
  if (is("M.K.") || is("M!K!") || is("FLT4")) return 4;
  if (is("FLT8") || is("OCTA") || is("CD81")) return 8;
  if (is_digit(s[0]) && s[1] == 'C' && s[2] == 'H' && s[3] == 'N') return s[0] - '0';
  if (is_digit(s[0]) && is_digit(s[1]) && s[2] == 'C' && s[3] == 'H') return (s[0] - '0') * 10 + s[1] - '0';
  return 0;
}

ModuleKind IdentifyModule(const uint8_t* data, size_t size) {
  if (size >= 0x30 && std::memcmp(data + 0x2C, "SCRM", 4) == 0) return ModuleKind::S3m;
  if (size >= ModuleIdentifyBytes && ModSignatureChannelCount(data + 1080) > 0) return ModuleKind::Mod;
  return ModuleKind::Unknown;
}

int CheckModuleImage(ModuleKind kind, const uint8_t* data, size_t size) {
  switch (kind) {
    case ModuleKind::Mod:
      return check_mod(data, size);
    case ModuleKind::S3m:
      return check_s3m(data, size);
    case ModuleKind::Unknown:
      break;
  }
  return KitErrorUnknownModuleFormat;
}

std::vector<uint32_t> ReadS3mC2Rates(const uint8_t* data, size_t size) {
  std::vector<uint32_t> rates;
  if (size < S3mHeaderSize) return rates;
  const int orders = ReadLe16(data + 0x20);
  const int instruments = ReadLe16(data + 0x22);
  const size_t pointers = S3mHeaderSize + orders;
  for (int i = 0; i < instruments; ++i) {
    uint32_t rate = 0;
    if (pointers + 2u * i + 2 <= size) {
      const size_t at = static_cast<size_t>(ReadLe16(data + pointers + 2 * i)) * 16;
      // The rate is four bytes at 20h of the instrument header, so 24h bytes must lie inside the
      // file.
      if (at + 0x24 <= size) rate = ReadLe32(data + at + 0x20);
    }
    // Added even when it is 0, so that index i stays instrument i.
    rates.push_back(rate);
  }
  return rates;
}

uint8_t ReadS3mFlags(const uint8_t* data, size_t size) { return size > 0x26 ? data[0x26] : 0; }
