// The keyboard and its controller: held keys, typematic repeat, the queue of
// scan codes waiting for IRQ 1, and ports 60h/61h/64h.
#include <algorithm>
#include <array>

#include "pc/keyboard.h"
#include "pc/keyboard/keyboard_internal.h"
#include "pc/keyboard/keyboard_unit.h"
#include "pc/keyboard/scan_codes.h"
#include "pc/runtime/core_clients.h"
#include "pc/runtime/interrupt_controller.h"
#include "pc/runtime/machine_internal.h"
#include "pc/vga_ports.h"

namespace pc::detail {
namespace {

// The keyboard's own buffer of codes not yet taken by the controller; a
// program that never reads loses codes beyond it, as on the real keyboard.
constexpr size_t QueueCapacity = 64;
constexpr uint8_t DefaultDelayCode = 1;   // 500 ms
constexpr uint8_t DefaultRateCode = 0x0B; // 10.9 keys a second

struct KeyboardController {
  std::array<uint8_t, QueueCapacity> queue{};
  size_t queue_head = 0;
  size_t queue_count = 0;
  uint8_t output = 0;          // port 60h
  bool output_full = false;    // status bit 0
  uint8_t port_b = 0;          // port 61h
  bool refresh_toggle = false; // 61h bit 4 flips at every read
  bool awaiting_rate_byte = false;
  std::array<std::array<bool, 128>, 2> held{};  // [extended][make]
  // Typematic repeat of the last key pressed.
  bool repeating = false;
  PcKey repeat_key;
  uint64_t repeat_start_us = 0;  // time of the first repeat
  uint64_t repeats_sent = 0;
  uint8_t delay_code = DefaultDelayCode;
  uint8_t rate_code = DefaultRateCode;
  InterruptHandler vector = nullptr;
};

void connect_to_core();

KeyboardController& controller() {
  static KeyboardController c = (connect_to_core(), KeyboardController{});
  return c;
}

void queue_byte(uint8_t code) {
  KeyboardController& c = controller();
  if (c.queue_count == QueueCapacity) return;
  c.queue[(c.queue_head + c.queue_count) % QueueCapacity] = code;
  c.queue_count++;
}

uint8_t take_byte() {
  KeyboardController& c = controller();
  uint8_t code = c.queue[c.queue_head];
  c.queue_head = (c.queue_head + 1) % QueueCapacity;
  c.queue_count--;
  return code;
}

void queue_key_code(PcKey key, bool release) {
  if (key.extended) queue_byte(ExtendedPrefix);
  queue_byte(static_cast<uint8_t>(key.make | (release ? BreakBit : 0)));
}

uint64_t next_repeat_us() {
  const KeyboardController& c = controller();
  return c.repeat_start_us + TypematicOffsetUs(c.rate_code, c.repeats_sent);
}

}  // namespace

uint64_t TypematicDelayUs(uint8_t delay_code) { return 250000ull * ((delay_code & 3) + 1); }

uint64_t TypematicOffsetUs(uint8_t rate_code, uint64_t n) {
  // Period = (8 + A) * 2^B * 4.1667 ms, A = bits 0-2, B = bits 3-4.
  uint64_t a = rate_code & 7;
  uint64_t b = (rate_code >> 3) & 3;
  return n * (8 + a) * (1ull << b) * 25000 / 6;
}

uint64_t TypematicDelayNowUs() { return TypematicDelayUs(controller().delay_code); }

void SetTypematicCodes(uint8_t delay_code, uint8_t rate_code) {
  KeyboardController& c = controller();
  if (c.repeating) {
    // Keep the repeat that is already due; the new rate counts from there.
    c.repeat_start_us = next_repeat_us();
    c.repeats_sent = 0;
  }
  c.delay_code = delay_code & 3;
  c.rate_code = rate_code & 31;
}

void PressPcKey(PcKey key) {
  KeyboardController& c = controller();
  bool& held = c.held[key.extended][key.make & 0x7F];
  if (held) return;  // the host's own repeat
  held = true;
  queue_key_code(key, false);
  c.repeating = true;
  c.repeat_key = key;
  c.repeat_start_us = NowUs() + TypematicDelayUs(c.delay_code);
  c.repeats_sent = 0;
}

void ReleasePcKey(PcKey key) {
  KeyboardController& c = controller();
  bool& held = c.held[key.extended][key.make & 0x7F];
  if (!held) return;
  held = false;
  queue_key_code(key, true);
  if (c.repeating && c.repeat_key == key) c.repeating = false;
}

void ReleaseAllPcKeys() {
  for (int extended = 0; extended < 2; ++extended) {
    for (int make = 0; make < 128; ++make) {
      if (controller().held[extended][make]) {
        ReleasePcKey(PcKey{static_cast<uint8_t>(make), extended != 0});
      }
    }
  }
}

uint64_t NextTypematicUs() { return controller().repeating ? next_repeat_us() : UINT64_MAX; }

void AdvanceTypematic(uint64_t now_us) {
  KeyboardController& c = controller();
  if (!c.repeating || now_us < next_repeat_us()) return;
  queue_key_code(c.repeat_key, false);
  c.repeats_sent++;
  if (next_repeat_us() <= now_us) {
    // Real time fell behind (a program busy without service points): the
    // keyboard does not send a burst, it goes on from now.
    c.repeat_start_us = now_us + TypematicOffsetUs(c.rate_code, 1);
    c.repeats_sent = 0;
  }
}

namespace {

// The core delivers IRQ 1 and drives the repeat through these.
void connect_to_core() {
  KeyboardClient client;
  client.interrupt_requested = KeyboardInterruptRequested;
  client.run_interrupt = RunKeyboardInterrupt;
  client.next_repeat_us = NextTypematicUs;
  client.advance_repeat = AdvanceTypematic;
  client.bios_handler_installed = BiosHandlerInstalled;
  ConnectKeyboard(client);
}

}  // namespace

void ResetKeyboard() {
  connect_to_core();
  controller() = KeyboardController{};
  controller().vector = BiosKeyboardHandler;
  ResetBiosKeyboard();
}

bool KeyboardInterruptRequested() { return controller().queue_count > 0; }

void RunKeyboardInterrupt() {
  KeyboardController& c = controller();
  c.output = take_byte();
  c.output_full = true;
  InterruptHandler handler = c.vector ? c.vector : BiosKeyboardHandler;
  handler();
}

bool BiosHandlerInstalled() {
  InterruptHandler v = controller().vector;
  return v == nullptr || v == BiosKeyboardHandler;
}

uint8_t ReadKeyboardPort(uint16_t port) {
  KeyboardController& c = controller();
  switch (port) {
    case KeyboardDataPort:
      if (!c.output_full && c.queue_count > 0 && !GetInterruptFlag() && !InInterruptHandler()) {
        // Polled with interrupts off: the controller hands over the next code.
        c.output = take_byte();
      }
      c.output_full = false;
      return c.output;
    case KeyboardPortB:
      c.refresh_toggle = !c.refresh_toggle;
      return static_cast<uint8_t>((c.port_b & ~0x10) | (c.refresh_toggle ? 0x10 : 0));
    default:  // 64h: output buffer full, system flag, keyboard not inhibited
      return static_cast<uint8_t>(((c.output_full || c.queue_count > 0) ? 0x01 : 0) | 0x14);
  }
}

void WriteKeyboardPort(uint16_t port, uint8_t value) {
  KeyboardController& c = controller();
  if (port == KeyboardPortB) {
    c.port_b = value;
  } else if (port == KeyboardDataPort) {
    // Keyboard commands: only "set typematic rate/delay" (F3h, then the
    // rate byte) changes anything here.
    if (c.awaiting_rate_byte) {
      c.awaiting_rate_byte = false;
      SetTypematicCodes((value >> 5) & 3, value & 31);
    } else if (value == 0xF3) {
      c.awaiting_rate_byte = true;
    }
  }
}

}  // namespace pc::detail

namespace pc {

InterruptHandler GetKeyboardVector() {
  InterruptHandler v = detail::controller().vector;
  return v ? v : BiosKeyboardHandler;
}

void SetKeyboardVector(InterruptHandler handler) {
  detail::controller().vector = handler ? handler : BiosKeyboardHandler;
}

}  // namespace pc
