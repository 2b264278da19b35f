// Writing S3M files (see s3m_writer.h).
#include "tools/modcompose/s3m_writer.h"

#include <algorithm>
#include <cstring>

namespace modcompose {
namespace {

// Serialises a song held in memory into one byte vector. WriteS3m checks the limits, lays out a
// zeroed header with its order list and pointer tables, then appends instrument headers, sample
// data and packed patterns, filling in each pointer once the position is known. Pointers are
// paragraph numbers (offset / 16), so each block is aligned before its position is stored. The
// small helpers write little-endian fields into space that must already exist.
constexpr int S3mRows = 64;

void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}
void put_text(std::vector<uint8_t>& b, size_t at, const std::string& text, size_t width) {
  // Longer text is cut at the width; for shorter text the rest keeps the buffer's zeros.
  std::memcpy(b.data() + at, text.data(), std::min(text.size(), width));
}
// Pads to the next 16-byte boundary and gives its paragraph number.
uint32_t align_paragraph(std::vector<uint8_t>& b) {
  // The new bytes are zeros: 97 bytes grow to 112, paragraph 7. An aligned size stays as it is.
  b.resize((b.size() + 15) / 16 * 16);
  return static_cast<uint32_t>(b.size() / 16);
}

std::vector<uint8_t> pack_pattern(const S3mPattern& pattern, int channels) {
  // Two bytes held for the length, which is known only at the end and counts them too: an empty
  // pattern gives 2 + 64 = 66.
  std::vector<uint8_t> packed = {0, 0};
  for (int row = 0; row < S3mRows; ++row) {
    for (int c = 0; c < channels; ++c) {
      const S3mCell& cell = pattern.cells[static_cast<size_t>(row * channels + c)];
      uint8_t what = static_cast<uint8_t>(c);
      // Note and instrument share one flag, so both bytes are written even when only one is set.
      if (cell.note != S3mNoNote || cell.instrument != 0) what |= 0x20;
      if (cell.volume != S3mNoVolume) what |= 0x40;
      if (cell.command != 0) what |= 0x80;
      // Without a flag the cell is empty and takes no bytes. This also keeps channel 0 from
      // emitting a 0, which would read as the end of the row.
      if (what == c) continue;
      packed.push_back(what);
      if (what & 0x20) {
        packed.push_back(cell.note);
        packed.push_back(cell.instrument);
      }
      if (what & 0x40) packed.push_back(cell.volume);
      if (what & 0x80) {
        packed.push_back(cell.command);
        packed.push_back(cell.info);
      }
    }
    packed.push_back(0);
  }
  put16(packed, 0, static_cast<uint32_t>(packed.size()));
  return packed;
}

}  // namespace

S3mPattern MakeEmptyS3mPattern(int channels) {
  S3mPattern pattern;
  pattern.cells.resize(static_cast<size_t>(S3mRows * channels));
  return pattern;
}

S3mCell& S3mCellAt(S3mPattern& pattern, int channels, int row, int channel) {
  return pattern.cells[static_cast<size_t>(row * channels + channel)];
}

uint8_t ParseS3mNote(const std::string& text) {
  static const char* const Names[12] = {"C-", "C#", "D-", "D#", "E-", "F-",
                                        "F#", "G-", "G#", "A-", "A#", "B-"};
  if (text.size() != 3 || text[2] < '0' || text[2] > '7') return S3mNoNote;
  for (int s = 0; s < 12; ++s) {
    // Octave in the high four bits, semitone in the low: "F#5" gives 5 << 4 | 6 = 0x56.
    if (text.compare(0, 2, Names[s]) == 0) return static_cast<uint8_t>((text[2] - '0') << 4 | s);
  }
  return S3mNoNote;
}

