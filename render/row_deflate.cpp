#include "render/row_deflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "render/row_hash.h"

namespace {

constexpr size_t WindowBytes = 32768;
constexpr int MinMatch = 4;
constexpr int MaxMatch = 258;
// Bytes of a band kept after the history: a copy or a four-byte read that
// starts in the history ends before them.
constexpr size_t SeamBytes = MaxMatch + 8;
// The hash tables' sizes (in bits of the hash) for the largest pictures;
// a picture that fits on one screen gets tables in proportion. The window
// holds 32 Ki positions, so 16 Ki heads are as good as more (pictures come
// out within bytes of 64 Ki heads) in a quarter of the pages.
constexpr int HashBits = 14;
constexpr int RowHashBits = 14;
// Hash-chain entries tried per position once the row candidates fall
// short: more over a picture's first bytes, a cost bounded per picture
// that makes small pictures, whose time is mostly the program's start,
// small; less on the rest of a big one. Over 80 small pictures 48 costs
// 15 % less time than 64 for 0.3-1.5 % more bytes (32: 2.8 % more).
constexpr int FirstChainDepth = 48;
constexpr size_t FirstBytes = size_t{2} << 20;
constexpr int ChainDepth = 16;
// A copy this long is taken without searching the chain.
constexpr int LongEnough = 64;
// Every position of a copy up to this long is hashed; of a longer one
// every CopyHashStride-th, since its bytes are in the window already, and
// of a copy of a row above every RowCopyHashStride-th: the chains hold its
// source's positions just a row or two back. An odd stride meets every
// phase of the 4-byte and 4.5-byte cells (over 80 small pictures 3 costs
// 10 % less time than 2 for 0.5-1 % more bytes; 4 and more lose the
// 8-dot cells' phases and grow wide pictures by more).
constexpr int HashedCopyLength = 24;
constexpr size_t CopyHashStride = 2;
constexpr size_t RowCopyHashStride = 3;
// A copy shorter than this is put off when the next position has a longer
// one; once it is GoodEnough long, a quarter of the chain is tried there.
constexpr int LazyBelow = 32;
constexpr int GoodEnough = 8;
// Symbols a block holds before its codes are made and it is written.
constexpr size_t BlockSymbols = size_t{1} << 16;

constexpr int LiteralCodes = 286;
constexpr int DistanceCodes = 30;
constexpr int EndOfBlock = 256;

// One literal (Distance 0, the byte in Length) or one copy.
struct Symbol {
  uint16_t Length;
  uint16_t Distance;
};

// Deflate's length codes: 3..258 as code 257..285 and extra bits.
struct LengthCode {
  uint16_t code;
  uint8_t extra_bits;
  uint16_t extra;
};
constexpr LengthCode length_code(int length) {
  if (length == 258) return {285, 0, 0};
  const int x = length - 3;
  if (x < 8) return {static_cast<uint16_t>(257 + x), 0, 0};
  const int top = 31 - __builtin_clz(static_cast<unsigned>(x));
  return {static_cast<uint16_t>(257 + 4 * (top - 1) + (x >> (top - 2) & 3)), static_cast<uint8_t>(top - 2),
          static_cast<uint16_t>(x & ((1 << (top - 2)) - 1))};
}

// Distances 1..32768 as code 0..29 and extra bits.
constexpr LengthCode distance_code(int distance) {
  const int x = distance - 1;
  if (x < 4) return {static_cast<uint16_t>(x), 0, 0};
  const int top = 31 - __builtin_clz(static_cast<unsigned>(x));
  return {static_cast<uint16_t>(2 * top + (x >> (top - 1) & 1)), static_cast<uint8_t>(top - 1),
          static_cast<uint16_t>(x & ((1 << (top - 1)) - 1))};
}

// The codes of every length, and of every distance by its code's range:
// distances above 512 share a code in steps of 128 (their extra bits are
// the distance's own low bits).
struct CodeTables {
  LengthCode lengths[MaxMatch + 1] = {};
  LengthCode distances_small[512] = {};  // distance 1..512
  LengthCode distances_large[WindowBytes / 128] = {};
  constexpr CodeTables() {
    for (int l = 3; l <= MaxMatch; ++l) lengths[l] = length_code(l);
    for (int d = 1; d <= 512; ++d) distances_small[d - 1] = distance_code(d);
    for (size_t i = 0; i < WindowBytes / 128; ++i) distances_large[i] = distance_code(static_cast<int>(i * 128 + 1));
  }
  const LengthCode& distance(int d) const {
    return d <= 512 ? distances_small[d - 1] : distances_large[(d - 1) >> 7];
  }
};
// Made by the compiler: part of the program's image, nothing to compute
// at start.
constexpr CodeTables CompiledCodeTables;
const CodeTables& code_tables() { return CompiledCodeTables; }

// Bits written from the least significant end, as deflate packs them.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Put(uint32_t bits, int count) {
    buffer_ |= uint64_t{bits} << filled_;
    filled_ += count;
    if (filled_ >= 32) {
      const uint8_t bytes[4] = {static_cast<uint8_t>(buffer_), static_cast<uint8_t>(buffer_ >> 8),
                                static_cast<uint8_t>(buffer_ >> 16), static_cast<uint8_t>(buffer_ >> 24)};
      out_.insert(out_.end(), bytes, bytes + 4);
      buffer_ >>= 32;
      filled_ -= 32;
    }
  }
  // The last byte completed with zero bits.
  void Flush() {
    for (; filled_ > 0; filled_ -= 8, buffer_ >>= 8) out_.push_back(static_cast<uint8_t>(buffer_));
    filled_ = 0;
    buffer_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint64_t buffer_ = 0;
  int filled_ = 0;
};

