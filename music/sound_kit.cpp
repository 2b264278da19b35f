// The sound kit's operations over the module engine (see sound_kit.h).
#include "music/sound_kit.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "music/module_check.h"
#include "pc/dos.h"
#include "pc/sound.h"

namespace {

// Runs one module at a time on the module engine and keeps what it knows about it in a single
// KitState. The options are read first (defaults, environment, parameters), then InitKit picks the
// device, PlayModuleFile loads and starts a file, and GetKitInformation fetches a frame whenever
// the caller asks. That frame is kept, and the channel rate and position calls answer from it.
// Calls that take a module accept only the current one, compared by pointer; FreeKitModule and
// CloseKit give it up.
struct KitState {
  bool initialised = false;
  SoundDevice device = SoundDevice::Automatic;
  bool muted = false;  // No Sound on a card that would be heard
  int volume = 64;
  std::vector<std::string> parameters;
  // Owned here: PlayModuleFile allocates it and FreeKitModule deletes it, so callers only borrow
  // the pointer.
  KitModule* module = nullptr;
  // The module record points into this vector, so it must not be resized while the record is in
  // use.
  std::vector<KitInstrument> instruments;
  pc::ModuleFrameInfo frame;  // the newest get-information, for the channel calls
  bool have_frame = false;
  // FFFFh stands for no row yet, so the first information after a start sets the frame flag.
  uint16_t last_row = 0xFFFF, last_position = 0xFFFF;
};

KitState& kit() {
  static KitState state;
  return state;
}

uint16_t clamp16(uint32_t value) { return static_cast<uint16_t>(std::min<uint32_t>(value, 0xFFFF)); }

// Key 60 of the engine is the middle C that S3M files call C-4 and MOD
// files C-2; the kit names notes the S3M way for both.
uint8_t note_byte(uint8_t key) {
  // Key 60 gives 60 / 12 - 1 = 4 and semitone 0, so 40h. Keys 0 to 11 would give octave -1 and are
  // held at 0.
  const int octave = std::clamp(key / 12 - 1, 0, 15);
  return static_cast<uint8_t>(octave << 4 | key % 12);
}

// The whole file through DOS; a FIFO gives what it holds now.
int read_module_file(const char* file_name, std::vector<uint8_t>& bytes) {
  uint16_t handle;
  if (pc::DosOpenFile(file_name, pc::DosAccess::Read, handle) != pc::DosOk) return KitErrorFileOpen;
  uint32_t size = 0;
  if (pc::DosGetFileSize(handle, size) == pc::DosOk && size > DefaultKitHeapSize) {
    // Identify first: a file that is no module says so, however large.
    uint8_t header[ModuleIdentifyBytes];
    uint16_t got = 0;
    pc::DosReadFile(handle, header, sizeof header, got);
    pc::DosCloseFile(handle);
    if (IdentifyModule(header, got) == ModuleKind::Unknown) return KitErrorUnknownModuleFormat;
    return KitErrorModuleTooLarge;
  }
  uint8_t chunk[32768];
  for (;;) {
    uint16_t got = 0;
    if (pc::DosReadFile(handle, chunk, sizeof chunk, got) != pc::DosOk) {
      pc::DosCloseFile(handle);
      return KitErrorFileRead;
    }
    if (got == 0) break;
    // Tested for each chunk as well, because the size asked for above may be missing or smaller
    // than what the reads bring in.
    if (bytes.size() + got > DefaultKitHeapSize) {
      pc::DosCloseFile(handle);
      return KitErrorModuleTooLarge;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  pc::DosCloseFile(handle);
  return KitOk;
}

int load_error(pc::ModuleLoadResult result) {
  switch (result) {
    case pc::ModuleLoadResult::Ok:
      return KitOk;
    case pc::ModuleLoadResult::FileNotFound:
      return KitErrorFileRead;
    case pc::ModuleLoadResult::UnknownFormat:
      return KitErrorUnknownModuleFormat;
    case pc::ModuleLoadResult::LoadError:
      break;
  }
  return KitErrorModuleDamaged;
}

void fill_module_record(KitModule& module, const pc::ModuleInfo& info, ModuleKind kind,
                        const std::vector<uint8_t>& bytes) {
  KitState& k = kit();
  std::memcpy(module.song_name, info.name, sizeof module.song_name);
  // The copy fills the whole field, so a name that is too long is cut here and still ends in a
  // zero.
  module.song_name[sizeof module.song_name - 1] = '\0';
  // The song ends at the first end marker (S3M order 255).
  int length = 0;
  while (length < info.song_length && length < pc::MaxModuleOrders && info.orders[length] != 255) ++length;
  // Orders 0, 1, 255, 2 give a length of 2.
  module.song_length = clamp16(static_cast<uint32_t>(length));
  module.channel_count = clamp16(static_cast<uint32_t>(info.channel_count));
  module.flags = kind == ModuleKind::S3m ? ReadS3mFlags(bytes.data(), bytes.size()) : 0;
  const std::vector<uint32_t> s3m_rates =
      kind == ModuleKind::S3m ? ReadS3mC2Rates(bytes.data(), bytes.size()) : std::vector<uint32_t>();
  k.instruments.assign(static_cast<size_t>(std::max(info.instrument_count, 0)), KitInstrument{});
  for (size_t i = 0; i < k.instruments.size(); ++i) {
    pc::ModuleInstrumentInfo engine_instrument;
    // Passed over, not removed: the record keeps its empty values, so the instruments after it
    // keep their numbers.
    if (!pc::GetModuleInstrument(static_cast<int>(i), engine_instrument)) continue;
    KitInstrument& out = k.instruments[i];
    std::memcpy(out.name, engine_instrument.name, sizeof out.name);
    out.name[sizeof out.name - 1] = '\0';
    // Lengths and loop points above 65535 are held at that value instead of losing their high
    // bits.
    out.sample_length = clamp16(engine_instrument.sample_length);
    out.looping = engine_instrument.looping ? 1 : 0;
    out.loop_start = clamp16(engine_instrument.loop_start);
    out.loop_end = clamp16(engine_instrument.loop_end);
    // A rate read from the S3M file is used even when it is 0; the engine's own rate serves the
    // rest.
    out.c2_rate = i < s3m_rates.size() ? s3m_rates[i] : engine_instrument.c2_rate_hz;
  }
  module.instrument_count = clamp16(static_cast<uint32_t>(k.instruments.size()));
  module.instruments = k.instruments.empty() ? nullptr : k.instruments.data();
}

void apply_volume() {
  KitState& k = kit();
  pc::SetModuleVolume(k.muted ? 0 : k.volume);
}

}  // namespace

int SetKitDefaults() {
  // Replaces the whole set of options, so it must run before the environment and the parameters
  // are parsed.
  SoundOptions = SoundSettings{};
  return KitOk;
}

int ParseKitEnvironment() { return ParseSoundOptionList(pc::DosGetEnvironment("MIDAS"), SoundOptions); }

void RememberProgramParameters(int argc, char** argv) {
  kit().parameters.clear();
  for (int i = 1; i < argc; ++i) kit().parameters.emplace_back(argv[i]);
}

int ParseKitOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const int error = ParseSoundOption(argv[i], SoundOptions);
    // The first bad option ends the parsing; those before it have already been handled.
    if (error != KitOk) return error;
  }
  return KitOk;
}

