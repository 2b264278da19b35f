// The demo pack's S3M: a short tune in A minor over Am F C G, six
// channels (kick and snare, hats, bass, two voices of chords, the lead),
// with the commands a player screen likes to show: speed and tempo at the
// start, vibrato and volume slides on the lead, note cuts on the hats.
#include "tools/modcompose/s3m_song.h"

#include <string>

#include "tools/modcompose/synth.h"

namespace modcompose {
namespace {

constexpr int Channels = 6;
// Instrument numbers start at 1 and have to follow the order of the list in ComposeDemoS3m, where
// number n is entry n - 1.
enum Instrument : uint8_t { Kick = 1, Snare, Hat, Bass, Pad, Lead };
enum Channel : int { DrumChannel, HatChannel, BassChannel, PadLow, PadHigh, LeadChannel };

S3mInstrument looped_tone(const std::string& name, const Tone& tone, uint8_t volume) {
  S3mInstrument ins;
  ins.name = name;
  ins.data = tone.data;
  ins.looping = true;
  ins.loop_start = tone.loop_start;
  // The tone carries a loop length, the instrument an end position, so the two are added.
  ins.loop_end = tone.loop_start + tone.loop_length;
  ins.volume = volume;
  return ins;
}

S3mInstrument one_shot(const std::string& name, std::vector<int8_t> data, uint8_t volume) {
  S3mInstrument ins;
  ins.name = name;
  ins.data = std::move(data);
  ins.volume = volume;
  return ins;
}

void note(S3mPattern& p, int row, int channel, const char* text, uint8_t instrument,
          uint8_t volume = S3mNoVolume) {
  S3mCell& cell = S3mCellAt(p, Channels, row, channel);
  cell.note = ParseS3mNote(text);
  cell.instrument = instrument;
  cell.volume = volume;
}

// Touches only the command and its info, while note() leaves those two alone. A cell can therefore
// take both calls in either order.
void command(S3mPattern& p, int row, int channel, char letter, uint8_t info) {
  S3mCell& cell = S3mCellAt(p, Channels, row, channel);
  // Commands are stored as numbers counted from A = 1, so 'H' becomes 8 and 'T' becomes 20. The
  // letter has to be a capital.
  cell.command = static_cast<uint8_t>(letter - 'A' + 1);
  cell.info = info;
}

// One bar is 16 rows; a pattern holds four bars, one chord each.
struct Chord {
  const char* bass;
  const char* low;
  const char* high;
};
// The bass has the root of each chord and the two pad voices its third and fifth.
constexpr Chord Progression[4] = {{"A-2", "C-4", "E-4"}, {"F-2", "A-3", "C-4"},
                                  {"C-3", "E-4", "G-4"}, {"G-2", "B-3", "D-4"}};

void drums(S3mPattern& p, bool fill) {
  for (int bar = 0; bar < 4; ++bar) {
    const int r = bar * 16;
    note(p, r + 0, DrumChannel, "C-4", Kick);
    note(p, r + 4, DrumChannel, "C-4", Snare);
    note(p, r + 8, DrumChannel, "C-4", Kick);
    note(p, r + 10, DrumChannel, "C-4", Kick, 40);
    note(p, r + 12, DrumChannel, "C-4", Snare);
    for (int h = 0; h < 16; h += 2) {
      // Hats on rows 0, 4, 8 and 12 of a bar are loud, the ones between them soft.
      note(p, r + h, HatChannel, "C-5", Hat, h % 4 == 0 ? 48 : 28);
      // The soft hats are cut one row after they start. The last cut falls on row 63, still inside
      // the pattern.
      if (h % 4 == 2) S3mCellAt(p, Channels, r + h + 1, HatChannel).note = S3mNoteCut;
    }
  }
  if (fill) {
    // The roll puts snares on rows 56, 58, 60 and 62 with volumes 24, 34, 44 and 54. It has to
    // follow the bar loop, because it replaces two kicks and a snare written there.
    for (int r = 56; r < 64; r += 2) note(p, r, DrumChannel, "C-4", Snare, static_cast<uint8_t>(24 + (r - 56) * 5));
  }
}

void chords(S3mPattern& p) {
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& chord = Progression[bar];
    const int r = bar * 16;
    note(p, r, BassChannel, chord.bass, Bass);
    note(p, r + 6, BassChannel, chord.bass, Bass, 40);
    note(p, r + 8, BassChannel, chord.bass, Bass);
    note(p, r + 14, BassChannel, chord.bass, Bass, 36);
    note(p, r, PadLow, chord.low, Pad, 30);
    note(p, r, PadHigh, chord.high, Pad, 26);
    // Striking the pads again at half bar with less volume makes each chord sink within its bar.
    note(p, r + 8, PadLow, chord.low, Pad, 22);
    note(p, r + 8, PadHigh, chord.high, Pad, 18);
  }
}

// Taking the array by reference lets the compiler insist on 16 entries. Each stands for four rows,
// which fills the 64 rows of a pattern.
void melody(S3mPattern& p, const char* const (&notes)[16]) {
  for (int i = 0; i < 16; ++i) {
    // A dot writes nothing, so the note before it rings on, and the commands below are skipped
    // too.
    if (notes[i][0] == '.') continue;
    note(p, i * 4, LeadChannel, notes[i], Lead, 44);
    // The fourth note of a bar starts on its row 12, so the vibrato comes on row 13 and the slide
    // on row 15. 0x34 means speed 3 and depth 4.
    if (i % 4 == 3) command(p, i * 4 + 1, LeadChannel, 'H', 0x34);  // vibrato on the long notes
    if (i % 4 == 3) command(p, i * 4 + 3, LeadChannel, 'D', 0x04);  // and let them fade
  }
}

}  // namespace