// Huffman code lengths in place (Moffat and Katajainen): `a` holds `n`
// weights in ascending order and receives their code lengths.
void minimum_redundancy_lengths(uint32_t* a, int n) {
  if (n == 0) return;
  if (n == 1) {
    a[0] = 1;
    return;
  }
  a[0] += a[1];
  int root = 0, leaf = 2;
  for (int next = 1; next < n - 1; ++next) {
    if (leaf >= n || a[root] < a[leaf]) {
      a[next] = a[root];
      a[root++] = static_cast<uint32_t>(next);
    } else {
      a[next] = a[leaf++];
    }
    if (leaf >= n || (root < next && a[root] < a[leaf])) {
      a[next] += a[root];
      a[root++] = static_cast<uint32_t>(next);
    } else {
      a[next] += a[leaf++];
    }
  }
  a[n - 2] = 0;
  for (int next = n - 3; next >= 0; --next) a[next] = a[a[next]] + 1;
  int available = 1, used = 0, depth = 0;
  int root2 = n - 2, next = n - 1;
  while (available > 0) {
    while (root2 >= 0 && static_cast<int>(a[root2]) == depth) {
      ++used;
      --root2;
    }
    while (available > used) {
      a[next--] = static_cast<uint32_t>(depth);
      --available;
    }
    available = 2 * used;
    ++depth;
    used = 0;
  }
}

uint16_t reverse_bits(uint16_t code, int length) {
  uint16_t r = 0;
  for (int i = 0; i < length; ++i, code >>= 1) r = static_cast<uint16_t>(r << 1 | (code & 1));
  return r;
}