int ParseKitOptions() {
  for (const std::string& parameter : kit().parameters) {
    const int error = ParseSoundOption(parameter, SoundOptions);
    if (error != KitOk) return error;
  }
  return KitOk;
}

int InitKit() {
  KitState& k = kit();
  // Starting twice closes the kit first, which also frees a module still loaded.
  if (k.initialised) CloseKit();
  const pc::SoundCardInfo card = pc::DetectSoundCard();
  const bool card_answers = card.kind == pc::SoundCardKind::Host || card.kind == pc::SoundCardKind::Wav;
  SoundDevice device = SoundOptions.device;
  // Automatic cannot fail: without a card it becomes No Sound. Another device is refused only when
  // no port, IRQ or DMA was given and no card answers.
  if (device == SoundDevice::Automatic) {
    device = card_answers ? SoundDevice::Gus : SoundDevice::NoSound;
  } else if (device != SoundDevice::NoSound && SoundOptions.port < 0 && SoundOptions.irq < 0 &&
             SoundOptions.dma < 0 && !card_answers) {
    return KitErrorUndetectedDevice;
  }
  // No Sound still plays in time, so the screen moves as with a card.
  pc::UseSilentCardWhenNone();
  k.device = device;
  k.muted = device == SoundDevice::NoSound;
  k.initialised = true;
  // CloseKit leaves the volume alone, so one set before the kit was restarted is applied again
  // here.
  apply_volume();
  return KitOk;
}

