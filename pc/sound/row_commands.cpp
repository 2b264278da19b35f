/*
 * Turns the bytes of a MOD or S3M file into one flat table of 64-row patterns that keeps just the
 * effect command and value of each cell. Build empties the table, picks a parser by the S3M
 * signature, and empties it again if the parser refuses, so a half-read file leaves nothing
 * behind. The parsers set the dimensions together with cells_, and At relies on them for both its
 * range check and its index.
 */
#include "pc/sound/row_commands.h"

#include <cstring>

#include "common/little_endian.h"

namespace pc::sound {
namespace {

constexpr int Rows = 64;

int mod_channels(const uint8_t* signature) {
  struct Known {
    const char* tag;
    int channels;
  };
  static constexpr Known Tags[] = {{"M.K.", 4}, {"M!K!", 4}, {"FLT4", 4}, {"4CHN", 4}, {"6CHN", 6},
                                   {"FLT8", 8}, {"8CHN", 8}, {"CD81", 8}, {"OCTA", 8}};
  for (const Known& k : Tags) {
    if (std::memcmp(signature, k.tag, 4) == 0) return k.channels;
  }
  // "xxCH" (10..32 channels) and "xCHN" (2..9).
  auto digit = [](uint8_t c) { return c >= '0' && c <= '9'; };
  if (digit(signature[0]) && signature[1] == 'C' && signature[2] == 'H' && signature[3] == 'N')
    return signature[0] - '0';
  // "12CH" gives 1 * 10 + 2 = 12.
  if (digit(signature[0]) && digit(signature[1]) && signature[2] == 'C' && signature[3] == 'H')
    return (signature[0] - '0') * 10 + (signature[1] - '0');
  // Zero makes build_mod refuse the data.
  return 0;
}


}  // namespace

bool is_s3m_file(const uint8_t* data, size_t size) {
  return data && size >= 0x30 && std::memcmp(data + 0x2C, "SCRM", 4) == 0;
}

void RowCommandTable::Clear() {
  patterns_ = channels_ = 0;
  cells_.clear();
}

void RowCommandTable::Build(const uint8_t* data, size_t size) {
  Clear();
  if (!data) return;
  bool ok = is_s3m_file(data, size) ? build_s3m(data, size) : build_mod(data, size);
  if (!ok) Clear();
}

RowCommand RowCommandTable::At(int pattern, int row, int channel) const {
  // An empty table has patterns_ at 0, so this check also covers lookups before Build or after a
  // failed one.
  if (pattern < 0 || pattern >= patterns_ || row < 0 || row >= Rows || channel < 0 || channel >= channels_)
    return {};
  // With 4 channels, pattern 1, row 2, channel 3 is cell (64 + 2) * 4 + 3 = 267.
  return cells_[(static_cast<size_t>(pattern) * Rows + row) * channels_ + channel];
}

bool RowCommandTable::build_mod(const uint8_t* data, size_t size) {
  if (size < 1084) return false;
  int channels = mod_channels(data + 1080);
  if (channels <= 0) return false;
  int highest = 0;
  // The pattern count comes from the highest of all 128 order entries: a highest of 5 means 6
  // patterns.
  for (int i = 0; i < 128; ++i) highest = data[952 + i] > highest ? data[952 + i] : highest;
  const size_t pattern_bytes = static_cast<size_t>(Rows) * channels * 4;
  int patterns = highest + 1;
  if (1084 + pattern_bytes * patterns > size) return false;
  patterns_ = patterns;
  channels_ = channels;
  cells_.assign(static_cast<size_t>(patterns) * Rows * channels, RowCommand{});
  // The file keeps its cells in the table's own order, so one running index serves both.
  for (size_t i = 0; i < cells_.size(); ++i) {
    const uint8_t* cell = data + 1084 + 4 * i;
    RowCommand& c = cells_[i];
    c.command = cell[2] & 0x0F;
    c.value = cell[3];
    // Command 0 with a nonzero value is an arpeggio, so either byte counts.
    c.present = c.command != 0 || c.value != 0;
  }
  return true;
}

bool RowCommandTable::build_s3m(const uint8_t* data, size_t size) {
  if (size < 0x60) return false;
  const size_t orders = ReadLe16(data + 0x20), instruments = ReadLe16(data + 0x22), patterns = ReadLe16(data + 0x24);
  const size_t pointers = 0x60 + orders + 2 * instruments;
  if (patterns > 256 || pointers + 2 * patterns > size) return false;
  patterns_ = static_cast<int>(patterns);
  channels_ = 32;
  cells_.assign(patterns * Rows * 32, RowCommand{});
  for (size_t p = 0; p < patterns; ++p) {
    size_t at = static_cast<size_t>(ReadLe16(data + pointers + 2 * p)) * 16;
    if (at == 0) continue;  // an empty pattern
    if (at + 2 > size) return false;
    // The length is measured from its own two bytes, hence before at moves past them.
    size_t end = at + ReadLe16(data + at);
    if (end > size) end = size;
    at += 2;
    for (int row = 0; row < Rows && at < end;) {
      uint8_t what = data[at++];
      if (what == 0) {
        ++row;
        continue;
      }
      // 0xE3 is channel 3 with all three flags: 2 + 1 + 2 = 5 bytes follow.
      size_t need = (what & 0x20 ? 2 : 0) + (what & 0x40 ? 1 : 0) + (what & 0x80 ? 2 : 0);
      if (at + need > end) return false;
      at += (what & 0x20 ? 2 : 0) + (what & 0x40 ? 1 : 0);
      if (what & 0x80) {
        RowCommand& c = cells_[(p * Rows + row) * 32 + (what & 31)];
        c.command = data[at];
        c.value = data[at + 1];
        c.present = c.command != 0;
        at += 2;
      }
    }
  }
  return true;
}

}  // namespace pc::sound
