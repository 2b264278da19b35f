/*
 * Puts a small player interface over the sound engine and checks a module file before the engine
 * sees it. Detection stores its result in detected_card, and the load, volume, start, status and
 * step calls test it first, so KitDetectCard has to run before them. Loading reads the whole file
 * into memory, looks for a known signature and then hands the bytes to the engine.
 */
#include "appgen/music_kit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pc/dos.h"
#include "pc/sound.h"

namespace appgen {
namespace {

uint8_t detected_card = KitCardNone;

constexpr size_t MaxFileNameLength = 127;
constexpr uint32_t SignatureOffset = 1080;

constexpr uint32_t MaxModuleBytes = 4u << 20;  // far beyond any 8-channel MOD

// Reads the whole file through DOS, as the kit loads what it plays.
bool read_module_file(const char* file_name, std::vector<uint8_t>& bytes) {
  uint16_t handle = 0;
  if (pc::DosOpenFile(file_name, pc::DosAccess::Read, handle) != pc::DosOk) return false;
  uint32_t size = 0;
  // The size is checked before the buffer is made, so an oversized file is turned down without
  // allocating room for it.
  bool ok = pc::DosGetFileSize(handle, size) == pc::DosOk && size <= MaxModuleBytes;
  if (ok) {
    bytes.resize(size);
    uint32_t done = 0;
    while (ok && done < size) {
      // DOS read counts are 16-bit, so the file comes in pieces of at most 32768 bytes: 70000
      // bytes take reads of 32768, 32768 and 4464. A read that returns less than asked fails the
      // load, which also keeps the loop from spinning on zero bytes.
      uint16_t want = static_cast<uint16_t>(std::min<uint32_t>(size - done, 0x8000));
      uint16_t got = 0;
      ok = pc::DosReadFile(handle, bytes.data() + done, want, got) == pc::DosOk && got == want;
      done += got;
    }
  }
  pc::DosCloseFile(handle);
  return ok;
}

}  // namespace

int ModSignatureChannels(const uint8_t signature[4]) {
  struct Known {
    const char* tag;
    int channels;
  };
  static constexpr Known Signatures[] = {
      {"M.K.", 4}, {"M!K!", 4}, {"FLT4", 4}, {"4CHN", 4}, {"6CHN", 6},
      {"FLT8", 8}, {"8CHN", 8}, {"CD81", 8}, {"OCTA", 8},
  };
  for (const Known& k : Signatures) {
    // Compares exactly four bytes, since the signature in the file has no terminating zero.
    if (std::memcmp(signature, k.tag, 4) == 0) return k.channels;
  }
  return 0;
}

uint8_t KitDetectCard(uint16_t card_type, uint16_t port, uint8_t irq, uint8_t dma) {
  (void)card_type, (void)port, (void)irq, (void)dma;  // always detect
  pc::SoundCardInfo card = pc::DetectSoundCard();
  detected_card = card.kind == pc::SoundCardKind::None ? KitCardNone : KitCardGravisUltrasound;
  // The engine closes the card itself at shutdown, whichever way the
  // program ends.
  return detected_card;
}

int KitLoadModule(const char* file_name) {
  if (detected_card == KitCardNone) return 0;
  if (std::strlen(file_name) > MaxFileNameLength) return 0;
  std::vector<uint8_t> bytes;
  if (!read_module_file(file_name, bytes)) return 0;
  // The length test must come first: the signature takes bytes 1080..1083, so a file under 1084
  // bytes has none to look at.
  if (bytes.size() < SignatureOffset + 4 || ModSignatureChannels(bytes.data() + SignatureOffset) == 0)
    return 0;
  if (pc::LoadModuleFromMemory(bytes.data(), bytes.size()) != pc::ModuleLoadResult::Ok) return 0;
  return pc::GetModuleChannelCount();
}

void KitSetVolume(int volume) {
  if (detected_card == KitCardNone) return;
  pc::SetModuleVolume(volume);
}

void KitStartPlaying(int loop_flag) {
  if (detected_card == KitCardNone) return;
  pc::StartModule(loop_flag != 0);
}

int KitIsPlaying() {
  if (detected_card == KitCardNone) return 0;
  return pc::IsModulePlaying() ? 1 : 0;
}

void KitStepOrder(int direction) {
  if (detected_card == KitCardNone || (direction != 1 && direction != -1)) return;
  pc::StepModuleOrder(direction);
}

}  // namespace appgen
