// I/O ports of the virtual PC.
//
// The programs drive the VGA (3C0h-3DAh), the keyboard controller (60h, 61h)
// and the interrupt controller (20h) by port I/O, as on the real machine.
// Every access is decoded here and routed to the hardware unit behind it;
// unknown ports read as FFh and ignore writes.
//
// Reading the input status register (3DAh) is how programs wait for the
// vertical retrace; on the virtual PC such a read also lets machine time
// pass up to the next retrace edge, so polling loops never spin a core and
// headless runs advance deterministically.
#pragma once
#include <cstdint>

namespace pc {

uint8_t InPort(uint16_t port);
void OutPort(uint16_t port, uint8_t value);
// Low byte to `port` (the index), high byte to `port + 1` (the data).
void OutPortWord(uint16_t port, uint16_t value);

// CLI / STI: while disabled, hardware interrupts (the keyboard's IRQ 1) are
// held and delivered when interrupts are enabled again.
void DisableInterrupts();
void EnableInterrupts();

}  // namespace pc
