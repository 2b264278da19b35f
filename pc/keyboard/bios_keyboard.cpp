// The keyboard BIOS: the IRQ 1 handler that turns scan codes into key words
// in the 16-key buffer, the shift flags at 0040:0017h, and INT 16h.
#include <array>
#include <cstddef>

#include "pc/keyboard.h"
#include "pc/keyboard/bios_key_table.h"
#include "pc/keyboard/keyboard_internal.h"
#include "pc/keyboard/keyboard_unit.h"
#include "pc/keyboard/scan_codes.h"
#include "pc/runtime/interrupt_controller.h"
#include "pc/runtime/machine_internal.h"
#include "pc/vga_ports.h"

namespace pc::detail {
namespace {

constexpr size_t BufferKeys = 16;

// Shift flag bits (0040:0017h).
constexpr uint8_t RightShiftFlag = 0x01;
constexpr uint8_t LeftShiftFlag = 0x02;
constexpr uint8_t CtrlFlag = 0x04;
constexpr uint8_t AltFlag = 0x08;
constexpr uint8_t ScrollLockFlag = 0x10;
constexpr uint8_t NumLockFlag = 0x20;
constexpr uint8_t CapsLockFlag = 0x40;
constexpr uint8_t InsertFlag = 0x80;

struct BiosKeyboard {
  std::array<uint16_t, BufferKeys> buffer{};
  size_t head = 0;
  size_t count = 0;
  uint8_t shift_flags = 0;
  bool extended_prefix = false;   // an E0h was the last code
  bool left_ctrl = false, right_ctrl = false;
  bool left_alt = false, right_alt = false;
  // Lock keys toggle once per press, not at every typematic repeat.
  bool caps_down = false, num_down = false, scroll_down = false, ins_down = false;
};

BiosKeyboard& bios() {
  static BiosKeyboard b;
  return b;
}

void store_key(uint16_t word) {
  BiosKeyboard& b = bios();
  if (b.count == BufferKeys) return;  // full: the key is lost
  b.buffer[(b.head + b.count) % BufferKeys] = word;
  b.count++;
}

void set_flag(uint8_t flag, bool on) {
  if (on) {
    bios().shift_flags |= flag;
  } else {
    bios().shift_flags &= static_cast<uint8_t>(~flag);
  }
}

void toggle_on_press(bool released, bool& down, uint8_t flag) {
  if (released) {
    down = false;
  } else if (!down) {
    down = true;
    bios().shift_flags ^= flag;
  }
}

bool is_letter_key(uint8_t make) {
  return (make >= LetterScanCode('Q') && make <= LetterScanCode('P')) ||
         (make >= LetterScanCode('A') && make <= LetterScanCode('L')) ||
         (make >= LetterScanCode('Z') && make <= LetterScanCode('M'));
}

bool is_keypad_digit_key(uint8_t make) { return make >= ScanHome && make <= ScanDel && make != ScanKeypadMinus && make != ScanKeypadPlus; }

// Shift, Ctrl, Alt and the locks; true when `make` was one of them.
bool track_shift_keys(uint8_t make, bool extended, bool released) {
  BiosKeyboard& b = bios();
  switch (make) {
    case ScanLeftShift:
      if (extended) return true;  // the fake shift of grey keys
      set_flag(LeftShiftFlag, !released);
      return true;
    case ScanRightShift:
      if (extended) return true;
      set_flag(RightShiftFlag, !released);
      return true;
    case ScanCtrl:
      (extended ? b.right_ctrl : b.left_ctrl) = !released;
      set_flag(CtrlFlag, b.left_ctrl || b.right_ctrl);
      return true;
    case ScanAlt:
      (extended ? b.right_alt : b.left_alt) = !released;
      set_flag(AltFlag, b.left_alt || b.right_alt);
      return true;
    case ScanCapsLock: toggle_on_press(released, b.caps_down, CapsLockFlag); return true;
    case ScanNumLock: toggle_on_press(released, b.num_down, NumLockFlag); return true;
    case ScanScrollLock: toggle_on_press(released, b.scroll_down, ScrollLockFlag); return true;
    default: return false;
  }
}

uint16_t translate(uint8_t make, bool extended) {
  const uint8_t flags = bios().shift_flags;
  BiosKeyWords words = LookUpBiosKey(make, extended);
  if (flags & AltFlag) return words.alt;
  if (flags & CtrlFlag) return words.ctrl;
  bool shifted = (flags & (LeftShiftFlag | RightShiftFlag)) != 0;
  if (!extended && is_letter_key(make) && (flags & CapsLockFlag)) shifted = !shifted;
  if (!extended && is_keypad_digit_key(make) && (flags & NumLockFlag)) shifted = !shifted;
  return shifted ? words.shift : words.normal;
}

void process_scan_code(uint8_t code) {
  BiosKeyboard& b = bios();
  if (code == ExtendedPrefix) {
    b.extended_prefix = true;
    return;
  }
  const bool extended = b.extended_prefix;
  b.extended_prefix = false;
  const bool released = (code & BreakBit) != 0;
  const uint8_t make = code & 0x7F;
  if (track_shift_keys(make, extended, released)) return;
  if (make == ScanIns) toggle_on_press(released, b.ins_down, InsertFlag);
  if (released) return;
  uint16_t word = translate(make, extended);
  if (word != 0) store_key(word);
}

}  // namespace

void ResetBiosKeyboard() { bios() = BiosKeyboard{}; }

}  // namespace pc::detail