// A canonical prefix code of at most `limit` bits a symbol for `n`
// symbols with the counts `freq`; every used symbol gets a code, and at
// least two symbols do, so the code is always complete.
struct PrefixCode {
  uint8_t lengths[LiteralCodes] = {};
  uint16_t codes[LiteralCodes] = {};  // bit-reversed, ready to write
};
void build_code(const uint32_t* freq, int n, int limit, PrefixCode& code) {
  struct Used {
    uint32_t freq;
    uint16_t symbol;
  };
  Used used[LiteralCodes];
  int m = 0;
  for (int s = 0; s < n; ++s)
    if (freq[s] > 0) used[m++] = {freq[s], static_cast<uint16_t>(s)};
  for (int s = 0; m < 2; ++s)
    if (freq[s] == 0) used[m++] = {1, static_cast<uint16_t>(s)};
  std::sort(used, used + m, [](const Used& a, const Used& b) { return a.freq != b.freq ? a.freq < b.freq : a.symbol < b.symbol; });
  uint32_t weights[LiteralCodes];
  for (int i = 0; i < m; ++i) weights[i] = used[i].freq;
  minimum_redundancy_lengths(weights, m);
  // Codes longer than the limit: the deepest are moved up, keeping the
  // code complete (Kraft sum exactly one).
  int count[64] = {};
  for (int i = 0; i < m; ++i) ++count[std::min<uint32_t>(weights[i], 63)];
  for (int l = limit + 1; l < 64; ++l) {
    count[limit] += count[l];
    count[l] = 0;
  }
  uint32_t total = 0;
  for (int l = limit; l > 0; --l) total += static_cast<uint32_t>(count[l]) << (limit - l);
  while (total != (1u << limit)) {
    --count[limit];
    for (int l = limit - 1; l > 0; --l)
      if (count[l] > 0) {
        --count[l];
        count[l + 1] += 2;
        break;
      }
    --total;
  }
  std::memset(code.lengths, 0, sizeof code.lengths);
  int j = m;
  for (int l = 1; l <= limit; ++l)
    for (int k = count[l]; k > 0; --k) code.lengths[used[--j].symbol] = static_cast<uint8_t>(l);
  uint16_t next[16] = {};
  int per_length[16] = {};
  for (int s = 0; s < n; ++s) ++per_length[code.lengths[s]];
  per_length[0] = 0;
  uint16_t c = 0;
  for (int l = 1; l < 16; ++l) {
    c = static_cast<uint16_t>((c + per_length[l - 1]) << 1);
    next[l] = c;
  }
  for (int s = 0; s < n; ++s)
    if (code.lengths[s] > 0) code.codes[s] = reverse_bits(next[code.lengths[s]]++, code.lengths[s]);
}

