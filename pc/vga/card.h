// The machine's VGA card: every hardware unit's registers and the video
// memory in one record. The units are plain structs; the functions around
// them take the card (or the unit) they work on, so the scan-out can be a
// pure function of a card.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <new>

#include "pc/vga/attribute_controller.h"
#include "pc/vga/crt_controller.h"
#include "pc/vga/dac.h"
#include "pc/vga/general_registers.h"
#include "pc/vga/graphics_controller.h"
#include "pc/vga/sequencer.h"
#include "pc/vga/video_ram.h"
#include "pc/vga/write_pipeline.h"

namespace pc::vga {

struct VgaCard {
  GeneralRegisters general;
  Sequencer sequencer;
  CrtController crtc;
  GraphicsController graphics;
  AttributeController attribute;
  Dac dac;
  VideoRam ram;
  // Moves on every change the picture may depend on.
  uint64_t change_count = 0;
  // Register port writes, and the part of change_count they made
  // (GetWorkCount looks at the registers again only after a write).
  uint64_t register_writes = 0;
  uint64_t register_changes = 0;
  // The graphics controller's write pipeline as last prepared; CpuWrite
  // prepares it again when the registers it came from differ.
  WritePipeline write_pipeline;
};

// The card's write pipeline for its registers as they are now.
inline const WritePipeline& PreparedWritePipeline(VgaCard& card) {
  WritePipeline& pipeline = card.write_pipeline;
  if (pipeline.key != WritePipelineKey(card.graphics)) pipeline = PrepareWritePipeline(card.graphics);
  return pipeline;
}

// The card the ports and the memory windows reach; inline, as every access
// of a memory window asks for it. Never destroyed: exit handlers may still
// draw.
// Its memory comes zeroed from calloc (fresh pages of the system), and the
// registers are constructed in it: the video memory is not cleared again,
// so a run maps only the pages it uses.
inline VgaCard& Card() {
  static VgaCard* const card = [] {
    void* memory = std::calloc(1, sizeof(VgaCard));
    if (memory == nullptr) throw std::bad_alloc();
    return new (memory) VgaCard;
  }();
  return *card;
}

}  // namespace pc::vga