int PlayModuleFile(const char* file_name, int effect_channels, KitModule** module) {
  KitState& k = kit();
  if (!k.initialised) return KitErrorNotInitialised;
  // The old module goes before the new file is read, so a failed load leaves none playing.
  if (k.module) FreeKitModule(k.module);
  (void)effect_channels;  // the engine keeps no channels for sound effects
  std::vector<uint8_t> bytes;
  int error = read_module_file(file_name, bytes);
  if (error != KitOk) return error;
  const ModuleKind kind = IdentifyModule(bytes.data(), bytes.size());
  // Refuses the Unknown kind too, so an unidentified file does not reach the engine.
  error = CheckModuleImage(kind, bytes.data(), bytes.size());
  if (error != KitOk) return error;
  pc::ModuleInfo info;
  error = load_error(pc::LoadModuleFromMemory(bytes.data(), bytes.size(), &info));
  if (error != KitOk) return error;
  if (info.channel_count <= 0) {
    // No record owns the loaded module yet, so it has to be unloaded directly, here and below.
    pc::UnloadModule();
    return KitErrorNoChannels;
  }
  auto* record = new (std::nothrow) KitModule;
  if (!record) {
    pc::UnloadModule();
    return KitErrorOutOfMemory;
  }
  fill_module_record(*record, info, kind, bytes);
  // Set before playing, because PlayKitModule accepts only the current module. If that call fails,
  // the record stays with the kit, and the next load or CloseKit frees it.
  k.module = record;
  error = PlayKitModule(record, 0, record->channel_count, 0, 0x7FFF);
  if (error != KitOk) return error;
  *module = record;
  return KitOk;
}

int SetKitMasterVolume(int volume) {
  KitState& k = kit();
  if (!k.initialised) return KitErrorNotInitialised;
  k.volume = std::clamp(volume, 0, 64);
  apply_volume();
  return KitOk;
}

int GetKitInformation(KitPlayInfo* info) {
  KitState& k = kit();
  if (!k.module) return KitErrorNoModule;
  if (!pc::GetModuleFrameInfo(k.frame)) return KitErrorNoModule;
  k.have_frame = true;
  const pc::ModuleFrameInfo& f = k.frame;
  info->speed = clamp16(static_cast<uint32_t>(f.speed));
  info->tempo = clamp16(static_cast<uint32_t>(f.bpm));
  info->position = clamp16(static_cast<uint32_t>(f.position));
  info->pattern = clamp16(static_cast<uint32_t>(f.pattern));
  info->row = clamp16(static_cast<uint32_t>(f.row));
  info->loop_count = clamp16(static_cast<uint32_t>(f.loop_count));
  // A second call within the same row finds no change and clears the flag, so the first caller to
  // ask uses it up.
  info->frame_flag = info->row != k.last_row || info->position != k.last_position;
  k.last_row = info->row;
  k.last_position = info->position;
  if (!info->channels) return KitOk;
  const int count = std::min<int>(info->channel_count, f.channel_count);
  for (int c = 0; c < info->channel_count; ++c) {
    KitChannelInfo& out = info->channels[c];
    out = KitChannelInfo{};
    // The caller's channel count is the size of its array; entries past the engine's channels stay
    // cleared.
    if (c >= count) continue;
    const pc::ModuleChannelInfo& ch = f.channels[c];
    if (ch.row_note != 0 || ch.row_instrument != 0) out.flags |= ChannelRowNote;
    if (ch.row_has_command) out.flags |= ChannelRowCommand;
    // Row notes above 128 count as a cut, whatever key the channel still holds.
    if (ch.row_note > 128)
      out.note = NoteCut;
    else
      out.note = ch.note == 255 ? NoNote : note_byte(ch.note);
    // The engine counts instruments from 0 with 255 for none, the kit from 1 with 0 for none: 4
    // becomes 5.
    out.instrument = ch.instrument == 255 ? 0 : static_cast<uint8_t>(ch.instrument + 1);
    out.volume = std::min<uint8_t>(ch.volume, 64);
    // A channel without a rate shows no bar, though its volume is still reported.
    out.volume_bar = ch.rate_hz == 0 ? 0 : out.volume;
    if (ch.row_has_command) {
      out.command = ch.row_command;
      out.command_value = ch.row_command_value;
    }
  }
  return KitOk;
}

