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
//   void StoreShortRun(const uint8_t* chars, size_t count);  // optional: the
//       same for a run of fewer than 16, where 16 bytes may be read at
//       `chars` (art is mostly runs of a few blocks between sequences)
//   void StoreChar(uint8_t c);
//   void ControlByte(uint8_t c);      // 7, 8, 10, 12, 13 (other controls are
//                                     // stored as characters)
//   void Command(uint8_t final, const AnsiParameters& parameters);
//   struct QuickCommand;  // optional, with the calls below: a command
//       reduced to data once, when its sequence is remembered, so that each
//       repetition runs without a branch on its letter
//   bool MakeQuickCommand(uint8_t final, const AnsiParameters&,
//                         QuickCommand&) const;  // false: use Command; a
//       quick command may depend on the device's settings, which then
//       calls ForgetRememberedSequences when they change
//   struct FastLane {  // the device's state in locals, for a chain of
//                      // quick commands and short runs
//     void RunQuickCommand(const QuickCommand&);
//     void CarriageReturn();  // as ControlByte(13)
//     bool LineFeed();  // as ControlByte(10); false: nothing done, use it
//     bool StoreShortRun(const uint8_t* chars, size_t count);  // false:
//         // nothing stored, use StoreRun (16 bytes readable at `chars`)
//   };
//   bool CanOpenFastLane();  // false: the chain is not used now
//   FastLane OpenFastLane();  void CloseFastLane(const FastLane&);
//       // no other call of the device while a lane is open
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ansi/ansi_attributes.h"
#include "ansi/ansi_parameters.h"

constexpr uint8_t AnsiEsc = 0x1B;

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

// The first byte below 20h in [p, end), or end.
inline const uint8_t* find_control_byte(const uint8_t* p, const uint8_t* end) {
#if defined(__SSE2__)
  const __m128i high_bits = _mm_set1_epi8(static_cast<char>(0xE0));
  const __m128i zero = _mm_setzero_si128();
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int controls = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(bytes, high_bits), zero));
    if (controls != 0) return p + __builtin_ctz(static_cast<unsigned>(controls));
    p += 16;
  }
#endif
  while (p < end && *p >= 0x20) ++p;
  return p;
}

// The device's reduced command, or nothing for a device without one.
template <typename Device>
struct QuickCommandOf {
  struct type {};
  static constexpr bool present = false;
};
template <typename Device>
  requires requires { typename Device::QuickCommand; }
