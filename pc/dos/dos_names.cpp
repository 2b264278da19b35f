/*
 * Turns host file names into the CP437 names a DOS program sees, and matches such names against
 * wildcards. assign_dos_names takes a whole directory at once: it converts each name, lets valid
 * 8.3 names keep their upper-case form, then builds numbered aliases for the rest around the names
 * already claimed. make_dos_mask brings masks and names alike into one blank-padded 11-character
 * form, so match_dos_mask only has to compare position by position. No state is kept between
 * calls.
 */
#include "pc/dos/dos_names.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "common/cp437.h"
#include "common/utf8.h"

namespace pc::detail {
namespace {

constexpr char32_t Invalid = utf8::Invalid;

// Next code point of UTF-8 text, or Invalid for a byte that does not start
// a well-formed sequence (that byte alone is consumed).
char32_t next_code_point(std::string_view text, size_t& i) { return utf8::DecodeAt(text, i); }

// Printable ASCII maps to itself and the upper half is searched linearly. Control characters and
// 7Fh give -1, which host_name_to_cp437 turns into '_'.
int code_point_to_cp437(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
  for (int k = 0; k < 128; ++k) {
    if (cp437::ToUnicode(static_cast<uint8_t>(0x80 + k)) == cp) return 0x80 + k;
  }
  return -1;
}

// Splits a DOS name at its last dot; a name without dot has no extension.
void split_name(std::string_view name, std::string_view& base, std::string_view& ext,
                bool& has_dot) {
  // "A.TAR.GZ" splits into "A.TAR" and "GZ"; the dot left in the base later fails
  // is_dos_name_char. has_dot tells "NAME." from "NAME", as both have an empty extension.
  size_t dot = name.rfind('.');
  has_dot = dot != std::string_view::npos;
  base = has_dot ? name.substr(0, dot) : name;
  ext = has_dot ? name.substr(dot + 1) : std::string_view{};
}

// Alias characters of one part of a long name, at most `most` of them:
// spaces and dots dropped, characters DOS does not allow turned into '_',
// upper case.
std::string alias_part(std::string_view cp437_text, size_t most) {
  std::string out;
  for (char ch : cp437_text) {
    // The limit counts characters kept, not read: "my long file" with a limit of 8 gives
    // "MYLONGFI".
    if (out.size() == most) break;
    uint8_t c = static_cast<uint8_t>(ch);
    if (c == ' ' || c == '.') continue;
    out += is_dos_name_char(c) ? static_cast<char>(dos_upper(c)) : '_';
  }
  return out;
}

}  // namespace

std::string host_name_to_cp437(std::string_view host_name) {
  std::string out;
  out.reserve(host_name.size());
  size_t i = 0;
  while (i < host_name.size()) {
    char32_t cp = next_code_point(host_name, i);
    int c = cp == Invalid ? -1 : code_point_to_cp437(cp);
    out += c < 0 ? '_' : static_cast<char>(c);
  }
  return out;
}

std::string cp437_to_utf8(std::string_view cp437_text) {
  std::string out;
  out.reserve(cp437_text.size());
  for (char ch : cp437_text) {
    uint8_t c = static_cast<uint8_t>(ch);
    utf8::Append(out, c < 0x80 ? char32_t{c} : cp437::ToUnicode(c));
  }
  return out;
}

// Maps one byte to one byte, so lengths stay the same, and no result is itself changed by a second
// pass.
uint8_t dos_upper(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  switch (c) {
    case 0x81: return 0x9A;  // u umlaut
    case 0x82: return 0x90;  // e acute
    case 0x84: return 0x8E;  // a umlaut
    case 0x86: return 0x8F;  // a ring
    case 0x87: return 0x80;  // c cedilla
    case 0x91: return 0x92;  // ae
    case 0x94: return 0x99;  // o umlaut
    case 0xA4: return 0xA5;  // n tilde
    // Accented letters that CP437 has no capital of become the plain one.
    case 0x83: case 0x85: case 0xA0: return 'A';
    case 0x88: case 0x89: case 0x8A: return 'E';
    case 0x8B: case 0x8C: case 0x8D: case 0xA1: return 'I';
    case 0x93: case 0x95: case 0xA2: return 'O';
    case 0x96: case 0x97: case 0xA3: return 'U';
    case 0x98: return 'Y';
    default: return c;
  }
}

std::string dos_upper(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(dos_upper(static_cast<uint8_t>(ch)));
  return out;
}

bool is_dos_name_char(uint8_t c) {
  if (c < 0x21 || c == 0x7F) return false;
  if (c >= 0x80) return c != 0xFF;  // FFh is a blank in CP437
  static constexpr std::string_view Forbidden = "\"*+,./:;<=>?[\\]|";
  return Forbidden.find(static_cast<char>(c)) == std::string_view::npos;
}

bool is_dos_device_name(std::string_view dos_name) {
  // Cuts at the first dot, unlike split_name, so "NUL.TAR.GZ" is still the device.
  const std::string_view base = dos_name.substr(0, dos_name.find('.'));
  static constexpr std::string_view Devices[] = {
      "NUL", "CON", "PRN", "AUX", "CLOCK$", "COM1", "COM2", "COM3", "COM4",
      "LPT1", "LPT2", "LPT3"};
  for (std::string_view device : Devices) {
    if (device.size() != base.size()) continue;
    bool same = true;
    for (size_t k = 0; same && k < base.size(); ++k)
      same = dos_upper(static_cast<uint8_t>(base[k])) == static_cast<uint8_t>(device[k]);
    if (same) return true;
  }
  return false;
}

bool is_valid_8_3(std::string_view name) {
  std::string_view base, ext;
  bool has_dot;
  split_name(name, base, ext, has_dot);
  // An empty base rejects names like ".profile"; the next check rejects "NAME.". Lower case
  // passes, so callers fold it themselves.
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (has_dot && ext.empty()) return false;
  for (std::string_view part : {base, ext}) {
    for (char ch : part) {
      if (!is_dos_name_char(static_cast<uint8_t>(ch))) return false;
    }
  }
  return !is_dos_device_name(name);
}

std::string cut_to_8_3(std::string_view name) {
  std::string_view base, ext;
  bool has_dot;
  split_name(name, base, ext, has_dot);
  if (base.empty()) return {};
  for (std::string_view part : {base, ext}) {
    for (char ch : part) {
      if (!is_dos_name_char(static_cast<uint8_t>(ch))) return {};
    }
  }
  // Both parts were checked in full first, so a forbidden character beyond the cut still empties
  // the result. "longname1.text" becomes "longname.tex" with its case kept, and "NAME." loses its
  // dot.
  std::string out(base.substr(0, 8));
  if (!ext.empty()) {
    out += '.';
    out += ext.substr(0, 3);
  }
  return out;
}

std::vector<std::string> assign_dos_names(const std::vector<std::string>& host_names) {
  const size_t n = host_names.size();
  std::vector<std::string> dos_names(n);
  std::vector<std::string> cp437(n);
  for (size_t i = 0; i < n; ++i) cp437[i] = host_name_to_cp437(host_names[i]);

  // Byte order of the host names: every choice below walks in this order
  // (a listing comes in it already).
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  if (!std::is_sorted(host_names.begin(), host_names.end())) {
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return host_names[a] < host_names[b]; });
  }

  // Pass 1: proper 8.3 names claim their upper-case form. A name already in
  // upper case wins over its lower-case twins; otherwise byte order decides.
  std::unordered_set<std::string> taken;
  std::unordered_map<std::string, size_t> claims;
  taken.reserve(n);
  claims.reserve(n);
  for (size_t i : order) {
    // The name must survive the round trip. Otherwise one with a character outside CP437 could
    // claim an 8.3 name holding the substituted '_' as if that were its real spelling.
    bool clean = host_names[i] == cp437[i] || cp437_to_utf8(cp437[i]) == host_names[i];
    if (!clean || !is_valid_8_3(cp437[i])) continue;
    std::string upper = dos_upper(cp437[i]);
    auto it = claims.find(upper);
    if (it == claims.end()) {
      claims.emplace(upper, i);
    } else if (cp437[i] == upper && cp437[it->second] != upper) {
      it->second = i;
    }
  }
  // The map's iteration order does not matter, as each claim has its own name and index. All
  // claims must be in `taken` before pass 2, or an alias could duplicate a real name such as
  // LONGNA~1.TXT.
  for (const auto& [name, i] : claims) {
    dos_names[i] = name;
    taken.insert(name);
  }

  // Pass 2: the others get BASIS~N.EXT, N counted per basis.
  std::unordered_map<std::string, unsigned> next_number;
  for (size_t i : order) {
    if (!dos_names[i].empty()) continue;
    // Leading dots are dropped so that ".profile" counts as a base, giving PROFIL~1, and not as a
    // bare extension.
    std::string_view long_name = cp437[i];
    while (!long_name.empty() && long_name.front() == '.') long_name.remove_prefix(1);
    std::string_view base_text, ext_text;
    bool has_dot;
    split_name(long_name, base_text, ext_text, has_dot);
    std::string base = alias_part(base_text, 8);
    std::string ext = alias_part(ext_text, 3);
    // A name made only of dots or blanks leaves nothing, and so becomes "_~1".
    if (base.empty()) base = "_";
    std::string basis = base.substr(0, 6) + (ext.empty() ? "" : "." + ext);
    // A reference into the map, so the count carries on for the next name with this basis: "long
    // name one.txt" and "long name two.txt" get LONGNA~1.TXT and LONGNA~2.TXT.
    unsigned& number = next_number[basis];
    for (;;) {
      ++number;
      std::string tail = "~" + std::to_string(number);
      // The base shrinks as the number grows, keeping at least one character: number 10 gives
      // LONGN~10. That shorter form can meet an alias of another basis, so the insert below
      // decides, and a refused candidate moves on to the next number.
      std::string candidate = base.substr(0, 8 - std::min<size_t>(tail.size(), 7)) + tail;
      if (!ext.empty()) candidate += "." + ext;
      if (taken.insert(candidate).second) {
        dos_names[i] = candidate;
        break;
      }
    }
  }
  return dos_names;
}