bool WriteS3m(const S3mSong& song, std::vector<uint8_t>& out, std::string& error) {
  if (song.channels < 1 || song.channels > 16) return error = "1 to 16 channels", false;
  if (song.instruments.size() > 99) return error = "more than 99 instruments", false;
  if (song.orders.empty() || song.orders.size() > 255) return error = "1 to 255 orders", false;
  if (song.patterns.empty() || song.patterns.size() > 100) return error = "1 to 100 patterns", false;
  for (uint8_t order : song.orders) {
    // 254 and 255 are markers, not pattern numbers, so they pass.
    if (order < 254 && order >= song.patterns.size()) return error = "an order names a missing pattern", false;
  }
  for (const S3mPattern& p : song.patterns) {
    // pack_pattern indexes cells without a check and relies on this size.
    if (p.cells.size() != static_cast<size_t>(S3mRows * song.channels)) return error = "a pattern of the wrong size", false;
  }
  // ST3 keeps an even number of orders.
  std::vector<uint8_t> orders = song.orders;
  if (orders.size() % 2) orders.push_back(255);
  const size_t instruments = song.instruments.size();
  const size_t patterns = song.patterns.size();
  out.assign(0x60 + orders.size() + 2 * instruments + 2 * patterns, 0);
  put_text(out, 0, song.title, 27);
  out[0x1C] = 0x1A;
  out[0x1D] = 16;
  put16(out, 0x20, static_cast<uint32_t>(orders.size()));
  put16(out, 0x22, static_cast<uint32_t>(instruments));
  put16(out, 0x24, static_cast<uint32_t>(patterns));
  put16(out, 0x28, 0x1320);
  put16(out, 0x2A, 2);  // unsigned samples
  std::memcpy(out.data() + 0x2C, "SCRM", 4);
  out[0x30] = song.global_volume;
  out[0x31] = song.speed;
  out[0x32] = song.tempo;
  out[0x33] = static_cast<uint8_t>(0x80 | song.master_volume);
  out[0x34] = 16;
  // Even channels take 0..7 and odd ones 8..15, so channels 0, 1, 2, 3 become 0, 8, 1, 9; unused
  // slots get 255.
  for (int c = 0; c < 32; ++c) out[0x40 + c] = c < song.channels ? static_cast<uint8_t>(c % 2 ? 8 + c / 2 : c / 2) : 255;
  std::copy(orders.begin(), orders.end(), out.begin() + 0x60);
  const size_t instrument_pointers = 0x60 + orders.size();
  const size_t pattern_pointers = instrument_pointers + 2 * instruments;
  std::vector<size_t> instrument_at(instruments);
  // All headers are reserved before any sample data. Offsets are kept rather than pointers, since
  // growing the vector may move its storage.
  for (size_t i = 0; i < instruments; ++i) {
    put16(out, instrument_pointers + 2 * i, align_paragraph(out));
    instrument_at[i] = out.size();
    out.resize(out.size() + 80, 0);
  }
  for (size_t i = 0; i < instruments; ++i) {
    const S3mInstrument& ins = song.instruments[i];
    const uint32_t paragraph = align_paragraph(out);
    const size_t at = instrument_at[i];
    out[at] = 1;
    put_text(out, at + 1, ins.name, 12);
    // The sample's paragraph is split: the bits above 16 go here, the low 16 into the next field.
    out[at + 0x0D] = static_cast<uint8_t>(paragraph >> 16);
    put16(out, at + 0x0E, paragraph & 0xFFFF);
    put32(out, at + 0x10, static_cast<uint32_t>(ins.data.size()));
    put32(out, at + 0x14, ins.looping ? ins.loop_start : 0);
    put32(out, at + 0x18, ins.looping ? ins.loop_end : 0);
    out[at + 0x1C] = ins.volume;
    out[at + 0x1F] = ins.looping ? 1 : 0;
    put32(out, at + 0x20, ins.c2_rate);
    put_text(out, at + 0x30, ins.name, 27);
    std::memcpy(out.data() + at + 0x4C, "SCRS", 4);
    // Shifts signed to unsigned: -128 becomes 0, 0 becomes 128, 127 becomes 255.
    for (int8_t s : ins.data) out.push_back(static_cast<uint8_t>(s + 128));
  }
  for (size_t p = 0; p < patterns; ++p) {
    put16(out, pattern_pointers + 2 * p, align_paragraph(out));
    const std::vector<uint8_t> packed = pack_pattern(song.patterns[p], song.channels);
    out.insert(out.end(), packed.begin(), packed.end());
  }
  align_paragraph(out);
  return true;
}

}  // namespace modcompose