struct QuickCommandOf<Device> {
  using type = typename Device::QuickCommand;
  static constexpr bool present = true;
};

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
        const uint8_t* run_end = find_control_byte(p + 1, end);
        store_run(device, p, static_cast<size_t>(run_end - p), end);
        previous_ = run_end[-1];
        p = run_end;
        continue;
      }
      ++p;
      if (c < 0x20) {
        if (c == AnsiEsc) {
          if (previous_ == AnsiEsc) {
            device.StoreChar(AnsiEsc);
          } else if (p < end && *p == '[') {
            // The usual opening of a sequence: straight into its
            // parameters, or to the command when the same short sequence
            // was seen before.
            if constexpr (ChainAvailable) {
              if (device.CanOpenFastLane()) {
                p = end - (p - 1) >= ChainCopyBytes ? run_sequence_chain(device, p - 1, end, end)
                                                    : run_chain_on_copy(device, p - 1, end);
                continue;
              }
            }
            SequenceKey key;
            if (const uint8_t* done = run_remembered_sequence(device, p + 1, end, key)) {
              p = done;
              continue;
            }
            start_sequence();
            p = collect_sequence(device, p + 1, end);
            if (key.lo != 0 && !in_sequence_ && SequenceBytes.kind[p[-1]] == SequenceByte::Final) {
              remember_sequence(device, key, p[-1]);
            }
            continue;
          }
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

  // Every remembered sequence is forgotten (their quick commands were made
  // for settings the device no longer has); the parser's state stays.
  void ForgetRememberedSequences() {
    for (RememberedKey& slot : remembered_keys_) slot = RememberedKey{};
  }

 private:
  // Art repeats a handful of short sequences ("0;1;33;44m") thousands of
  // times. A sequence of at most 15 digits and ";" and its final letter,
  // all in the bytes at hand, is looked up by its bytes in a small table of
  // parsed parameters, which spares the byte-by-byte parse. The table holds
  // only what the parse gives, so it changes no result.
  //
  // The key is the sequence bytes after "[", final included, zero-padded
  // to 16 bytes. The bytes looked up may end in any byte, a zero too (a
  // NUL, or the zeros behind a copied end of a write), but a remembered
  // key ends in a final letter, so an empty slot holds a key of FFh bytes,
  // which no bytes looked up give (their first byte would be a final FFh,
  // and the rest zero).
  struct SequenceKey {
    uint64_t lo = 0;
    uint64_t hi = 0;
  };
  // The keys apart from the parameters they stand for, so the lookups
  // touch a small table (64 KB, a set to a cache line) and only a hit
  // without a quick command reads its entry.
  // A slot's key, with what the device made of its command when it could:
  // a hit on a quick command reads nothing else.
  struct alignas(32) RememberedKey {
    SequenceKey key{~uint64_t{0}, ~uint64_t{0}};
    typename QuickCommandOf<Device>::type quick{};
    bool quick_ready = false;
  };
  static_assert(sizeof(RememberedKey) == 32, "a set of two slots is one cache line");
  struct RememberedSequence {
    // 15 text bytes hold at most 15 ";", so 16 parameters.
    int16_t values[16] = {};
    uint8_t count = 0;
    bool folded = false;
    uint8_t fold_keep = 0xFF;
    uint8_t fold_set = 0;
  };
  // Two entries a set, the newer first: a picture's few hundred different
  // sequences then seldom push each other out.
  static constexpr int RememberedSetBits = 10;
  static constexpr int RememberedSlots = 2 << RememberedSetBits;
  static constexpr int MaxRememberedText = 15;

  // Room the chain below needs from the start of a window of control
  // bytes: the 64 bytes of the window, and from a step at its last byte
  // the 16 of a key after the "[" and 16 from the run behind a remembered
  // sequence.
  static constexpr ptrdiff_t ChainRoom = 96;
  // A write's last bytes up to this many from an "ESC [" go through the
  // chain on a copy. A viewer writes a line at a time, and most lines of
  // art are under this: one copy then takes the whole line, where the
  // chain on the write itself would stop ChainRoom bytes short of its end
  // and start again on a copy of the rest.
  static constexpr ptrdiff_t ChainCopyBytes = 256;
#if defined(__SSE2__)
  static constexpr bool ChainAvailable = QuickCommandOf<Device>::present;
#else
  static constexpr bool ChainAvailable = false;
#endif

  static void store_run(Device& device, const uint8_t* p, size_t count, const uint8_t* end) {
    if constexpr (requires { device.StoreShortRun(p, count); }) {
      if (count < 16 && end - p >= 16) {
        device.StoreShortRun(p, count);
      } else {
        device.StoreRun(p, count);
      }
    } else {
      device.StoreRun(p, count);
    }
  }

  // Whether an "ESC [" starts at `p` (2 bytes readable).
  static bool opens_sequence(const uint8_t* p) {
    uint16_t two;
    std::memcpy(&two, p, 2);
    return two == (AnsiEsc | '[' << 8);
  }

  // Bit i set when byte i of the 64 at `p` is a control byte (below 20h).
  static uint64_t control_bits(const uint8_t* p) {
#if defined(__SSE2__)
    const __m128i high_bits = _mm_set1_epi8(static_cast<char>(0xE0));
    const __m128i zero = _mm_setzero_si128();
    auto bits16 = [&](int at) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
      return static_cast<uint64_t>(
          static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(bytes, high_bits), zero))));
    };
    return bits16(0) | bits16(16) << 16 | bits16(32) << 32 | bits16(48) << 48;
#else
    (void)p;
    return 0;
