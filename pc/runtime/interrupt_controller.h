// The interrupt controller (ports 20h/21h) and the CPU's interrupt flag, as
// far as the keyboard's IRQ 1 needs them.
//
// IRQ 1 is requested while a scan code waits at the keyboard controller. It
// is delivered at the machine's service points when the interrupt flag is
// set, IRQ 1 is not masked (21h bit 1) and not in service: once delivered,
// it stays in service until the handler sends the end of interrupt (20h to
// port 20h). Handlers are never entered from inside a handler: the handler's
// own port reads are service points too.
#pragma once
#include <cstdint>

namespace pc::detail {

void ResetInterruptController();

uint8_t ReadInterruptControllerPort(uint16_t port);
void WriteInterruptControllerPort(uint16_t port, uint8_t value);

void SetInterruptFlag(bool enabled);
bool GetInterruptFlag();
bool InInterruptHandler();

void DeliverPendingInterrupts();
// How many interrupts have been delivered since power-on.
uint64_t CountDeliveredInterrupts();

}  // namespace pc::detail
