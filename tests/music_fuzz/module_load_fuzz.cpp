// Module loading the way the sound kit does it, on any bytes: the format
// from the first 1084 bytes, the header checks, then (for what passes) the
// engine loads the module, plays a few frames with jumps between orders,
// and every instrument and frame is read back.
#include <cstddef>
#include <cstdint>

#include "music/module_check.h"
#include "music/sound_kit.h"
#include "pc/sound.h"
#include "pc/sound/sound_internal.h"
#include "tests/pc_sound/fake_runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool card_open = [] {
    pc::detail::ReopenSoundCard("silent");
    return true;
  }();
  (void)card_open;
  const ModuleKind kind = IdentifyModule(data, size);
  ReadS3mC2Rates(data, size);
  ReadS3mFlags(data, size);
  if (CheckModuleImage(kind, data, size) != KitOk) return 0;
  pc::ModuleInfo info;
  if (pc::LoadModuleFromMemory(data, size, &info) != pc::ModuleLoadResult::Ok) return 0;
  for (int i = 0; i < info.instrument_count; ++i) {
    pc::ModuleInstrumentInfo instrument;
    pc::GetModuleInstrument(i, instrument);
  }
  if (pc::StartModule(true)) {
    pc::ModuleFrameInfo frame;
    for (int step = 0; step < 4; ++step) {
      fake::AdvanceMs(30);
      pc::GetModuleFrameInfo(frame);
      pc::SetModulePosition((frame.position + 1 + step) % (info.song_length + 1));
      pc::StepModuleOrder(step % 2 ? 1 : -1);
    }
    pc::StopModule();
  }
  pc::UnloadModule();
  return 0;
}
