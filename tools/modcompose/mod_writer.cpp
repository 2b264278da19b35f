/*
 * Turns a song held in memory into the bytes of a MOD file and supplies the note lookups for
 * filling its patterns. The writer checks the song's overall shape first, then fills a zeroed
 * header by fixed offsets and appends pattern cells and sample data in the order the format
 * expects. The channel count used to build a pattern has to match the song's, because cells lie in
 * one flat row-by-row array.
 */
#include "tools/modcompose/mod_writer.h"

#include <cstring>

namespace modcompose {
namespace {

constexpr uint16_t PeriodTable[3][12] = {
    {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453},
    {428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226},
    {214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113},
};

void put_be16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = static_cast<uint8_t>(v >> 8);
  out[at + 1] = static_cast<uint8_t>(v);
}

// Longer text is cut at width and no terminator is added. Shorter text relies on the buffer being
// zeroed beforehand.
void put_text(std::vector<uint8_t>& out, size_t at, const std::string& text, size_t width) {
  for (size_t i = 0; i < width && i < text.size(); ++i) out[at + i] = static_cast<uint8_t>(text[i]);
}

}  // namespace

ModPattern MakeEmptyPattern(int channels) {
  ModPattern pattern;
  pattern.cells.resize(static_cast<size_t>(ModRows * channels));
  return pattern;
}

ModCell& CellAt(ModPattern& pattern, int channels, int row, int channel) {
  // With 4 channels, row 2 and channel 3 give cell 11. Neither index is checked here.
  return pattern.cells[static_cast<size_t>(row * channels + channel)];
}

uint16_t NotePeriod(int octave, int semitone) {
  if (octave < 1 || octave > 3 || semitone < 0 || semitone > 11) return 0;
  return PeriodTable[octave - 1][semitone];
}

// Returns 0 for anything it can't read, including a lower-case name or an octave outside 1 to 3.
// "A-2" finds semitone 9 and gives period 254.
uint16_t ParseNote(const std::string& text) {
  static const char* const Names[12] = {"C-", "C#", "D-", "D#", "E-", "F-",
                                        "F#", "G-", "G#", "A-", "A#", "B-"};
  if (text.size() != 3) return 0;
  for (int s = 0; s < 12; ++s) {
    if (text.compare(0, 2, Names[s]) == 0) return NotePeriod(text[2] - '0', s);
  }
  return 0;
}

bool WriteMod(const ModSong& song, std::vector<uint8_t>& out, std::string& error) {
  // 4 and 8 channels as ProTracker and its kin name them; other even
  // counts up to 32 as "nnCH".
  std::string wide;
  const char* signature = song.channels == 4   ? "M.K."
                          : song.channels == 6 ? "6CHN"
                          : song.channels == 8 ? "8CHN"
                                               : nullptr;
  if (!signature && song.channels >= 10 && song.channels <= 32 && song.channels % 2 == 0) {
    // wide is declared outside this block because signature points into it until the header is
    // written.
    wide = std::to_string(song.channels) + "CH";
    signature = wide.c_str();
  }
  // The comma operator stores the message and then returns false; the checks below use the same
  // form.
  if (!signature) return error = "channels must be 4, 6, 8 or an even 10..32", false;
  if (song.samples.size() > 31) return error = "more than 31 samples", false;
  if (song.orders.empty() || song.orders.size() > 128) return error = "1 to 128 orders", false;
  if (song.patterns.empty() || song.patterns.size() > 64) return error = "1 to 64 patterns", false;
  for (uint8_t order : song.orders) {
    if (order >= song.patterns.size()) return error = "an order names a missing pattern", false;
  }
  const size_t cells_per_pattern = static_cast<size_t>(ModRows * song.channels);
  for (const ModPattern& p : song.patterns) {
    if (p.cells.size() != cells_per_pattern) return error = "a pattern of the wrong size", false;
  }

  // The header is 20 bytes of title, 31 sample entries of 30, two single bytes, 128 orders and a
  // 4-byte signature: 1084 in all.
  out.assign(1084, 0);
  put_text(out, 0, song.title, 20);
  for (size_t i = 0; i < song.samples.size(); ++i) {
    const ModSample& s = song.samples[i];
    size_t at = 20 + 30 * i;
    // Lengths are stored in 16-bit words and rounded up: 5 bytes count as 3 words, and the padding
    // byte is added when the data is written.
    size_t words = (s.data.size() + 1) / 2;
    if (words > 0xFFFF) return error = "a sample longer than 128 KB", false;
    if (s.volume > 64 || s.finetune > 15) return error = "a sample volume or finetune out of range", false;
    if (s.loop_length > 0 && (s.loop_start + s.loop_length > words * 2))
      return error = "a sample loop beyond its end", false;
    put_text(out, at, s.name, 22);
    put_be16(out, at + 22, static_cast<uint16_t>(words));
    out[at + 24] = s.finetune;
    out[at + 25] = s.volume;
    put_be16(out, at + 26, static_cast<uint16_t>(s.loop_start / 2));
    // A loop length of one word is how the format says "no loop"; the unused entries below get the
    // same value.
    put_be16(out, at + 28, static_cast<uint16_t>(s.loop_length > 0 ? s.loop_length / 2 : 1));
  }
  for (size_t i = song.samples.size(); i < 31; ++i) put_be16(out, 20 + 30 * i + 28, 1);
  out[950] = static_cast<uint8_t>(song.orders.size());
  out[951] = 0x7F;
  for (size_t i = 0; i < song.orders.size(); ++i) out[952 + i] = song.orders[i];
  std::memcpy(out.data() + 1080, signature, 4);

  for (const ModPattern& p : song.patterns) {
    // Cells are checked while being written, so a failure here leaves a partial file in out.
    for (const ModCell& c : p.cells) {
      if (c.sample > 31 || c.period > 0xFFF || c.effect > 15)
        return error = "a pattern cell out of range", false;
      // The sample number is split over two bytes. Sample 17, period 428, effect 12 and parameter
      // 40h become 11h, ACh, 1Ch, 40h.
      out.push_back(static_cast<uint8_t>((c.sample & 0xF0) | (c.period >> 8)));
      out.push_back(static_cast<uint8_t>(c.period & 0xFF));
      out.push_back(static_cast<uint8_t>(((c.sample & 0x0F) << 4) | c.effect));
      out.push_back(c.parameter);
    }
  }
  // Sample data carries no markers, so its order and padded lengths have to agree with the header
  // entries.
  for (const ModSample& s : song.samples) {
    for (int8_t v : s.data) out.push_back(static_cast<uint8_t>(v));
    if (s.data.size() % 2) out.push_back(0);
  }
  return true;
}

}  // namespace modcompose
