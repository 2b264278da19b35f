/*
 * Decides when a waiting scan code may enter the keyboard handler, and runs it. Port writes only
 * change the mask and in-service bits; delivery happens in DeliverPendingInterrupts, called from
 * the time keeper's service points and when SetInterruptFlag enables interrupts.
 */
#include "pc/runtime/interrupt_controller.h"

#include "pc/runtime/core_clients.h"
#include "pc/vga_ports.h"

namespace pc::detail {
namespace {

constexpr uint8_t KeyboardIrqBit = 0x02;
constexpr uint8_t SpecificEoiIrq1 = 0x61;

struct InterruptController {
  bool interrupt_flag = true;
  uint8_t mask = 0;           // InterruptMaskPort
  uint8_t in_service = 0;     // one bit per IRQ
  int handler_depth = 0;
  uint64_t delivered = 0;
};

InterruptController& pic() {
  static InterruptController p;
  return p;
}

}  // namespace

void ResetInterruptController() {
  uint64_t delivered = pic().delivered;  // the count only grows
  pic() = InterruptController{};
  pic().delivered = delivered;
}

uint8_t ReadInterruptControllerPort(uint16_t port) {
  if (port == InterruptMaskPort) return pic().mask;
  return pic().in_service;  // 20h: as after OCW3 "read ISR"
}

void WriteInterruptControllerPort(uint16_t port, uint8_t value) {
  InterruptController& p = pic();
  if (port == InterruptMaskPort) {
    p.mask = value;
    return;
  }
  if (value == EndOfInterrupt || value == SpecificEoiIrq1) p.in_service &= ~KeyboardIrqBit;
}

void SetInterruptFlag(bool enabled) {
  pic().interrupt_flag = enabled;
  if (enabled) DeliverPendingInterrupts();
}

bool GetInterruptFlag() { return pic().interrupt_flag; }
uint64_t CountDeliveredInterrupts() { return pic().delivered; }
bool InInterruptHandler() { return pic().handler_depth > 0; }

void DeliverPendingInterrupts() {
  InterruptController& p = pic();
  // One call can deliver several scan codes, but only if the handler acknowledges each; otherwise
  // the in-service bit ends the loop after the first.
  while (p.interrupt_flag && p.handler_depth == 0 && !(p.mask & KeyboardIrqBit) &&
         !(p.in_service & KeyboardIrqBit) && Keyboard().interrupt_requested()) {
    // The CPU clears the interrupt flag on entry and IRET restores it.
    p.in_service |= KeyboardIrqBit;
    // Needed besides the flag: a handler that calls SetInterruptFlag(true) gets back here, and the
    // depth keeps it from being entered again.
    p.handler_depth++;
    p.delivered++;
    p.interrupt_flag = false;
    Keyboard().run_interrupt();
    p.interrupt_flag = true;
    p.handler_depth--;
  }
}

}  // namespace pc::detail