// Writes one block of `symbols`, with the codes made for them or with the
// fixed codes, whichever is shorter.
void write_block(BitWriter& bits, const Symbol* symbols, size_t count, bool last) {
  const CodeTables& t = code_tables();
  uint32_t literal_freq[LiteralCodes] = {};
  uint32_t distance_freq[DistanceCodes] = {};
  for (size_t i = 0; i < count; ++i) {
    if (symbols[i].Distance == 0) {
      ++literal_freq[symbols[i].Length];
    } else {
      ++literal_freq[t.lengths[symbols[i].Length].code];
      ++distance_freq[t.distance(symbols[i].Distance).code];
    }
  }
  literal_freq[EndOfBlock] = 1;
  PrefixCode literals, distances;
  build_code(literal_freq, LiteralCodes, 15, literals);
  build_code(distance_freq, DistanceCodes, 15, distances);

  // The code lengths, run-length coded: 16 repeats the previous length
  // 3-6 times, 17 and 18 write 3-10 and 11-138 zeros.
  int literal_count = LiteralCodes, distance_count = DistanceCodes;
  while (literal_count > 257 && literals.lengths[literal_count - 1] == 0) --literal_count;
  while (distance_count > 1 && distances.lengths[distance_count - 1] == 0) --distance_count;
  uint8_t all[LiteralCodes + DistanceCodes];
  std::memcpy(all, literals.lengths, literal_count);
  std::memcpy(all + literal_count, distances.lengths, distance_count);
  const int total = literal_count + distance_count;
  struct Run {
    uint8_t symbol;
    uint8_t extra;
  };
  Run runs[LiteralCodes + DistanceCodes];
  int run_count = 0;
  uint32_t length_freq[19] = {};
  for (int i = 0; i < total;) {
    const uint8_t l = all[i];
    int n = 1;
    while (i + n < total && all[i + n] == l) ++n;
    i += n;
    if (l == 0) {
      while (n >= 11) {
        const int k = std::min(n, 138);
        runs[run_count++] = {18, static_cast<uint8_t>(k - 11)};
        n -= k;
      }
      if (n >= 3) {
        runs[run_count++] = {17, static_cast<uint8_t>(n - 3)};
        n = 0;
      }
    } else {
      runs[run_count++] = {l, 0};
      --n;
      while (n >= 3) {
        const int k = std::min(n, 6);
        runs[run_count++] = {16, static_cast<uint8_t>(k - 3)};
        n -= k;
      }
    }
    for (; n > 0; --n) runs[run_count++] = {l, 0};
  }
  for (int i = 0; i < run_count; ++i) ++length_freq[runs[i].symbol];
  PrefixCode length_code_code;
  build_code(length_freq, 19, 7, length_code_code);
  static const uint8_t order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  int order_count = 19;
  while (order_count > 4 && length_code_code.lengths[order[order_count - 1]] == 0) --order_count;

  // Sizes of both ways, leaving out the extra bits, which are the same.
  uint64_t dynamic_bits = 14 + 3 * static_cast<uint64_t>(order_count);
  for (int i = 0; i < run_count; ++i) {
    static const uint8_t run_extra[19] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};
    dynamic_bits += length_code_code.lengths[runs[i].symbol] + run_extra[runs[i].symbol];
  }
  uint64_t fixed_bits = 0;
  for (int s = 0; s < LiteralCodes; ++s) {
    dynamic_bits += uint64_t{literal_freq[s]} * literals.lengths[s];
    fixed_bits += uint64_t{literal_freq[s]} * (s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8);
  }
  for (int s = 0; s < DistanceCodes; ++s) {
    dynamic_bits += uint64_t{distance_freq[s]} * distances.lengths[s];
    fixed_bits += uint64_t{distance_freq[s]} * 5;
  }

  if (fixed_bits <= dynamic_bits) {
    bits.Put(last ? 1 : 0, 1);
    bits.Put(1, 2);
    for (int s = 0; s < LiteralCodes; ++s) {
      const int l = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
      const int base = s < 144 ? 0x30 : s < 256 ? 0x190 - 144 : s < 280 ? -256 : 0xC0 - 280;
      literals.lengths[s] = static_cast<uint8_t>(l);
      literals.codes[s] = reverse_bits(static_cast<uint16_t>(base + s), l);
    }
    for (int s = 0; s < DistanceCodes; ++s) {
      distances.lengths[s] = 5;
      distances.codes[s] = reverse_bits(static_cast<uint16_t>(s), 5);
    }
  } else {
    bits.Put(last ? 1 : 0, 1);
    bits.Put(2, 2);
    bits.Put(static_cast<uint32_t>(literal_count - 257), 5);
    bits.Put(static_cast<uint32_t>(distance_count - 1), 5);
    bits.Put(static_cast<uint32_t>(order_count - 4), 4);
    for (int i = 0; i < order_count; ++i) bits.Put(length_code_code.lengths[order[i]], 3);
    for (int i = 0; i < run_count; ++i) {
      const Run& r = runs[i];
      bits.Put(length_code_code.codes[r.symbol], length_code_code.lengths[r.symbol]);
      if (r.symbol == 16) bits.Put(r.extra, 2);
      if (r.symbol == 17) bits.Put(r.extra, 3);
      if (r.symbol == 18) bits.Put(r.extra, 7);
    }
  }
  for (size_t i = 0; i < count; ++i) {
    const Symbol& s = symbols[i];
    if (s.Distance == 0) {
      bits.Put(literals.codes[s.Length], literals.lengths[s.Length]);
    } else {
      const LengthCode& l = t.lengths[s.Length];
      bits.Put(literals.codes[l.code], literals.lengths[l.code]);
      if (l.extra_bits) bits.Put(l.extra, l.extra_bits);
      const LengthCode& d = t.distance(s.Distance);
      bits.Put(distances.codes[d.code], distances.lengths[d.code]);
      if (d.extra_bits) bits.Put((s.Distance - 1u) & ((1u << d.extra_bits) - 1), d.extra_bits);
    }
  }
  bits.Put(literals.codes[EndOfBlock], literals.lengths[EndOfBlock]);
}