bool has_wildcards(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

DosMask make_dos_mask(std::string_view mask) {
  DosMask result;
  std::fill(std::begin(result.fcb), std::end(result.fcb), ' ');
  // Split at the last dot, "." would have an empty base and be invalid, and ".." would end up in
  // the form that "." has here.
  if (mask == "." || mask == "..") {
    for (size_t k = 0; k < mask.size(); ++k) result.fcb[k] = '.';
    result.valid = true;
    return result;
  }
  std::string_view base, ext;
  bool has_dot;
  split_name(mask, base, ext, has_dot);
  // Characters beyond the width are dropped, and so is whatever follows a '*' in the same part:
  // "A*B.C" gives the same form as "A*.C", an A, seven '?', a C and two blanks.
  const auto fill = [&](std::string_view part, int offset, int width) {
    int k = 0;
    for (char ch : part) {
      if (k >= width) break;
      if (ch == '*') {
        while (k < width) result.fcb[offset + k++] = '?';
        break;
      }
      result.fcb[offset + k++] = static_cast<char>(dos_upper(static_cast<uint8_t>(ch)));
    }
  };
  fill(base, 0, 8);
  fill(ext, 8, 3);
  result.valid = !base.empty();
  return result;
}

bool match_dos_mask(const DosMask& mask, std::string_view dos_name) {
  return match_dos_mask(mask, make_dos_mask(dos_name));
}

bool match_dos_mask(const DosMask& mask, const DosMask& name) {
  if (!mask.valid) return false;
  for (int k = 0; k < 11; ++k) {
    if (mask.fcb[k] == '?') continue;
    // Blanks count too: mask "AB" does not match "ABC", while "A?" matches "A" because '?' accepts
    // the padding. Case was already folded when both forms were made.
    if (mask.fcb[k] != name.fcb[k]) return false;
  }
  return true;
}

}  // namespace pc::detail
