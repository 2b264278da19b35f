// The ANSI escape-sequence parser shared by the two output devices.
//
// Bytes arrive one at a time, in order, whatever the size of a write. Outside
// a sequence a byte is either a control byte (below 20h), the "[" that opens
// a sequence after an ESC, or a character for the device to store. Inside a
// sequence the parser collects digits, ";" and "?" (at most 255 of them) and
// ends the sequence at a final letter (A B C D F H J K h m s u), which the
// device carries out; any other byte ends the sequence and is dropped.
//
// The parameter text is turned into values while it is collected, so a
// command needs no second pass and nothing is allocated: each ";" closes one
// parameter, and the final letter closes a last one that has content. A
// parameter that is empty or contains "?", or whose digits exceed a signed
// 32-bit value, is invalid and takes the device's `InvalidParameter` value;
// a valid one keeps the low 16 bits of its value, signed. Parameters past
// the end of the text read as 0.
//
// The parser state (in-sequence flag, parameter text, previous byte) lives
// as long as its device: it carries over between writes and pictures.
//
// A device provides:
//   static constexpr int16_t InvalidParameter;
//   void StoreRun(const uint8_t* chars, size_t count);  // characters, in order
//   void StoreChar(uint8_t c);
//   void ControlByte(uint8_t c);      // 7, 8, 10, 12, 13 (other controls are
//                                     // stored as characters)
//   void Command(uint8_t final, const AnsiParameters& parameters);
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint8_t AnsiEsc = 0x1B;
constexpr int MaxParameterText = 255;

// The parameters of one sequence, as values.
struct AnsiParameters {
  // 255 characters hold at most 255 ";", each closing one parameter, plus a
  // last one behind them.
  int16_t values[MaxParameterText + 1];
  int count = 0;          // parameters present in the text
  bool text_empty = true; // nothing at all between "[" and the final letter

  int16_t Get(int index) const { return index < count ? values[index] : 0; }
};

// What one byte means inside a sequence.
enum class SequenceByte : uint8_t { Other, Digit, Semicolon, Question, Final };

struct SequenceByteTable {
  SequenceByte kind[256];
  constexpr SequenceByteTable() : kind() {
    for (int c = '0'; c <= '9'; ++c) kind[c] = SequenceByte::Digit;
    kind[static_cast<int>(';')] = SequenceByte::Semicolon;
    kind[static_cast<int>('?')] = SequenceByte::Question;
    for (char c : {'A', 'B', 'C', 'D', 'F', 'H', 'J', 'K', 'h', 'm', 's', 'u'}) {
      kind[static_cast<uint8_t>(c)] = SequenceByte::Final;
    }
  }
};
inline constexpr SequenceByteTable SequenceBytes{};

// Saturating narrowing for the devices' signed 16-bit cursor fields.
inline int16_t clamp_to_int16(int value) {
  if (value > INT16_MAX) return INT16_MAX;
  if (value < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(value);
}

template <typename Device>
class AnsiInterpreter {
 public:
  void Write(Device& device, const uint8_t* data, size_t size) {
    const uint8_t* p = data;
    const uint8_t* const end = data + size;
    while (p < end) {
      if (in_sequence_) {
        p = collect_sequence(device, p, end);
        continue;
      }
      const uint8_t c = *p;
      if (c >= 0x20 && previous_ != AnsiEsc) {
        // A run of characters: everything up to the next control byte is
        // stored as it stands.
        const uint8_t* run_end = p + 1;
        while (run_end < end && *run_end >= 0x20) ++run_end;
        device.StoreRun(p, static_cast<size_t>(run_end - p));
        previous_ = run_end[-1];
        p = run_end;
        continue;
      }
      ++p;
      if (c < 0x20) {
        if (c == AnsiEsc) {
          if (previous_ == AnsiEsc) device.StoreChar(AnsiEsc);
        } else if (c == 7 || c == 8 || c == 10 || c == 12 || c == 13) {
          device.ControlByte(c);
        } else {
          device.StoreChar(c);
        }
      } else if (c == '[') {  // previous byte was ESC
        start_sequence();
      } else {
        device.StoreChar(AnsiEsc);
        device.StoreChar(c);
      }
      previous_ = c;
    }
  }

  bool InSequence() const { return in_sequence_; }
  uint8_t PreviousByte() const { return previous_; }

 private:
  void start_sequence() {
    in_sequence_ = true;
    text_length_ = 0;
    parameters_.count = 0;
    begin_parameter();
  }

  void begin_parameter() {
    value_ = 0;
    has_content_ = false;
    invalid_ = false;
  }

  void close_parameter() {
    int16_t value = Device::InvalidParameter;
    if (has_content_ && !invalid_) value = static_cast<int16_t>(static_cast<uint16_t>(value_));
    parameters_.values[parameters_.count++] = value;
    begin_parameter();
  }

  // Consumes sequence bytes until the sequence ends or the data runs out.
  const uint8_t* collect_sequence(Device& device, const uint8_t* p, const uint8_t* end) {
    while (p < end) {
      const uint8_t c = *p++;
      previous_ = c;
      const SequenceByte kind = SequenceBytes.kind[c];
      if (kind == SequenceByte::Final) {
        if (has_content_) close_parameter();
        parameters_.text_empty = text_length_ == 0;
        in_sequence_ = false;
        device.Command(c, parameters_);
        return p;
      }
      if (kind == SequenceByte::Other || text_length_ >= MaxParameterText) {
        in_sequence_ = false;  // the byte is dropped
        return p;
      }
      ++text_length_;
      if (kind == SequenceByte::Digit) {
        has_content_ = true;
        if (!invalid_) {
          value_ = value_ * 10 + (c - '0');
          if (value_ > INT32_MAX) invalid_ = true;  // too large for the value
        }
      } else if (kind == SequenceByte::Question) {
        has_content_ = true;
        invalid_ = true;
      } else {
        close_parameter();
      }
    }
    return p;
  }

  bool in_sequence_ = false;
  uint8_t previous_ = 0;
  int text_length_ = 0;
  // The parameter being collected.
  int64_t value_ = 0;
  bool has_content_ = false;
  bool invalid_ = false;
  AnsiParameters parameters_;
};