#endif
  }

  // Art is mostly "sequence, a few characters, sequence", and a line end
  // between. From an "ESC [" (with no ESC before it) this takes each
  // sequence with the run of characters behind it (which may be empty) as
  // one step, and a CR or LF with the run behind it as another, without
  // going back to the byte-by-byte loop while ChainRoom bytes are at hand.
  // Every step starts at a control byte and its run ends at the next one,
  // so the control bytes are found 64 at a time, ahead of the steps: no
  // step waits for the parse of the one before to know where it starts.
  // (A remembered sequence holds no control byte: its last byte is a
  // final letter.) It leaves at any other control byte with the parser's
  // state as that loop would leave it.
  // Bytes may be read up to `readable_end` (at or after `end`); those past
  // `end` are zero.
  [[gnu::noinline]] const uint8_t* run_sequence_chain(Device& device, const uint8_t* p, const uint8_t* end,
                                                      const uint8_t* readable_end) {
    typename Device::FastLane lane = device.OpenFastLane();
    auto store_in_lane = [&](const uint8_t* run, size_t count) __attribute__((always_inline)) {
      if (count >= 16 || !lane.StoreShortRun(run, count)) {
        device.CloseFastLane(lane);
        device.StoreRun(run, count);
        lane = device.OpenFastLane();
      }
    };
    // The window's control bytes from `p` on; `p` is the lowest.
    const uint8_t* window = p;
    uint64_t controls = control_bits(window);
    for (;;) {
      controls &= controls - 1;
      // Where the run behind this step ends: the next control byte, in the
      // window, in the 64 bytes after it (the window then moves on), or
      // past them. It is in the window while `controls` is not 0.
      if (controls == 0 && readable_end - window >= 64 + ChainRoom) {
        window += 64;
        controls = control_bits(window);
      }
      const uint8_t* next = controls != 0 ? window + static_cast<unsigned>(std::countr_zero(controls))
                                          : find_control_byte(window + 64, end);
      const uint8_t* run;
      if (opens_sequence(p)) [[likely]] {
        const uint8_t* text = p + 2;
        SequenceKey key;
        size_t length = 0;
        const RememberedKey* hit = key_of(text, key, length) ? find_key(key) : nullptr;
        if (hit == nullptr || !hit->quick_ready) [[unlikely]] {
          device.CloseFastLane(lane);
          bool ended = false;
          p = run_slow_step(device, hit, text, length, end, ended);
          if (!ended) return p;
          lane = device.OpenFastLane();
          // The parse may have gone past `next`: a new window from here.
          if (readable_end - p < ChainRoom) break;
          window = p;
          controls = control_bits(window);
          continue;
        }
        lane.RunQuickCommand(hit->quick);
        run = text + length + 1;
      } else if (*p == '\r') {
        lane.CarriageReturn();
        run = p + 1;
        // Art ends its lines in CR LF: when the next control byte follows
        // at once (and is in the window), there is no run to store, and it
        // is the next step.
        if (run == next && controls != 0) {
          p = next;
          continue;
        }
      } else if (*p == '\n') {
        if (!lane.LineFeed()) {
          device.CloseFastLane(lane);
          device.ControlByte(*p);
          lane = device.OpenFastLane();
        }
        run = p + 1;
      } else {
        break;
      }
      const size_t count = static_cast<size_t>(next - run);
      p = next;
      if (controls != 0) [[likely]] {
        store_in_lane(run, count);  // 16 bytes readable: the window has room behind it
        continue;
      }
      if (readable_end - run >= 16) {
        store_in_lane(run, count);
      } else {
        device.CloseFastLane(lane);
        device.StoreRun(run, count);
        lane = device.OpenFastLane();
      }
      if (readable_end - p < ChainRoom) break;
      window = p;
      controls = control_bits(window);
    }
    device.CloseFastLane(lane);
    // The byte before is the last character of a run, a final letter, a CR
    // or an LF.
    previous_ = p[-1];
    return p;
  }

  // The chain over the last bytes of a write (fewer than ChainCopyBytes
  // from the "ESC ["), copied with ChainRoom zero bytes behind them: a zero
  // byte is a control byte, so every run ends at the end of the data, and
  // no remembered sequence ends in one, so a sequence cut by the end is
  // parsed the slow way and stays open, as in the byte-by-byte loop.
  const uint8_t* run_chain_on_copy(Device& device, const uint8_t* p, const uint8_t* end) {
    alignas(16) uint8_t copy[ChainCopyBytes + ChainRoom];
    const size_t size = static_cast<size_t>(end - p);
    copy_with_zeros(copy, p, size);
    const uint8_t* done = run_sequence_chain(device, copy, copy + size, copy + size + ChainRoom);
    return p + (done - copy);
  }

  // `size` bytes (below ChainCopyBytes) to `to`, then ChainRoom zeros. This
  // runs once per line a viewer writes: vector moves of 16 bytes, the last
  // overlapping the one before, where the library's copy and fill of a
  // size not known here start slowly.
  static void copy_with_zeros(uint8_t* to, const uint8_t* from, size_t size) {
#if defined(__SSE2__)
    auto move16 = [&](size_t at) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at)));
    };
    if (size >= 16) {
      for (size_t at = 0; at + 16 < size; at += 16) move16(at);
      move16(size - 16);
    } else if (size >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + size - 4, from + size - 4, 4);
    } else if (size > 0) {
      to[0] = from[0];
      to[size / 2] = from[size / 2];
      to[size - 1] = from[size - 1];
    }
    // Six stores written out: as a loop the compiler makes it a string
    // fill again.
    static_assert(ChainRoom == 6 * 16);
    const __m128i zero = _mm_setzero_si128();
    auto zero16 = [&](size_t at) { _mm_storeu_si128(reinterpret_cast<__m128i*>(to + size + at), zero); };
    zero16(0);
    zero16(16);
    zero16(32);
    zero16(48);
    zero16(64);
    zero16(80);
