#include "pc/dos/dos_names.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace pc::detail {
namespace {

// Unicode code points of CP437 bytes 80h..FFh.
constexpr char32_t HighCp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

constexpr char32_t Invalid = 0xFFFFFFFF;

// Next code point of UTF-8 text, or Invalid for a byte that does not start
// a well-formed sequence (that byte alone is consumed).
char32_t next_code_point(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t b0 = byte(i++);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; minimum = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; minimum = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; minimum = 0x10000; }
  else return Invalid;
  if (i + extra > text.size()) return Invalid;
  for (int k = 0; k < extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return Invalid;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Invalid;
  i += extra;
  return cp;
}

int code_point_to_cp437(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
  for (int k = 0; k < 128; ++k) {
    if (HighCp437[k] == cp) return 0x80 + k;
  }
  return -1;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Splits a DOS name at its last dot; a name without dot has no extension.
void split_name(std::string_view name, std::string_view& base, std::string_view& ext,
                bool& has_dot) {
  size_t dot = name.rfind('.');
  has_dot = dot != std::string_view::npos;
  base = has_dot ? name.substr(0, dot) : name;
  ext = has_dot ? name.substr(dot + 1) : std::string_view{};
}

// Alias characters of one part of a long name: spaces and dots dropped,
// characters DOS does not allow turned into '_', upper case.
std::string alias_part(std::string_view cp437_text) {
  std::string out;
  for (char ch : cp437_text) {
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
    append_utf8(out, c < 0x80 ? char32_t{c} : HighCp437[c - 0x80]);
  }
  return out;
}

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
  std::string base = dos_upper(dos_name.substr(0, dos_name.find('.')));
  static const std::set<std::string> Devices = {
      "NUL", "CON", "PRN", "AUX", "CLOCK$", "COM1", "COM2", "COM3", "COM4",
      "LPT1", "LPT2", "LPT3"};
  return Devices.count(base) != 0;
}

bool is_valid_8_3(std::string_view name) {
  std::string_view base, ext;
  bool has_dot;
  split_name(name, base, ext, has_dot);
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

  // Byte order of the host names: every choice below walks in this order.
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return host_names[a] < host_names[b]; });

  // Pass 1: proper 8.3 names claim their upper-case form. A name already in
  // upper case wins over its lower-case twins; otherwise byte order decides.
  std::set<std::string> taken;
  std::map<std::string, size_t> claims;
  for (size_t i : order) {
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
  for (const auto& [name, i] : claims) {
    dos_names[i] = name;
    taken.insert(name);
  }

  // Pass 2: the others get BASIS~N.EXT, N counted per basis.
  std::map<std::string, unsigned> next_number;
  for (size_t i : order) {
    if (!dos_names[i].empty()) continue;
    std::string_view long_name = cp437[i];
    while (!long_name.empty() && long_name.front() == '.') long_name.remove_prefix(1);
    std::string_view base_text, ext_text;
    bool has_dot;
    split_name(long_name, base_text, ext_text, has_dot);
    std::string base = alias_part(base_text);
    std::string ext = alias_part(ext_text).substr(0, 3);
    if (base.empty()) base = "_";
    std::string basis = base.substr(0, 6) + (ext.empty() ? "" : "." + ext);
    unsigned& number = next_number[basis];
    for (;;) {
      ++number;
      std::string tail = "~" + std::to_string(number);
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
  if (mask == "." || mask == "..") {
    for (size_t k = 0; k < mask.size(); ++k) result.fcb[k] = '.';
    result.valid = true;
    return result;
  }
  std::string_view base, ext;
  bool has_dot;
  split_name(mask, base, ext, has_dot);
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
  if (!mask.valid) return false;
  DosMask name = make_dos_mask(dos_name);
  for (int k = 0; k < 11; ++k) {
    if (mask.fcb[k] == '?') continue;
    if (mask.fcb[k] != name.fcb[k]) return false;
  }
  return true;
}

}  // namespace pc::detail