uint32_t load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

uint32_t hash4(const uint8_t* p, int bits) { return (load32(p) * 0x9E3779B1u) >> (32 - bits); }

// Bytes equal at `a` and `b`, up to `limit`.
int match_length(const uint8_t* a, const uint8_t* b, int limit) {
  int n = 0;
  while (n + 8 <= limit) {
    uint64_t x, y;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (x != y) return n + (__builtin_ctzll(x ^ y) >> 3);
    n += 8;
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}


}  // namespace

// The parse: where each position's longest copy is, looked for in the
// order of likelihood: the distance of the last copy, the row above, an
// earlier row with the same contents (at a row start), the row two above
// (the scan lines of the shading characters alternate), then the
// positions with the same four bytes. Positions are counted from the
// picture's first byte. The band being parsed is read where the caller
// has it; `history_` holds the 32 KiB before it, and after them the
// band's first bytes, so that a copy from the history reads on in one
// piece.
struct RowCompressor::State {
  struct Match {
    int length = 0;
    int distance = 0;
  };

  explicit State(size_t row_bytes) : row_bytes_(row_bytes), bits_(out_) {
    out_.push_back(0x78);
    out_.push_back(0x9C);
    symbols_.reserve(BlockSymbols + 1);
  }

  void Add(const uint8_t* rows, size_t count) {
    const size_t bytes = count * row_bytes_;
    if (!head_) make_tables(bytes, count);
    adler_ = libdeflate_adler32(adler_, rows, bytes);
    std::memcpy(history_.get() + history_bytes_, rows, std::min(bytes, SeamBytes));
    band_ = rows;
    band_start_ = size_;
    size_ += bytes;
    rows_ += count;
    parse();
    // The band's rows are remembered while it is here.
    if (bytes > 0) remember_rows_through(size_ - 1);
    keep_history(rows, bytes);
    band_ = nullptr;
  }

  std::vector<uint8_t> Finish() {
    write_block(bits_, symbols_.data(), symbols_.size(), true);
    bits_.Flush();
    for (int shift = 24; shift >= 0; shift -= 8) out_.push_back(static_cast<uint8_t>(adler_ >> shift));
    return std::move(out_);
  }

 private:
  // Tables for a picture whose first band is `bytes` in `rows` rows: a
  // band is a screen, so a picture in one band is all there is. The hash
  // tables start zeroed: an empty head is position 0, one more candidate.
  void make_tables(size_t bytes, size_t rows) {
    hash_bits_ = std::clamp(static_cast<int>(std::bit_width(bytes)), 10, HashBits);
    row_hash_bits_ = std::clamp(static_cast<int>(std::bit_width(rows)) + 1, 6, RowHashBits);
    head_.reset(static_cast<uint16_t*>(std::calloc(size_t{1} << hash_bits_, sizeof(uint16_t))));
    previous_.reset(static_cast<uint16_t*>(std::calloc(WindowBytes, sizeof(uint16_t))));
    history_.reset(static_cast<uint8_t*>(std::malloc(WindowBytes + SeamBytes)));
    if (!head_ || !previous_ || !history_) throw std::bad_alloc();
    row_head_.assign(size_t{1} << row_hash_bits_, -1);
  }

