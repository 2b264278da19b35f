// "thrash": A minor, 140 BPM at speed 6 (a row is a sixteenth note),
// six channels: drums, hats, bass, lead, chord arpeggio, pad.
// Each pattern is four bars of sixteen rows; the order list runs about
// 82 seconds and ends with a fade.
#include <sstream>
#include <string>

#include "tools/modcompose/song.h"
#include "tools/modcompose/synth.h"

namespace modcompose {
namespace {

constexpr int Channels = 6;
enum Channel { Drums, Hats, Bass, Lead, Arp, Pad };
enum SampleNumber { Kick = 1, Snare, Hat, Crash, BassSaw, LeadPulse, ArpSquare, PadTriangle };

struct Chord {
  int root;  // semitone, 0 = C
  bool minor;
};
constexpr Chord Am{9, true}, F{5, false}, C{0, false}, G{7, false}, E{4, false}, Dm{2, true};

void set_note(ModPattern& p, int row, int channel, uint8_t sample, uint16_t period,
              uint8_t effect = 0, uint8_t parameter = 0) {
  ModCell& cell = CellAt(p, Channels, row, channel);
  cell.sample = sample;
  cell.period = period;
  cell.effect = effect;
  cell.parameter = parameter;
}

void set_effect(ModPattern& p, int row, int channel, uint8_t effect, uint8_t parameter) {
  ModCell& cell = CellAt(p, Channels, row, channel);
  cell.effect = effect;
  cell.parameter = parameter;
}

// One bar of drums: K kick, k soft kick, S snare, s ghost snare, C crash
// (on the hats channel), . nothing.
void drums(ModPattern& p, int bar, const char* steps) {
  for (int i = 0; i < 16 && steps[i]; ++i) {
    int row = bar * 16 + i;
    uint16_t c2 = NotePeriod(2, 0);
    switch (steps[i]) {
      case 'K': set_note(p, row, Drums, Kick, c2); break;
      case 'k': set_note(p, row, Drums, Kick, c2, 0xC, 40); break;
      case 'S': set_note(p, row, Drums, Snare, c2); break;
      case 's': set_note(p, row, Drums, Snare, c2, 0xC, 20); break;
      default: break;
    }
  }
}

// One bar of hats: h closed, H accented, C crash, . nothing.
void hats(ModPattern& p, int bar, const char* steps) {
  for (int i = 0; i < 16 && steps[i]; ++i) {
    int row = bar * 16 + i;
    uint16_t c3 = NotePeriod(3, 0);
    switch (steps[i]) {
      case 'h': set_note(p, row, Hats, Hat, c3, 0xC, 28); break;
      case 'H': set_note(p, row, Hats, Hat, c3, 0xC, 48); break;
      case 'C': set_note(p, row, Hats, Crash, c3, 0xC, 56); break;
      default: break;
    }
  }
}

// A melody line from row `row`: "A-2:4 C-3:2 ---:2 ..." (--- is a rest).
void line(ModPattern& p, int channel, int row, uint8_t sample, uint8_t volume,
          const std::string& notes) {
  std::istringstream in(notes);
  std::string item;
  while (in >> item) {
    std::string note = item.substr(0, 3);
    int length = std::stoi(item.substr(4));
    if (note == "---") {
      set_effect(p, row, channel, 0xC, 0);
    } else {
      set_note(p, row, channel, sample, ParseNote(note), 0xC, volume);
    }
    row += length;
  }
}

// Bass in eighths: root, root, octave, root, with a run into the next bar.
void bass(ModPattern& p, int bar, Chord chord, bool busy) {
  static const int Octave[8] = {1, 1, 2, 1, 1, 2, 1, 2};
  for (int i = 0; i < 8; ++i) {
    int row = bar * 16 + i * 2;
    int octave = busy ? Octave[i] : 1;
    if (!busy && i % 2) continue;
    set_note(p, row, Bass, BassSaw, NotePeriod(octave, chord.root));
  }
}

// The chord as a fast arpeggio (effect 0xy) on every row of the bar.
void arpeggio(ModPattern& p, int bar, Chord chord, uint8_t volume) {
  uint8_t parameter = chord.minor ? 0x37 : 0x47;
  int row = bar * 16;
  set_note(p, row, Arp, ArpSquare, NotePeriod(2, chord.root), 0x0, parameter);
  for (int i = 1; i < 16; ++i) set_effect(p, row + i, Arp, 0x0, parameter);
  // Re-strike on the off-beat with the volume, for a pumping feel.
  set_note(p, row + 8, Arp, ArpSquare, NotePeriod(2, chord.root), 0x0, parameter);
  (void)volume;
}

void pad(ModPattern& p, int bar, int semitone, int octave, uint8_t volume) {
  set_note(p, bar * 16, Pad, PadTriangle, NotePeriod(octave, semitone), 0xC, volume);
}

constexpr const char* BeatPlain = "K...S...K.K.S...";
constexpr const char* BeatDrive = "K..KS..sK.KKS..s";
constexpr const char* BeatFill = "K..KS.SsK.SSSSSS";
constexpr const char* BeatHalf = "K.......S.......";
constexpr const char* HatsEighths = "h.H.h.H.h.H.h.H.";
constexpr const char* HatsSixteenths = "hhHhhhHhhhHhhhHh";

const Chord VerseChords[4] = {Am, F, C, G};
const Chord ChorusChords[4] = {F, G, Am, E};
const Chord BreakChords[4] = {Am, F, Dm, E};

ModPattern intro() {
  ModPattern p = MakeEmptyPattern(Channels);
  set_effect(p, 0, Pad, 0xF, 6);     // speed 6
  set_effect(p, 0, Lead, 0xF, 140);  // 140 BPM
  for (int bar = 0; bar < 4; ++bar) {
    bass(p, bar, VerseChords[bar], bar >= 2);
    hats(p, bar, HatsEighths);
    if (bar >= 2) drums(p, bar, bar == 3 ? BeatFill : BeatPlain);
    if (bar >= 1) arpeggio(p, bar, VerseChords[bar], 32);
  }
  return p;
}

ModPattern verse(bool second) {
  ModPattern p = MakeEmptyPattern(Channels);
  for (int bar = 0; bar < 4; ++bar) {
    bass(p, bar, VerseChords[bar], true);
    hats(p, bar, bar == 0 && !second ? "C.H.h.H.h.H.h.H." : HatsEighths);
    drums(p, bar, bar == 3 && second ? BeatFill : BeatDrive);
    arpeggio(p, bar, VerseChords[bar], 32);
  }
  line(p, Lead, 0, LeadPulse, 44,
       "A-2:4 C-3:2 E-3:2 D-3:4 C-3:4 "
       "C-3:4 A-2:4 F-2:4 A-2:4 "
       "G-2:4 C-3:2 E-3:2 G-3:6 E-3:2 " +
           std::string(second ? "D-3:4 E-3:4 G-3:4 B-2:4" : "D-3:8 B-2:4 G-2:4"));
  if (second) {
    pad(p, 0, 0, 3, 24);  // C over Am
    pad(p, 1, 9, 2, 24);  // A over F
    pad(p, 2, 7, 2, 24);  // G over C
    pad(p, 3, 11, 2, 24); // B over G
  }
  return p;
}

ModPattern chorus() {
  ModPattern p = MakeEmptyPattern(Channels);
  for (int bar = 0; bar < 4; ++bar) {
    bass(p, bar, ChorusChords[bar], true);
    hats(p, bar, bar == 0 ? "ChHhhhHhhhHhhhHh" : HatsSixteenths);
    drums(p, bar, bar == 3 ? BeatFill : BeatDrive);
    arpeggio(p, bar, ChorusChords[bar], 32);
    static const int PadNotes[4] = {9, 11, 0, 11};  // A, B, C, B
    pad(p, bar, PadNotes[bar], bar == 2 ? 3 : 2, 28);
  }
  line(p, Lead, 0, LeadPulse, 48,
       "A-3:2 G-3:2 F-3:4 C-3:4 F-3:4 "
       "G-3:2 F-3:2 D-3:4 B-2:4 D-3:4 "
       "E-3:4 C-3:2 E-3:2 A-3:6 G-3:2 "
       "G#2:8 B-2:4 E-3:4");
  return p;
}

ModPattern breakdown() {
  ModPattern p = MakeEmptyPattern(Channels);
  for (int bar = 0; bar < 4; ++bar) {
    bass(p, bar, BreakChords[bar], false);
    hats(p, bar, bar == 0 ? "C.......h...h..." : "....h.......h.h.");
    drums(p, bar, bar == 3 ? BeatFill : BeatHalf);
    arpeggio(p, bar, BreakChords[bar], 32);
  }
  line(p, Pad, 0, PadTriangle, 40, "E-3:16 F-3:16 F-3:8 D-3:8 E-3:8 G#2:8");
  line(p, Lead, 32, LeadPulse, 30, "A-2:2 ---:2 A-2:2 ---:2 D-3:4 C-3:4 B-2:8 E-3:8");
  return p;
}

ModPattern outro() {
  ModPattern p = MakeEmptyPattern(Channels);
  hats(p, 0, "C...............");
  drums(p, 0, "K...............");
  set_note(p, 0, Bass, BassSaw, NotePeriod(1, 9));
  set_note(p, 0, Lead, LeadPulse, ParseNote("A-2"), 0xC, 40);
  set_note(p, 0, Arp, ArpSquare, NotePeriod(2, 9), 0x0, 0x37);
  set_note(p, 0, Pad, PadTriangle, ParseNote("E-3"), 0xC, 36);
  // Fade every voice out over the rest of the pattern.
  for (int row = 1; row < ModRows; ++row) {
    for (int channel : {Bass, Lead, Pad}) set_effect(p, row, channel, 0xA, 0x01);
    set_effect(p, row, Arp, 0x0, 0x37);
  }
  for (int row = 16; row < ModRows; ++row) set_effect(p, row, Arp, 0xA, 0x01);
  return p;
}

ModSample sample(const char* name, std::vector<int8_t> data, uint8_t volume) {
  ModSample s;
  s.name = name;
  s.data = std::move(data);
  s.volume = volume;
  return s;
}

ModSample tone_sample(const char* name, const Tone& tone, uint8_t volume) {
  ModSample s = sample(name, tone.data, volume);
  s.loop_start = tone.loop_start;
  s.loop_length = tone.loop_length;
  return s;
}

}  // namespace

ModSong ComposeThrash() {
  ModSong song;
  song.title = "kwaz thrash";
  song.channels = Channels;
  song.samples = {
      sample("kick", SynthKick(), 64),
      sample("snare", SynthSnare(), 56),
      sample("hat", SynthHihat(), 40),
      sample("crash", SynthCrash(), 48),
      tone_sample("bass", SynthTone(0, 64), 54),
      tone_sample("lead", SynthTone(1, 32, 25), 44),
      tone_sample("arp", SynthTone(1, 32, 50), 22),
      tone_sample("pad", SynthTone(2, 32), 36),
  };
  song.patterns = {intro(), verse(false), verse(true), chorus(), breakdown(), outro()};
  song.orders = {0, 1, 2, 3, 1, 2, 3, 4, 1, 3, 3, 5};
  return song;
}

}  // namespace modcompose
