#include "pc/dos/name_probe.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <vector>

#include "pc/dos/dos_names.h"

namespace pc::detail {
namespace {

// More spellings than this and the folder is listed instead: each is one
// look at the host.
constexpr size_t MaxSpellings = 64;

// The CP437 characters DOS upper-cases to each character.
using Spellings = std::array<std::vector<uint8_t>, 256>;
const Spellings& lower_spellings() {
  static const Spellings table = [] {
    Spellings t;
    for (int c = 1; c < 256; ++c) {
      const auto ch = static_cast<uint8_t>(c);
      if (is_dos_name_char(ch)) t[dos_upper(ch)].push_back(ch);
    }
    return t;
  }();
  return table;
}

// The host names that spell the upper-case DOS name `upper`, in byte order
// (which puts the upper-case one first: capitals come before their small
// letters, in ASCII and in Unicode alike). Empty when there are too many to
// look at.
std::vector<std::string> spellings_of(const std::string& upper) {
  const Spellings& table = lower_spellings();
  std::vector<std::string> cp437 = {std::string()};
  for (char ch : upper) {
    const std::vector<uint8_t>& choices = table[static_cast<uint8_t>(ch)];
    if (choices.empty() || cp437.size() * choices.size() > MaxSpellings) return {};
    std::vector<std::string> longer;
    longer.reserve(cp437.size() * choices.size());
    for (const std::string& start : cp437) {
      for (uint8_t c : choices) longer.push_back(start + static_cast<char>(c));
    }
    cp437 = std::move(longer);
  }
  std::vector<std::string> names;
  names.reserve(cp437.size());
  for (const std::string& s : cp437) names.push_back(cp437_to_utf8(s));
  std::sort(names.begin(), names.end());
  return names;
}

uint8_t type_of(mode_t mode) {
  if (S_ISREG(mode)) return DT_REG;
  if (S_ISDIR(mode)) return DT_DIR;
  if (S_ISLNK(mode)) return DT_LNK;
  if (S_ISFIFO(mode)) return DT_FIFO;
  if (S_ISSOCK(mode)) return DT_SOCK;
  if (S_ISCHR(mode)) return DT_CHR;
  if (S_ISBLK(mode)) return DT_BLK;
  return DT_UNKNOWN;
}

bool look_at(const std::string& host_dir, const std::string& host_name, struct stat& st) {
  std::string path = host_dir;
  if (path.empty() || path.back() != '/') path += '/';
  path += host_name;
  return lstat(path.c_str(), &st) == 0;
}

// An upper-case DOS name that no alias can be (valid 8.3, no "~").
bool is_plain_dos_name(const std::string& upper) {
  return upper.find('~') == std::string::npos && is_valid_8_3(upper);
}

}  // namespace

ProbeResult probe_dos_name(const std::string& host_dir, std::string_view cp437_name, ProbedEntry& out) {
  if (cp437_name.size() > 12) return ProbeResult::NeedsListing;
  // A name with bytes above 127 might also be a host name in some other
  // encoding, which only the listing shows.
  for (char ch : cp437_name) {
    if (static_cast<uint8_t>(ch) >= 0x80) return ProbeResult::NeedsListing;
  }
  const std::string upper = dos_upper(cp437_name);
  if (!is_plain_dos_name(upper)) return ProbeResult::NeedsListing;
  const std::vector<std::string> names = spellings_of(upper);
  if (names.empty()) return ProbeResult::NeedsListing;
  for (const std::string& name : names) {
    struct stat st {};
    if (!look_at(host_dir, name, st)) continue;
    out.host_name = name;
    out.dos_name = upper;
    out.type = type_of(st.st_mode);
    return ProbeResult::Found;
  }
  return ProbeResult::Absent;
}

ProbeResult probe_host_entry_name(const std::string& host_dir, const std::string& host_name,
                                  std::string& dos_name) {
  const std::string cp437 = host_name_to_cp437(host_name);
  if (cp437_to_utf8(cp437) != host_name || !is_valid_8_3(cp437)) return ProbeResult::NeedsListing;
  const std::string upper = dos_upper(cp437);
  if (upper.find('~') != std::string::npos) return ProbeResult::NeedsListing;
  if (cp437_to_utf8(upper) != host_name) {
    // Another spelling that comes first holds the name, and this entry gets
    // an alias.
    const std::vector<std::string> names = spellings_of(upper);
    if (names.empty()) return ProbeResult::NeedsListing;
    for (const std::string& name : names) {
      if (name == host_name) break;
      struct stat st {};
      if (look_at(host_dir, name, st)) return ProbeResult::NeedsListing;
    }
  }
  dos_name = upper;
  return ProbeResult::Found;
}

}  // namespace pc::detail