S3mSong ComposeDemoS3m() {
  S3mSong song;
  song.title = "ormu demo groove";
  song.channels = Channels;
  song.speed = 6;
  song.tempo = 125;
  song.instruments = {
      one_shot("kick", SynthKick(), 64),
      one_shot("snare", SynthSnare(), 52),
      one_shot("hat", SynthHihat(), 40),
      looped_tone("bass", SynthTone(0, 64), 56),
      looped_tone("pad", SynthTone(1, 32, 25), 40),
      looped_tone("lead", SynthTone(2, 32), 56),
  };
  // Twice 8363, the customary S3M rate for C, hence the octave. It has to come after the list is
  // assigned.
  song.instruments[Hat - 1].c2_rate = 16726;  // the hats sound an octave up

  S3mPattern intro = MakeEmptyS3mPattern(Channels);
  drums(intro, false);
  chords(intro);
  // The lead has no notes in the intro, so its channel is free for these. Six ticks of 2.5 / 125 s
  // make a row of 0.12 s and a pattern of 7.68 s.
  command(intro, 0, LeadChannel, 'A', 6);
  command(intro, 1, LeadChannel, 'T', 125);

  S3mPattern verse = MakeEmptyS3mPattern(Channels);
  drums(verse, false);
  chords(verse);
  const char* const verse_line[16] = {"A-4", "C-5", "E-5", "D-5", "C-5", "A-4", "C-5", "F-5",
                                      "E-5", "G-5", "E-5", "C-5", "D-5", "B-4", "G-4", "B-4"};
  melody(verse, verse_line);

  S3mPattern answer = MakeEmptyS3mPattern(Channels);
  drums(answer, true);
  chords(answer);
  const char* const answer_line[16] = {"E-5", "D-5", "C-5", "A-4", "F-5", "E-5", "C-5", "A-4",
                                       "G-5", "E-5", "C-5", "E-5", "D-5", "B-4", "D-5", "."};
  melody(answer, answer_line);

  song.patterns = {intro, verse, answer};
  // These are indexes into the patterns: the intro once, then verse and answer twice.
  song.orders = {0, 1, 2, 1, 2};
  return song;
}

}  // namespace modcompose