  // The byte at `position`, of the band or of the 32 KiB before it; from
  // there on at least as many bytes follow in one piece as a copy takes,
  // up to the end of the band.
  const uint8_t* at(size_t position) const {
    return position >= band_start_ ? band_ + (position - band_start_)
                                   : history_.get() + history_bytes_ - (band_start_ - position);
  }

  // The last 32 KiB of the bytes so far, the band's last ones included.
  void keep_history(const uint8_t* band, size_t bytes) {
    const size_t keep = std::min(WindowBytes, size_);
    uint8_t* history = history_.get();
    if (bytes >= keep) {
      std::memcpy(history, band + (bytes - keep), keep);
    } else {
      std::memmove(history, history + history_bytes_ - (keep - bytes), keep - bytes);
      std::memcpy(history + (keep - bytes), band, bytes);
    }
    history_bytes_ = keep;
  }

  // Symbols for every byte so far; a copy ends where the bytes so far do.
  void parse() {
    size_t& p = parsed_;
    if (p >= size_) return;
    Match m = find(p);
    while (p < size_) {
      if (m.length < MinMatch) {
        symbols_.push_back({*at(p), 0});
        hash_up_to(p + 1);
        ++p;
      } else if (m.length < LazyBelow && p + 1 < size_) {
        // A longer copy one byte on is worth a literal here.
        hash_up_to(p + 1);
        const Match next = find(p + 1, m.length);
        if (next.length > m.length) {
          symbols_.push_back({*at(p), 0});
          ++p;
          m = next;
          continue;
        }
        take(m);
      } else {
        take(m);
      }
      if (symbols_.size() >= BlockSymbols) {
        write_block(bits_, symbols_.data(), symbols_.size(), false);
        symbols_.clear();
      }
      if (p < size_) m = find(p);
    }
  }

  void take(const Match& m) {
    size_t& p = parsed_;
    symbols_.push_back({static_cast<uint16_t>(m.length), static_cast<uint16_t>(m.distance)});
    last_distance_ = static_cast<size_t>(m.distance);
    const size_t end = p + static_cast<size_t>(m.length);
    if (m.length <= HashedCopyLength) {
      hash_up_to(end);
    } else {
      const size_t d = static_cast<size_t>(m.distance);
      const size_t stride = d == row_bytes_ || d == 2 * row_bytes_ ? RowCopyHashStride : CopyHashStride;
      for (hashed_ = std::max(hashed_, p); hashed_ < std::min(end, hash_end()); hashed_ += stride) hash_at(hashed_);
      hashed_ = end;
    }
    p = end;
  }

  // Positions from 4 bytes before the end on have no hash yet.
  size_t hash_end() const { return size_ >= MinMatch ? size_ - MinMatch + 1 : 0; }

  // Positions from the last one hashed up to `end` into the hash chains.
  void hash_up_to(size_t end) {
    end = std::min(end, hash_end());
    for (; hashed_ < end; ++hashed_) hash_at(hashed_);
  }
  void hash_at(size_t position) {
    const uint32_t h = hash4(at(position), hash_bits_);
    previous_[position & (WindowBytes - 1)] = head_[h];
    head_[h] = static_cast<uint16_t>(position);
  }

