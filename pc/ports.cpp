// Port decoding: each port goes to the unit behind it.
#include "pc/ports.h"

#include "pc/keyboard/keyboard_internal.h"
#include "pc/runtime/interrupt_controller.h"
#include "pc/runtime/machine_internal.h"
#include "pc/vga/vga.h"
#include "pc/vga_ports.h"

namespace pc {
namespace {

bool is_keyboard_port(uint16_t port) {
  return port == KeyboardDataPort || port == KeyboardPortB || port == KeyboardStatusPort;
}
bool is_interrupt_controller_port(uint16_t port) {
  return port == InterruptCommandPort || port == InterruptMaskPort;
}

}  // namespace

uint8_t InPort(uint16_t port) {
  // A port read is a service point: pending interrupts are delivered first,
  // as they would be between the instructions before it.
  detail::ServiceMachine();
  if (is_keyboard_port(port)) return detail::ReadKeyboardPort(port);
  if (is_interrupt_controller_port(port)) return detail::ReadInterruptControllerPort(port);
  if (vga::HandlesPort(port)) return vga::ReadPort(port);
  return 0xFF;
}

void OutPort(uint16_t port, uint8_t value) {
  // The VGA counts its own changes; the other units' writes are work. The
  // VGA first: drawing programs it port by port.
  if (vga::HandlesPort(port)) {
    vga::WritePort(port, value);
  } else if (is_keyboard_port(port)) {
    detail::NoteMachineWork();
    detail::WriteKeyboardPort(port, value);
  } else if (is_interrupt_controller_port(port)) {
    detail::NoteMachineWork();
    detail::WriteInterruptControllerPort(port, value);
    // An end of interrupt may let the next waiting key through.
    if (!detail::InInterruptHandler()) detail::DeliverPendingInterrupts();
  }
}

void OutPortWord(uint16_t port, uint16_t value) {
  // An index and data pair of the VGA in one pass (drivers program the
  // sequencer and graphics controller so).
  if (vga::HandlesPort(port) && vga::HandlesPort(static_cast<uint16_t>(port + 1))) {
    vga::WritePortWord(port, value);
    return;
  }
  OutPort(port, static_cast<uint8_t>(value & 0xFF));
  OutPort(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

void DisableInterrupts() { detail::SetInterruptFlag(false); }
void EnableInterrupts() { detail::SetInterruptFlag(true); }

}  // namespace pc