#else
    std::memcpy(to, from, size);
    std::memset(to + size, 0, ChainRoom);
#endif
  }

  // A step of the chain the slow way, kept out of the chain's loop: the
  // sequence at `text` from its remembered parameters or parsed (and
  // remembered), then the run behind it. Returns the byte after the run;
  // `ended` is false when the sequence did not end in a final letter, and
  // the byte returned is then where the parse stopped.
  [[gnu::noinline]] const uint8_t* run_slow_step(Device& device, const RememberedKey* hit,
                                                 const uint8_t* text, size_t length, const uint8_t* end,
                                                 bool& ended) {
    const uint8_t* run;
    if (hit != nullptr) {
      run_remembered(device, remembered_[hit - remembered_keys_], text, length);
      run = text + length + 1;
    } else {
      const SequenceKey key = rememberable_key(text);
      start_sequence();
      run = collect_sequence(device, text, end);
      if (in_sequence_ || SequenceBytes.kind[run[-1]] != SequenceByte::Final) return run;
      if (key.lo != 0) remember_sequence(device, key, run[-1]);
    }
    ended = true;
    const uint8_t* run_end = find_control_byte(run, end);
    store_run(device, run, static_cast<size_t>(run_end - run), end);
    return run_end;
  }

  void start_sequence() {
    in_sequence_ = true;
    text_length_ = 0;
    parameters_.count = 0;
    value_ = 0;
    has_content_ = false;
    invalid_ = false;
  }

  // Consumes sequence bytes until the sequence ends or the data runs out.
  // The parameter being collected is kept in locals for the loop.
  const uint8_t* collect_sequence(Device& device, const uint8_t* p, const uint8_t* end) {
    int64_t value = value_;
    bool has_content = has_content_;
    bool invalid = invalid_;
    int text_length = text_length_;
    int count = parameters_.count;
    auto close_parameter = [&] {
      values_[count++] =
          has_content && !invalid ? static_cast<int16_t>(static_cast<uint16_t>(value))
                                  : Device::InvalidParameter;
      value = 0;
      has_content = false;
      invalid = false;
    };
    while (p < end) {
      const uint8_t c = *p++;
      const unsigned digit = static_cast<unsigned>(c) - '0';
      if (digit < 10 && text_length < MaxParameterText) {
        ++text_length;
        has_content = true;
        value = value * 10 + digit;
        if (value > INT32_MAX) {  // too large for a value: invalid
          invalid = true;
          value = INT32_MAX;
        }
        continue;
      }
      const SequenceByte kind = SequenceBytes.kind[c];
      if (kind == SequenceByte::Final) {
        if (has_content) close_parameter();
        parameters_.count = count;
        parameters_.text_empty = text_length == 0;
        parameters_.folded = false;
        parameters_.values = values_;
        in_sequence_ = false;
        previous_ = c;
        device.Command(c, parameters_);
        return p;
      }
      if (kind == SequenceByte::Other || text_length >= MaxParameterText) {
        in_sequence_ = false;  // the byte is dropped
        previous_ = c;
        return p;
      }
      ++text_length;
      if (kind == SequenceByte::Question) {
        has_content = true;
        invalid = true;
      } else {
        close_parameter();
      }
    }
    previous_ = p[-1];
    value_ = value;
    has_content_ = has_content;
    invalid_ = invalid;
    text_length_ = text_length;
    parameters_.count = count;
    return p;
  }

  // One multiplication: keys that differ only where their two halves
  // cancel out share a set, which costs no more than a second look.
  static size_t set_of(const SequenceKey& key) {
    return static_cast<size_t>(((key.lo ^ key.hi) * 0x9E3779B97F4A7C15ull) >> (64 - RememberedSetBits));
  }
  static bool same_key(const SequenceKey& a, const SequenceKey& b) {
    return ((a.lo ^ b.lo) | (a.hi ^ b.hi)) == 0;
  }

  // The key of the sequence whose text starts at `text` (after "["; 16
  // bytes readable there), with `length` its text bytes before the final;
  // false when the text is too long to be remembered.
  static bool key_of(const uint8_t* text, SequenceKey& key, size_t& length) {
    // Eight bytes at a time in a word: the lookup waits for the key, and
    // this gives it sooner than finding the final letter in a vector and
    // loading masks by its place.
    uint64_t lo;
    std::memcpy(&lo, text, 8);
    if constexpr (std::endian::native == std::endian::big) lo = __builtin_bswap64(lo);
    // Digits, ":" and ";" (30h..3Bh) are text, and so are B0h..BBh, which
    // spares a step: a text holding one of them, or a ":" (no parameter
    // character either), is no remembered sequence's (those hold digits,
    // ";" and a final letter), and its sequence, ended unrecognised, is
    // never remembered, so its key simply finds nothing. The top bit of each
    // byte other than those: 30h..3Bh and B0h..BBh move to 0..11 and
    // 80h..8Bh (x), and taking 12 from x | 80h clears the top bit of just
    // those, no byte borrowing from the next.
    constexpr uint64_t Ones = 0x0101010101010101ull;
    constexpr uint64_t Tops = 0x80 * Ones;
    auto others = [](uint64_t word) {
      const uint64_t x = word ^ (0x30 * Ones);
      return ((x | Tops) - 12 * Ones) & Tops;
    };
    // The bytes 0..length (the final's place), the rest cleared: the bits
    // up to the lowest top bit, in the half that holds it. The byte after
    // the text is part of the key, and only sequences that ended in a final
    // letter are remembered, so any other byte there simply finds nothing.
    // Most texts are short: the second half is read only when the first
    // holds text alone.
    const uint64_t others_lo = others(lo);
    if (others_lo != 0) [[likely]] {
      key.lo = lo & (others_lo ^ (others_lo - 1));
      key.hi = 0;
      length = static_cast<unsigned>(std::countr_zero(others_lo)) / 8;
      return true;
    }
    uint64_t hi;
    std::memcpy(&hi, text + 8, 8);
    if constexpr (std::endian::native == std::endian::big) hi = __builtin_bswap64(hi);
    const uint64_t others_hi = others(hi);
    if (others_hi == 0) return false;  // more text than a key holds
    key.lo = lo;
    key.hi = hi & (others_hi ^ (others_hi - 1));
    // A zero byte right after eight bytes of text (a NUL, or the zeros
    // behind a copied end of a write) leaves the second half 0, which
    // find_key takes for a short key: such a key finds nothing anyway.
    if (key.hi == 0) return false;
    length = 8 + static_cast<unsigned>(std::countr_zero(others_hi)) / 8;
    return true;
  }

  // A key whose second half is 0 has its final letter in the first (key_of
  // gives no longer key a second half of 0), which no longer key's first
  // half and no empty slot's holds: its first half alone tells it.
  const RememberedKey* find_key(const SequenceKey& key) const {
    const RememberedKey* set = remembered_keys_ + 2 * set_of(key);
    if (key.hi == 0) {
      if (set[0].key.lo == key.lo) return &set[0];
      if (set[1].key.lo == key.lo) return &set[1];
      return nullptr;
    }
    if (same_key(set[0].key, key)) return &set[0];
    if (same_key(set[1].key, key)) return &set[1];
    return nullptr;
  }

  // The key under which the sequence at `text` (16 bytes readable) may be
  // remembered once it is parsed, or the zero key. Only a sequence that
  // ends at the byte after its key's text may be: "1?5m" must not be found
  // again as "1?".
  static SequenceKey rememberable_key(const uint8_t* text) {
    SequenceKey key;
    size_t length = 0;
    if (!key_of(text, key, length) || SequenceBytes.kind[text[length]] != SequenceByte::Final) return {};
    return key;
  }

  // The device's command for a remembered sequence of `length` text bytes.
  void run_remembered(Device& device, const RememberedSequence& entry, const uint8_t* text, size_t length) {
    parameters_.values = entry.values;
    parameters_.count = entry.count;
    parameters_.text_empty = length == 0;
    parameters_.folded = entry.folded;
    parameters_.fold_keep = entry.fold_keep;
    parameters_.fold_set = entry.fold_set;
    in_sequence_ = false;
    previous_ = text[length];
    device.Command(text[length], parameters_);
  }

  // Runs the sequence starting at `p` (after "[") from the table when it is
  // there and returns the byte after its final letter; otherwise returns
  // nullptr and sets `key` when the sequence can be remembered.
  const uint8_t* run_remembered_sequence(Device& device, const uint8_t* p, const uint8_t* end,
                                         SequenceKey& key) {
    if (end - p < 16) return nullptr;
    size_t length = 0;
    const RememberedKey* hit = key_of(p, key, length) ? find_key(key) : nullptr;
    if (hit == nullptr) {
      key = rememberable_key(p);
      return nullptr;
    }
    run_remembered(device, remembered_[hit - remembered_keys_], p, length);
    return p + length + 1;
  }

  void remember_sequence(const Device& device, const SequenceKey& key, uint8_t final) {
    if (parameters_.count > 16) return;
    const size_t slot = 2 * set_of(key);
    remembered_keys_[slot + 1] = remembered_keys_[slot];
    remembered_[slot + 1] = remembered_[slot];
    RememberedKey& slot_key = remembered_keys_[slot];
    slot_key.key = key;
    slot_key.quick = {};
    slot_key.quick_ready = false;
    if constexpr (QuickCommandOf<Device>::present) {
      slot_key.quick_ready = device.MakeQuickCommand(final, parameters_, slot_key.quick);
    } else {
      (void)device;
      (void)final;
    }
    RememberedSequence& entry = remembered_[slot];
    entry.count = static_cast<uint8_t>(parameters_.count);
    std::memcpy(entry.values, values_, sizeof(entry.values));
    entry.folded = fold_attribute_steps(parameters_, entry.fold_keep, entry.fold_set);
  }

  alignas(64) RememberedKey remembered_keys_[RememberedSlots];
  RememberedSequence remembered_[RememberedSlots];
  bool in_sequence_ = false;
  uint8_t previous_ = 0;
  int text_length_ = 0;
  // The parameter being collected.
  int64_t value_ = 0;
  bool has_content_ = false;
  bool invalid_ = false;
  AnsiParameters parameters_;
  int16_t values_[MaxParameters];
};

