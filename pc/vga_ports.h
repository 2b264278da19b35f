// The I/O ports the programs program directly, and the register indexes
// they write through them (pc/ports.h does the port I/O).
//
// The VGA's indexed units take the register index at the index port and the
// value at the data port right after it; OutPortWord writes both at once.
// The attribute controller instead alternates index and data on one port,
// its flip-flop reset by a read of the input status port. The keyboard
// controller and the interrupt controller are the ports an IRQ 1 handler of
// its own needs.
#pragma once
#include <cstdint>

namespace pc {

// VGA ports.
constexpr uint16_t AttributeControllerPort = 0x3C0;  // index and data written in turn
constexpr uint16_t AttributeDataReadPort = 0x3C1;
constexpr uint16_t MiscOutputWritePort = 0x3C2;
constexpr uint16_t SequencerIndexPort = 0x3C4;
constexpr uint16_t SequencerDataPort = 0x3C5;
constexpr uint16_t DacPixelMaskPort = 0x3C6;
constexpr uint16_t DacReadIndexPort = 0x3C7;
constexpr uint16_t DacWriteIndexPort = 0x3C8;
constexpr uint16_t DacDataPort = 0x3C9;  // red, green, blue in turn
constexpr uint16_t GraphicsIndexPort = 0x3CE;
constexpr uint16_t GraphicsDataPort = 0x3CF;
constexpr uint16_t CrtcIndexPort = 0x3D4;  // colour modes
constexpr uint16_t CrtcDataPort = 0x3D5;
constexpr uint16_t InputStatusPort = 0x3DA;  // input status 1; resets the attribute flip-flop

// Input status 1: vertical retrace; display disabled (any blank: what a
// snow check on a CGA-class adapter waits for).
constexpr uint8_t VerticalRetraceBit = 0x08;
constexpr uint8_t DisplayDisabledBit = 0x01;

// Sequencer registers.
constexpr uint8_t SequencerReset = 0x00;
constexpr uint8_t SequencerClockingMode = 0x01;
constexpr uint8_t SequencerMapMask = 0x02;

// CRT controller registers.
constexpr uint8_t CrtcPresetRowScan = 0x08;
constexpr uint8_t CrtcMaxScanLine = 0x09;
constexpr uint8_t CrtcStartAddressHigh = 0x0C;
constexpr uint8_t CrtcStartAddressLow = 0x0D;

// Graphics controller registers.
constexpr uint8_t GraphicsSetReset = 0x00;
constexpr uint8_t GraphicsEnableSetReset = 0x01;
constexpr uint8_t GraphicsMode = 0x05;
constexpr uint8_t GraphicsBitMask = 0x08;

// Attribute controller: bit 5 of the index, set, gives the palette back to
// the display (cleared, the screen is blank while the palette is written).
constexpr uint8_t AttributePaletteAddressSource = 0x20;

// Keyboard controller: the scan code at 60h; port B at 61h, whose bit 7 set
// then cleared acknowledges the code; the status at 64h.
constexpr uint16_t KeyboardDataPort = 0x60;
constexpr uint16_t KeyboardPortB = 0x61;
constexpr uint16_t KeyboardStatusPort = 0x64;
constexpr uint8_t KeyboardAcknowledgeBit = 0x80;

// Interrupt controller: commands at 20h, the IRQ mask at 21h.
constexpr uint16_t InterruptCommandPort = 0x20;
constexpr uint16_t InterruptMaskPort = 0x21;
constexpr uint8_t EndOfInterrupt = 0x20;  // non-specific

}  // namespace pc