int GetKitChannelRate(int channel, uint32_t* rate_hz) {
  KitState& k = kit();
  // GetKitInformation must have succeeded since the module was started.
  if (!k.have_frame) return KitErrorNoModule;
  if (channel < 0 || channel >= k.frame.channel_count) return KitErrorBadChannel;
  *rate_hz = k.frame.channels[channel].rate_hz;
  return KitOk;
}

int GetKitChannelPosition(int channel, uint16_t* sample_position) {
  KitState& k = kit();
  if (!k.have_frame) return KitErrorNoModule;
  if (channel < 0 || channel >= k.frame.channel_count) return KitErrorBadChannel;
  *sample_position = clamp16(k.frame.channels[channel].sample_position);
  return KitOk;
}

int SetKitPosition(int position) {
  KitState& k = kit();
  if (!k.module) return KitErrorNoModule;
  const int length = k.module->song_length;
  if (length == 0) return KitOk;
  // A position outside the song goes to its first order.
  if (position < 0 || position >= length) position = 0;
  // Orders that hold skip or end markers are passed over, forward.
  for (int n = 0; n < length; ++n) {
    // From order 3 of 5 the tries go 3, 4, 0, 1, 2. If the engine takes none of them, the result
    // is still KitOk.
    if (pc::SetModulePosition((position + n) % length)) return KitOk;
  }
  return KitOk;
}

int StopKitPlaying(KitModule* module) {
  if (!module || module != kit().module) return KitErrorNoModule;
  // The module stays loaded, so PlayKitModule can start it again.
  pc::StopModule();
  return KitOk;
}

int PlayKitModule(KitModule* module, int first_channel, int channel_count, int loop_start,
                  int loop_end) {
  KitState& k = kit();
  if (!module || module != k.module) return KitErrorNoModule;
  if (first_channel != 0 || channel_count < 1 || channel_count > module->channel_count)
    return KitErrorBadChannel;
  (void)loop_end;  // 7FFFh: the whole song, which the engine plays on and on
  // The kit never ends a song itself: the caller watches the loop count.
  if (!pc::StartModule(true)) return KitErrorModuleDamaged;
  apply_volume();
  // The kept frame belongs to the earlier playing, so the channel calls fail until new information
  // is fetched.
  k.have_frame = false;
  k.last_row = k.last_position = 0xFFFF;
  if (loop_start > 0) SetKitPosition(loop_start);
  return KitOk;
}

int FreeKitModule(KitModule* module) {
  KitState& k = kit();
  if (!module || module != k.module) return KitErrorNoModule;
  pc::StopModule();
  pc::UnloadModule();
  delete k.module;
  k.module = nullptr;
  k.instruments.clear();
  k.have_frame = false;
  return KitOk;
}

int CloseKit() {
  KitState& k = kit();
  if (k.module) FreeKitModule(k.module);
  k.initialised = false;
  k.device = SoundDevice::Automatic;
  k.muted = false;
  return KitOk;
}

SoundDevice GetKitDevice() { return kit().device; }
