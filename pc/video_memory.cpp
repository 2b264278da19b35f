// The memory windows of video_memory.h, passed through the VGA's CPU access
// path (pc/vga/cpu_access.h) one byte at a time, as the bus does.
#include "pc/video_memory.h"

#include "pc/vga/card.h"
#include "pc/vga/cpu_access.h"

namespace pc {

using vga::Card;
using vga::CpuRead;
using vga::CpuWrite;
using vga::Window;

uint8_t PeekText(uint32_t offset) { return CpuRead(Card(), Window::Text, offset); }

void PokeText(uint32_t offset, uint8_t value) { CpuWrite(Card(), Window::Text, offset, value); }

void WriteTextBlock(uint32_t offset, const void* data, size_t length) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < length; ++i) CpuWrite(Card(), Window::Text, offset + uint32_t(i), bytes[i]);
}

void ReadTextBlock(uint32_t offset, void* data, size_t length) {
  uint8_t* bytes = static_cast<uint8_t*>(data);
  for (size_t i = 0; i < length; ++i) bytes[i] = CpuRead(Card(), Window::Text, offset + uint32_t(i));
}

void FillTextBlock(uint32_t offset, uint8_t value, size_t length) {
  for (size_t i = 0; i < length; ++i) CpuWrite(Card(), Window::Text, offset + uint32_t(i), value);
}

uint8_t PeekGraphics(uint32_t offset) { return CpuRead(Card(), Window::Graphics, offset); }

void PokeGraphics(uint32_t offset, uint8_t value) { CpuWrite(Card(), Window::Graphics, offset, value); }

}  // namespace pc