namespace pc {

// The BIOS's handler talks to the controller and the interrupt controller
// of its own machine directly (a program's handler goes through InPort and
// OutPort).
void BiosKeyboardHandler() {
  uint8_t code = detail::ReadKeyboardPort(KeyboardDataPort);
  // Acknowledge: pulse bit 7 of port B.
  uint8_t port_b = detail::ReadKeyboardPort(KeyboardPortB);
  detail::WriteKeyboardPort(KeyboardPortB, static_cast<uint8_t>(port_b | KeyboardAcknowledgeBit));
  detail::WriteKeyboardPort(KeyboardPortB, port_b);
  detail::process_scan_code(code);
  detail::WriteInterruptControllerPort(InterruptCommandPort, EndOfInterrupt);
}

uint16_t ReadKeyStroke() {
  detail::ServiceMachine();
  detail::BiosKeyboard& b = detail::bios();
  while (b.count == 0) {
    detail::NoteWaitingForKey();
    // Virtual time: frame by frame (each frame may end the run). Real time:
    // the wait ends at the key anyway, so it sleeps through frames nobody
    // needs (the window still wakes it for blink phases and changes).
    uint64_t until_us = detail::GetTimeMode() == detail::TimeMode::Virtual
                            ? detail::GetFrameEndUs()
                            : detail::NowUs() + 250000;
    detail::WaitForKeyboardOrUs(until_us);
  }
  uint16_t word = b.buffer[b.head];
  b.head = (b.head + 1) % detail::BufferKeys;
  b.count--;
  return word;
}

bool PeekKeyStroke(uint16_t& key) {
  detail::ServiceMachine();
  const detail::BiosKeyboard& b = detail::bios();
  if (b.count == 0) {
    detail::NoteIdlePoll();
    return false;
  }
  key = b.buffer[b.head];
  return true;
}

bool StoreKeyStroke(uint16_t key) {
  if (detail::bios().count == detail::BufferKeys) return false;
  detail::store_key(key);
  return true;
}

uint8_t GetShiftFlags() {
  detail::ServiceMachine();
  return detail::bios().shift_flags;
}

void SetTypematicRate(uint8_t delay_code, uint8_t rate_code) {
  detail::SetTypematicCodes(delay_code, rate_code);
}

}  // namespace pc
