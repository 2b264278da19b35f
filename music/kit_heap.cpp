// The kit's heap: blocks for the caller's records, out of a fixed budget,
// so that running out is an error code and never a failure of the program.
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "music/sound_kit.h"

namespace {

struct KitHeap {
  size_t size = DefaultKitHeapSize;
  size_t used = 0;
  std::unordered_map<void*, size_t> blocks;
};

KitHeap& heap() {
  static KitHeap state;
  return state;
}

}  // namespace

void SetKitHeapSize(size_t bytes) { heap().size = bytes; }

int AllocateKitBlock(size_t size, void** block) {
  KitHeap& h = heap();
  *block = nullptr;
  if (size == 0 || size > h.size - h.used) return KitErrorOutOfMemory;
  void* memory = std::calloc(1, size);
  if (!memory) return KitErrorOutOfMemory;
  h.blocks[memory] = size;
  h.used += size;
  *block = memory;
  return KitOk;
}

int FreeKitBlock(void* block) {
  KitHeap& h = heap();
  auto found = h.blocks.find(block);
  if (found == h.blocks.end()) return KitErrorBadBlock;
  h.used -= found->second;
  h.blocks.erase(found);
  std::free(block);
  return KitOk;
}