  // The longest copy at `p`; `to_beat` is the copy the position before
  // has, which this one is to be weighed against.
  Match find(size_t p, int to_beat = 0) {
    const int limit = static_cast<int>(std::min<size_t>(MaxMatch, size_ - p));
    Match best;
    const uint8_t* here = at(p);
    auto consider = [&](size_t distance) {
      if (distance == 0 || distance > p || distance > WindowBytes) return;
      const int n = match_length(here, at(p - distance), limit);
      if (n > best.length) best = {n, static_cast<int>(distance)};
    };
    const size_t twin = remember_rows_through(p);
    if (limit < MinMatch) return best;
    consider(last_distance_);
    if (best.length < limit) consider(row_bytes_);
    if (best.length < limit) consider(twin);
    if (best.length < limit && best.length < LongEnough) consider(2 * row_bytes_);
    if (best.length >= LongEnough || best.length >= limit) return best;
    // Positions are kept modulo 64 Ki: an entry older than that reads as
    // a nearer one, and an empty one as position 0, so a candidate is only
    // a position of the window to try, and the chain is followed while its
    // distances grow.
    uint16_t candidate = head_[hash4(here, hash_bits_)];
    size_t last = 0;
    int depth_limit = p < FirstBytes ? FirstChainDepth : ChainDepth;
    if (to_beat >= GoodEnough) depth_limit /= 4;
    for (int depth = 0; depth < depth_limit; ++depth) {
      const size_t distance = static_cast<uint16_t>(p - candidate);
      if (distance <= last || distance > WindowBytes || distance > p) break;
      last = distance;
      // Only a copy that reaches past the best so far counts: its last four
      // bytes there must agree first (the copy is at least four long).
      const ptrdiff_t end = std::max(best.length, 3) - 3;
      if (load32(at(p - distance) + end) == load32(here + end)) consider(distance);
      if (best.length >= limit) break;
      candidate = previous_[candidate & (WindowBytes - 1)];
    }
    return best;
  }

  // Each row start reached, or passed inside a copy, is remembered under
  // its hash; where a row starts at `p`, the distance back to the latest
  // earlier row with the same hash (0 where there is none).
  size_t remember_rows_through(size_t p) {
    size_t twin = 0;
    while (next_row_ < rows_ && next_row_ * row_bytes_ <= p) {
      const uint64_t h = HashRowBytes(at(next_row_ * row_bytes_), row_bytes_);
      int32_t& slot = row_head_[h & ((size_t{1} << row_hash_bits_) - 1)];
      if (slot >= 0 && next_row_ * row_bytes_ == p) twin = (next_row_ - static_cast<size_t>(slot)) * row_bytes_;
      slot = static_cast<int32_t>(next_row_);
      ++next_row_;
    }
    return twin;
  }

  const size_t row_bytes_;
  // The last position (modulo 64 Ki) of each 4-byte hash and, through
  // `previous_`, the earlier ones in the window; the last row of each row
  // hash.
  struct Free {
    void operator()(void* p) const { std::free(p); }
  };
  std::unique_ptr<uint16_t[], Free> head_;
  std::unique_ptr<uint16_t[], Free> previous_;
  std::vector<int32_t> row_head_;
  int hash_bits_ = HashBits;
  int row_hash_bits_ = RowHashBits;
  // The last 32 KiB before the band (history_bytes_ of them), then its
  // first SeamBytes.
  std::unique_ptr<uint8_t[], Free> history_;
  size_t history_bytes_ = 0;
  const uint8_t* band_ = nullptr;  // the band being parsed
  size_t band_start_ = 0;          // its first byte's position
  size_t size_ = 0;     // the bytes so far
  size_t rows_ = 0;     // the rows so far
  size_t parsed_ = 0;   // positions below have their symbols
  size_t hashed_ = 0;   // positions below are in the hash chains
  size_t next_row_ = 0; // the next row not yet remembered
  size_t last_distance_ = 0;
  uint32_t adler_ = 1;
  std::vector<Symbol> symbols_;  // of the block being gathered
  std::vector<uint8_t> out_;
  BitWriter bits_;
};

RowCompressor::RowCompressor(size_t row_bytes) : state_(std::make_unique<State>(row_bytes)) {}
RowCompressor::~RowCompressor() = default;
void RowCompressor::AddRows(const uint8_t* rows, size_t count) { state_->Add(rows, count); }
std::vector<uint8_t> RowCompressor::Finish() { return state_->Finish(); }

void CompressPictureRows(const uint8_t* data, size_t row_bytes, size_t rows, std::vector<uint8_t>& out) {
  RowCompressor compressor(row_bytes);
  if (rows > 0) compressor.AddRows(data, rows);
  out = compressor.Finish();
}
