/*
 * Loads a console font into memory in one pass: the whole file is read and unpacked first, then
 * its leading bytes choose one of two parsers. Both parsers check the sizes, copy the glyph rows
 * and then walk the optional Unicode table, counting glyphs by their end markers. Errors travel
 * back as text in a string shared by all steps.
 */
#include "psf_font.h"

#include <zlib.h>

#include <cstring>
#include <string_view>

#include "common/little_endian.h"
#include "common/utf8.h"

namespace fontconv {
namespace {

constexpr uint8_t Psf1Magic[2] = {0x36, 0x04};
constexpr uint8_t Psf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr uint8_t Psf1Mode512 = 0x01;
constexpr uint8_t Psf1ModeHasTable = 0x02;
constexpr uint8_t Psf1ModeHasSequences = 0x04;
constexpr uint32_t Psf2HasUnicodeTable = 0x01;

// gzread also reads uncompressed files, so both forms go through here.
bool read_whole_file(const std::string& path, std::vector<uint8_t>& data, std::string& error) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot open " + path;
    return false;
  }
  uint8_t buffer[16384];
  int got;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + got);
  // gzread gives 0 at the end of the file and a negative number on an error. Both end the loop, so
  // the last value tells them apart.
  bool ok = got == 0;
  gzclose(file);
  if (!ok) error = "cannot read " + path;
  return ok;
}

void note_glyph(PsfFont& font, char32_t character, int glyph) {
  font.glyph_of.emplace(character, glyph);  // the first glyph for a character wins
}

bool load_psf1(const std::vector<uint8_t>& data, PsfFont& font, std::string& error) {
  if (data.size() < 4) {
    error = "PSF1 header cut short";
    return false;
  }
  uint8_t mode = data[2];
  font.height = data[3];
  size_t count = (mode & Psf1Mode512) ? 512 : 256;
  // With 512 glyphs of 16 rows the table starts at byte 4 + 8192 = 8196. Height 0 needs its own
  // test below, since the size check alone would let it pass.
  size_t table = 4 + count * font.height;
  if (font.height == 0 || data.size() < table) {
    error = "PSF1 glyphs cut short";
    return false;
  }
  for (size_t g = 0; g < count; ++g) {
    const uint8_t* rows = data.data() + 4 + g * font.height;
    font.glyphs.emplace_back(rows, rows + font.height);
  }
  if (!(mode & (Psf1ModeHasTable | Psf1ModeHasSequences))) return true;
  // Per glyph: 16-bit characters, FFFEh starts sequences (skipped), FFFFh ends.
  size_t glyph = 0;
  // Once a sequence starts, everything up to the glyph's end marker is skipped. The entries 0041h,
  // 0391h, FFFEh, 0041h, 0301h, FFFFh map just the first two characters to the glyph.
  bool in_sequence = false;
  // A table that ends early isn't an error: the remaining glyphs simply get no characters, and an
  // odd last byte is ignored.
  for (size_t p = table; p + 1 < data.size() && glyph < count; p += 2) {
    uint16_t value = ReadLe16(&data[p]);
    if (value == 0xFFFF) {
      ++glyph;
      in_sequence = false;
    } else if (value == 0xFFFE) {
      in_sequence = true;
    } else if (!in_sequence) {
      note_glyph(font, value, int(glyph));
    }
  }
  return true;
}

// Decodes one UTF-8 character at data[p]; returns its length (0 if invalid).
size_t decode_utf8(const std::vector<uint8_t>& data, size_t p, char32_t& out) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  size_t end = p;
  // DecodeAt moves end past the character, so the difference is its length in bytes.
  out = utf8::DecodeAt(text, end);
  return out == utf8::Invalid ? 0 : end - p;
}

bool load_psf2(const std::vector<uint8_t>& data, PsfFont& font, std::string& error) {
  if (data.size() < 32) {
    error = "PSF2 header cut short";
    return false;
  }
  uint32_t header_size = ReadLe32(&data[8]);
  uint32_t flags = ReadLe32(&data[12]);
  uint32_t count = ReadLe32(&data[16]);
  uint32_t bytes_per_glyph = ReadLe32(&data[20]);
  uint32_t height = ReadLe32(&data[24]);
  uint32_t width = ReadLe32(&data[28]);
  // Equal values for bytes_per_glyph and height mean one byte per row. The limits also keep the
  // glyph data at 4096 * 32 = 131072 bytes or less.
  if (width != 8 || height == 0 || height > 32 || bytes_per_glyph != height || count > 4096) {
    error = "only PSF2 fonts 8 pixels wide and up to 32 rows are supported";
    return false;
  }
  // The glyphs start where the header says it ends, not at a fixed 32, so a longer header is
  // skipped.
  size_t table = size_t(header_size) + size_t(count) * bytes_per_glyph;
  if (data.size() < table) {
    error = "PSF2 glyphs cut short";
    return false;
  }
  font.height = int(height);
  for (uint32_t g = 0; g < count; ++g) {
    const uint8_t* rows = data.data() + header_size + size_t(g) * bytes_per_glyph;
    font.glyphs.emplace_back(rows, rows + height);
  }
  if (!(flags & Psf2HasUnicodeTable)) return true;
  // Per glyph: UTF-8 characters, FEh starts sequences (skipped), FFh ends.
  uint32_t glyph = 0;
  bool in_sequence = false;
  // The loop has no step of its own; each branch advances p or returns. FFh and FEh never occur in
  // UTF-8, so testing for them before decoding can't split a character.
  for (size_t p = table; p < data.size() && glyph < count;) {
    if (data[p] == 0xFF) {
      ++glyph;
      in_sequence = false;
      ++p;
    } else if (data[p] == 0xFE) {
      in_sequence = true;
      ++p;
    } else {
      char32_t character = 0;
      size_t length = decode_utf8(data, p, character);
      if (length == 0) {
        error = "PSF2 Unicode table holds invalid UTF-8";
        return false;
      }
      if (!in_sequence) note_glyph(font, character, int(glyph));
      p += length;
    }
  }
  return true;
}

}  // namespace

// Pass an empty font: glyphs are appended and existing characters keep their entries. After a
// failure it may be partly filled.
bool LoadPsfFont(const std::string& path, PsfFont& font, std::string& error) {
  std::vector<uint8_t> data;
  if (!read_whole_file(path, data, error)) return false;
  bool ok;
  if (data.size() >= 2 && std::memcmp(data.data(), Psf1Magic, 2) == 0) {
    ok = load_psf1(data, font, error);
  } else if (data.size() >= 4 && std::memcmp(data.data(), Psf2Magic, 4) == 0) {
    ok = load_psf2(data, font, error);
  } else {
    error = "not a PSF font";
    ok = false;
  }
  // Read errors have returned above with the path already in them; the parsers' messages get it
  // here.
  if (!ok) error = path + ": " + error;
  return ok;
}

}  // namespace fontconv
