// The module engine: MOD and S3M playback through libxmp.
//
// libxmp renders one tick ("frame") at a time; the frames are cut into
// whatever amounts the mixer asks for. What libxmp does not do for us:
// - it never ends a song: it wraps, and the loop count goes up. Playing
//   once therefore ends at the first frame whose loop count is above the
//   one seen when playing started (that frame is not played);
// - its own master volume scales the channel volumes it reports, so the
//   master volume is applied here, to the rendered samples, and the
//   channels report their levels before it;
// - some positions crash or hang it (negative ones, orders that hold skip
//   markers), so only orders that name a pattern are ever passed on.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "pc/sound/row_commands.h"
#include "pc/sound/xmp_library.h"
#include "pc/sound/sound_internal.h"

namespace pc::sound {
namespace {

// The finetune table of MOD samples: the rate that plays C-2 for finetune
// 0..15 (8..15 are -8..-1).
constexpr uint32_t ModFinetuneRateHz[16] = {8363, 8413, 8463, 8529, 8581, 8651, 8723, 8757,
                                            7895, 7941, 7985, 8046, 8107, 8169, 8232, 8280};

struct EngineState {
  xmp_context context = nullptr;
  bool loaded = false;
  bool started = false;  // the player runs (frame information is valid)
  bool playing = false;  // frames are being rendered
  bool looping = false;
  bool is_s3m = false;
  int volume = 64;
  int loop_base = 0;       // loop count at which "once" playing ends beyond
  bool rebase_loop = false;  // take the next frame's loop count as the base
  std::vector<int16_t> pending;  // rendered, not yet mixed (interleaved)
  size_t pending_at = 0;
  xmp_frame_info last_frame{};   // the newest frame handed to the mixer
  bool have_frame = false;
  RowCommandTable commands;      // the file's own effect numbers
};

EngineState& engine() {
  static EngineState state;
  return state;
}

// The library's functions; loaded once a context exists.
const host::XmpLibrary& xmp() { return *host::LoadXmp(); }


void end_player_locked() {
  EngineState& e = engine();
  if (e.started) xmp().xmp_end_player(e.context);
  e.started = false;
  e.playing = false;
  e.have_frame = false;
  e.pending.clear();
  e.pending_at = 0;
}

// Stops the player and lets go of the loaded module; the context stays.
void release_module_locked() {
  EngineState& e = engine();
  end_player_locked();
  if (e.loaded) xmp().xmp_release_module(e.context);
  e.loaded = false;
}

const xmp_module* module_locked() {
  EngineState& e = engine();
  if (!e.loaded) return nullptr;
  xmp_module_info mi;
  xmp().xmp_get_module_info(e.context, &mi);
  return mi.mod;
}

bool is_playable_order(const xmp_module* mod, int position) {
  return mod && position >= 0 && position < mod->len && mod->xxo[position] < mod->pat;
}

// Copies at most size - 1 characters and always terminates.
void copy_text(char* out, size_t size, const char* text) {
  size_t n = text ? strnlen(text, size - 1) : 0;
  std::memcpy(out, text ? text : "", n);
  out[n] = '\0';
}

// Render the next tick into `pending`; false when the song is over.
bool render_next_frame_locked() {
  EngineState& e = engine();
  if (xmp().xmp_play_frame(e.context) != 0) return false;
  xmp_frame_info info;
  xmp().xmp_get_frame_info(e.context, &info);
  if (e.rebase_loop) {
    e.loop_base = info.loop_count;
    e.rebase_loop = false;
  }
  if (!e.looping && info.loop_count > e.loop_base) return false;
  const int16_t* samples = static_cast<const int16_t*>(info.buffer);
  size_t values = static_cast<size_t>(info.buffer_size) / sizeof(int16_t);
  e.pending.assign(samples, samples + values);
  e.pending_at = 0;
  e.last_frame = info;
  e.have_frame = true;
  return true;
}

void fill_module_info_locked(ModuleInfo& info) {
  const xmp_module* mod = module_locked();
  info = ModuleInfo{};
  copy_text(info.name, sizeof info.name, mod->name);
  copy_text(info.format, sizeof info.format, mod->type);
  info.is_s3m = engine().is_s3m;
  info.channel_count = mod->chn;
  info.song_length = mod->len;
  info.pattern_count = mod->pat;
  info.instrument_count = mod->ins;
  info.initial_speed = mod->spd;
  info.initial_bpm = mod->bpm;
  for (int i = 0; i < mod->len && i < MaxModuleOrders; ++i) info.orders[i] = mod->xxo[i];
}


}  // namespace

void render_module_locked(int16_t* out, size_t frames) {
  EngineState& e = engine();
  size_t values = frames * MixChannels;
  while (values > 0) {
    if (!e.playing) {
      std::fill(out, out + values, int16_t{0});
      return;
    }
    if (e.pending_at >= e.pending.size() && !render_next_frame_locked()) {
      e.playing = false;
      continue;
    }
    size_t n = std::min(values, e.pending.size() - e.pending_at);
    const int16_t* from = e.pending.data() + e.pending_at;
    if (e.volume == 64) {
      std::copy_n(from, n, out);
    } else {
      for (size_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(from[i] * e.volume / 64);
    }
    e.pending_at += n;
    out += n;
    values -= n;
  }
}

void close_module_locked() {
  EngineState& e = engine();
  release_module_locked();
  if (e.context) xmp().xmp_free_context(e.context);
  e.context = nullptr;
}

}  // namespace pc::sound

namespace pc {

using sound::engine;
using sound::xmp;

namespace {

// Load through `load` (which calls one of libxmp's loaders) and keep what
// the engine needs to know of the result.
template <typename Loader>
ModuleLoadResult load_with(ModuleInfo* info, const std::vector<uint8_t>& bytes, Loader load) {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  sound::ensure_started_locked();
  sound::release_module_locked();
  auto& e = engine();
  if (!e.context) {
    const host::XmpLibrary* library = host::LoadXmp();
    if (library == nullptr) return ModuleLoadResult::LoadError;
    e.context = library->xmp_create_context();
  }
  if (!e.context) return ModuleLoadResult::LoadError;
  int result = load(e.context);
  if (result != 0) {
    if (result == -XMP_ERROR_SYSTEM) return ModuleLoadResult::FileNotFound;
    if (result == -XMP_ERROR_FORMAT) return ModuleLoadResult::UnknownFormat;
    return ModuleLoadResult::LoadError;
  }
  e.loaded = true;
  e.is_s3m = sound::is_s3m_file(bytes.data(), bytes.size());
  e.commands.Build(bytes.data(), bytes.size());
  if (info) sound::fill_module_info_locked(*info);
  return ModuleLoadResult::Ok;
}

// MOD tags that trackers wrote and the library does not know, with the
// tag it reads the same layout under (eight channels, four bytes a note).
constexpr size_t ModTagOffset = 1080;
struct EquivalentTag {
  char tag[5];
  char known[5];
};
constexpr EquivalentTag EquivalentModTags[] = {{"OCTA", "8CHN"}};

// Gives a MOD with such a tag the equivalent one; false when it has none.
bool give_known_mod_tag(std::vector<uint8_t>& bytes) {
  if (bytes.size() < ModTagOffset + 4) return false;
  for (const EquivalentTag& e : EquivalentModTags) {
    if (std::memcmp(bytes.data() + ModTagOffset, e.tag, 4) != 0) continue;
    std::memcpy(bytes.data() + ModTagOffset, e.known, 4);
    return true;
  }
  return false;
}

ModuleLoadResult load_bytes(std::vector<uint8_t>& bytes, ModuleInfo* info) {
  return load_with(info, bytes, [&](xmp_context context) {
    return xmp().xmp_load_module_from_memory(context, bytes.data(), static_cast<long>(bytes.size()));
  });
}

}  // namespace

// The file is read once; the engine loads those bytes.
ModuleLoadResult LoadModule(const char* path, ModuleInfo* info) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return ModuleLoadResult::FileNotFound;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  const bool read_error = std::ferror(file) != 0;
  std::fclose(file);
  if (read_error) return ModuleLoadResult::LoadError;
  return LoadModuleFromMemory(bytes.data(), bytes.size(), info);
}

ModuleLoadResult LoadModuleFromMemory(const void* data, size_t size, ModuleInfo* info) {
  if (!data || size == 0 || size > 0x7FFFFFFF) return ModuleLoadResult::UnknownFormat;
  const uint8_t* begin = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> bytes(begin, begin + size);
  give_known_mod_tag(bytes);
  return load_bytes(bytes, info);
}

void UnloadModule() {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  sound::ensure_started_locked();
  sound::release_module_locked();
}

bool IsModuleLoaded() {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  return engine().loaded;
}

int GetModuleChannelCount() {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  const xmp_module* mod = sound::module_locked();
  return mod ? mod->chn : 0;
}

bool GetModuleInfo(ModuleInfo& info) {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  if (!engine().loaded) return false;
  sound::fill_module_info_locked(info);
  return true;
}

bool GetModuleInstrument(int index, ModuleInstrumentInfo& instrument) {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  const xmp_module* mod = sound::module_locked();
  if (!mod || index < 0 || index >= mod->ins) return false;
  instrument = ModuleInstrumentInfo{};
  const xmp_instrument& xi = mod->xxi[index];
  sound::copy_text(instrument.name, sizeof instrument.name, xi.name);
  if (xi.nsm <= 0 || !xi.sub) return true;
  const xmp_subinstrument& sub = xi.sub[0];
  instrument.volume = static_cast<uint8_t>(std::clamp(sub.vol, 0, 64));
  if (sub.sid < 0 || sub.sid >= mod->smp) return true;
  const xmp_sample& sample = mod->xxs[sub.sid];
  instrument.sample_length = static_cast<uint32_t>(std::max(sample.len, 0));
  instrument.looping = (sample.flg & XMP_SAMPLE_LOOP) != 0;
  if (instrument.looping) {
    instrument.loop_start = static_cast<uint32_t>(std::max(sample.lps, 0));
    instrument.loop_end = static_cast<uint32_t>(std::max(sample.lpe, 0));
  }
  // libxmp keeps no C2 rate: derive it from the finetune (MOD) or from the
  // transpose and finetune it made of the S3M C2Spd.
  if (engine().is_s3m) {
    double rate = 8363.0 * std::pow(2.0, (128.0 * sub.xpo + sub.fin) / 1536.0);
    instrument.c2_rate_hz = static_cast<uint32_t>(rate + 0.5);
  } else {
    int finetune = (sub.fin / 16) & 15;  // libxmp scales MOD finetune by 16
    instrument.c2_rate_hz = sound::ModFinetuneRateHz[finetune];
  }
  return true;
}

bool StartModule(bool looping) {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  sound::ensure_started_locked();
  auto& e = engine();
  if (!e.loaded) return false;
  sound::end_player_locked();
  if (xmp().xmp_start_player(e.context, static_cast<int>(sound::MixRateHz), 0) != 0) return false;
  // Linear interpolation (libxmp's default, which every start restores):
  // the cheapest that does not alias audibly; nearest-neighbour buzzes on
  // samples played far below their rate, and the spline of the xmp player
  // costs a fifth more for no audible difference in 8-bit samples.
  xmp().xmp_set_player(e.context, XMP_PLAYER_INTERP, XMP_INTERP_LINEAR);
  e.started = true;
  e.playing = true;
  e.looping = looping;
  e.loop_base = 0;
  e.rebase_loop = true;
  return true;
}

void StopModule() {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  sound::ensure_started_locked();
  sound::end_player_locked();
}

void SetModuleLooping(bool looping) {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  sound::ensure_started_locked();
  auto& e = engine();
  // Playing once from here on: the end is the next wrap, not an old one.
  if (e.looping && !looping) e.rebase_loop = true;
  e.looping = looping;
}

bool IsModulePlaying() {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  sound::ensure_started_locked();
  return engine().playing;
}

void SetModuleVolume(int volume) {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  sound::ensure_started_locked();
  engine().volume = std::clamp(volume, 0, 64);
}

int GetModuleVolume() {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  return engine().volume;
}

namespace {

bool jump_locked(int position) {
  auto& e = engine();
  if (!e.playing || !sound::is_playable_order(sound::module_locked(), position)) return false;
  // 0 is "restart pending" (-1) in libxmp, which is what we asked for.
  int result = xmp().xmp_set_position(e.context, position);
  if (result < 0 && !(position == 0 && result == -1)) return false;
  // A jump back is not the song's end.
  e.rebase_loop = true;
  return true;
}

}  // namespace

bool SetModulePosition(int position) {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  sound::ensure_started_locked();
  return jump_locked(position);
}

bool StepModuleOrder(int direction) {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  sound::ensure_started_locked();
  auto& e = engine();
  const xmp_module* mod = sound::module_locked();
  if (!e.playing || !mod || direction == 0) return false;
  xmp_frame_info info;
  xmp().xmp_get_frame_info(e.context, &info);
  int step = direction > 0 ? 1 : -1;
  for (int p = info.pos + step; p >= 0 && p < mod->len; p += step) {
    if (sound::is_playable_order(mod, p)) return jump_locked(p);
  }
  return false;
}

bool GetModuleFrameInfo(ModuleFrameInfo& info) {
  std::lock_guard<std::mutex> guard(sound::sound_lock());
  sound::ensure_started_locked();
  auto& e = engine();
  const xmp_module* mod = sound::module_locked();
  if (!mod || !e.started) return false;
  xmp_frame_info fi;
  if (e.have_frame) {
    fi = e.last_frame;
  } else {
    xmp().xmp_get_frame_info(e.context, &fi);
  }
  info = ModuleFrameInfo{};
  info.position = fi.pos;
  info.pattern = fi.pattern;
  info.row = fi.row;
  info.row_count = fi.num_rows;
  info.speed = fi.speed;
  info.bpm = fi.bpm;
  info.loop_count = fi.loop_count;
  info.time_ms = static_cast<uint32_t>(std::max(fi.time, 0));
  info.total_time_ms = static_cast<uint32_t>(std::max(fi.total_time, 0));
  info.global_volume = fi.volume;
  info.channel_count = std::min(mod->chn, MaxModuleChannels);
  for (int c = 0; c < info.channel_count; ++c) {
    const xmp_channel_info& ci = fi.channel_info[c];
    ModuleChannelInfo& out = info.channels[c];
    bool idle = ci.period == 0;
    out.note = idle ? 255 : ci.note;
    out.instrument = idle ? 255 : ci.instrument;
    out.volume = static_cast<uint8_t>(std::min<int>(ci.volume, 64));
    // Period units are 1/4096 of an Amiga period; 428 plays C-2 at 8363 Hz.
    out.rate_hz = idle ? 0 : static_cast<uint32_t>(428ull * 8363 * 4096 / ci.period);
    out.sample_position = ci.position;
    out.row_note = ci.event.note;
    out.row_instrument = ci.event.ins;
    out.row_volume = ci.event.vol;
    out.row_effect = ci.event.fxt;
    out.row_effect_value = ci.event.fxp;
    const sound::RowCommand command = e.commands.At(fi.pattern, fi.row, c);
    out.row_has_command = command.present;
    out.row_command = command.command;
    out.row_command_value = command.value;
  }
  return true;
}

}  // namespace pc
