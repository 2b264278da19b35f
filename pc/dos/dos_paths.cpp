// DOS paths to host paths: drive, current directory, "." and "..", the 8.3
// names and aliases of every folder on the way, DOS devices and the
// program's fixed files.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "pc/dos/dos_state.h"
#include "pc/dos/name_probe.h"

namespace pc::detail {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

std::vector<std::string_view> split_dos_path(std::string_view rest) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < rest.size()) {
    size_t j = i;
    while (j < rest.size() && !is_separator(rest[j])) ++j;
    if (j > i) parts.push_back(rest.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

const DirEntry* look_up(const DirListing& listing, std::string_view name) {
  if (const DirEntry* e = listing.find_dos(name)) return e;
  if (const DirEntry* e = listing.find_host(name)) return e;
  std::string utf8 = cp437_to_utf8(name);
  if (const DirEntry* e = listing.find_host(utf8)) return e;
  if (!is_valid_8_3(name)) {
    std::string cut = cut_to_8_3(name);
    if (!cut.empty()) return listing.find_dos(cut);
  }
  return nullptr;
}

bool is_host_directory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string join_host_path(const std::string& root, const std::vector<std::string>& parts,
                           size_t count) {
  std::string path = root;
  for (size_t i = 0; i < count && i < parts.size(); ++i) {
    if (path.empty() || path.back() != '/') path += '/';
    path += parts[i];
  }
  return path.empty() ? "/" : path;
}

std::string dos_directory_text(int drive, const std::vector<std::string>& parts) {
  DosState& s = dos_state();
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string folder = join_host_path(s.drives[drive].root, parts, i);
    if (!text.empty()) text += '\\';
    auto listing = s.cache.kept(folder);
    std::string dos_name;
    if (!listing && probe_host_entry_name(folder, parts[i], dos_name) == ProbeResult::Found) {
      text += dos_name;
      continue;
    }
    if (!listing) listing = s.cache.get(folder);
    const DirEntry* e = listing ? listing->find_host(parts[i]) : nullptr;
    text += e ? e->dos_name : dos_upper(host_name_to_cp437(parts[i]));
  }
  return text;
}

namespace {

// Host path of the entry `name` of the folder `dir`.
std::string child_path(const std::string& dir, std::string_view name) {
  std::string path;
  path.reserve(dir.size() + 1 + name.size());
  path = dir;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

// A folder entry, or a link (or an entry of unknown type) to a folder.
bool entry_is_folder(uint8_t type, const std::string& dir, std::string_view name) {
  return type == DT_DIR ||
         ((type == DT_LNK || type == DT_UNKNOWN) && is_host_directory(child_path(dir, name)));
}

// The drive letter of `dos_path` (or the current drive) and the rest of it;
// DOS names end at a zero byte.
uint16_t split_drive(std::string_view dos_path, int& drive, std::string_view& rest) {
  drive = dos_state().current_drive;
  rest = dos_path.substr(0, dos_path.find('\0'));
  if (rest.size() >= 2 && rest[1] == ':') {
    const int letter = std::toupper(static_cast<unsigned char>(rest[0]));
    if (letter < 'A' || letter > 'Z') return DosErrorInvalidDrive;
    drive = letter - 'A';
    rest.remove_prefix(2);
  }
  return DosOk;
}

// The program's fixed files (DosSetFixedFiles): C:\NAME however written, in
// the root of C: or with C:\ current. True when `names` is one of them.
bool resolve_fixed_file(int drive, bool absolute, const std::vector<std::string_view>& names, ResolvedPath& out) {
  const DosState& s = dos_state();
  if (drive != 2 || !(absolute || (s.drives[2].present && s.drives[2].current.empty()))) return false;
  std::vector<std::string_view> real;
  for (std::string_view n : names) {
    if (n != ".") real.push_back(n);
  }
  if (real.size() != 1) return false;
  const std::string upper = dos_upper(real[0]);
  for (const std::string& fixed : GetFixedFiles().names) {
    if (upper != fixed) continue;
    out.is_fixed_file = true;
    out.host_dir = s.config_dir;
    out.host_path = s.config_dir + "/" + fixed;
    out.last_name = upper;
    struct stat st {};
    out.exists = lstat(out.host_path.c_str(), &st) == 0;
    out.is_directory = out.exists && S_ISDIR(st.st_mode);
    return true;
  }
  return false;
}

// Looks `name` up in the host folder `folder`: through its kept listing,
// else by looking at the few host names that can hold it, else through a
// listing read now. Neither `listing` nor `probed` is set when the name is
// not there (or has wildcards); 3 when the folder is not there.
uint16_t find_entry(const std::string& folder, std::string_view name,
                    std::shared_ptr<const DirListing>& listing,
                    std::shared_ptr<const DirEntry>& probed) {
  DosState& s = dos_state();
  listing = s.cache.kept(folder);
  if (listing) return DosOk;
  if (!has_wildcards(name)) {
    ProbedEntry found;
    switch (probe_dos_name(folder, name, found)) {
      case ProbeResult::Found: {
        const DosMask fcb = make_dos_mask(found.dos_name);
        probed = std::make_shared<const DirEntry>(
            DirEntry{std::move(found.host_name), std::move(found.dos_name), found.type, fcb});
        return DosOk;
      }
      case ProbeResult::Absent:
        return is_host_directory(folder) ? DosOk : DosErrorPathNotFound;
      case ProbeResult::NeedsListing:
        break;
    }
  }
  listing = s.cache.get(folder);
  return listing ? DosOk : DosErrorPathNotFound;
}

// Walks `names` from `parts` (the folders below the drive's root). A device
// name as the last part is a device; otherwise the last part that names an
// entry fills last_name, host_dir and, when it exists, the entry. Sets
// `names_entry` when a last part named an entry (not "." or "..").
uint16_t walk_names(const DriveInfo& info, const std::vector<std::string_view>& names,
                    std::vector<std::string>& parts, bool& names_entry, ResolvedPath& out) {
  names_entry = false;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string_view name = names[i];
    const bool last = i + 1 == names.size();
    if (name == ".") continue;
    if (name == "..") {
      if (parts.empty()) return DosErrorPathNotFound;
      parts.pop_back();
      continue;
    }
    if (last && is_dos_device_name(name)) {
      out.is_device = true;
      out.exists = true;
      out.host_dir = join_host_path(info.root, parts, parts.size());
      out.host_path = "/dev/null";
      out.last_name = std::string(name);
      return DosOk;
    }
    if (!last && has_wildcards(name)) return DosErrorPathNotFound;
    const std::string folder = join_host_path(info.root, parts, parts.size());
    std::shared_ptr<const DirListing> listing;
    std::shared_ptr<const DirEntry> probed;
    if (uint16_t error = find_entry(folder, name, listing, probed)) return error;
    const DirEntry* entry = probed ? probed.get()
                            : listing && !has_wildcards(name) ? look_up(*listing, name)
                                                              : nullptr;
    if (!last) {
      if (!entry || !entry_is_folder(entry->type, folder, entry->host_name))
        return DosErrorPathNotFound;
      parts.push_back(entry->host_name);
      continue;
    }
    names_entry = true;
    out.last_name = std::string(name);
    out.host_dir = folder;
    if (entry) {
      parts.push_back(entry->host_name);
      out.exists = true;
      out.entry = entry;
      out.listing = std::move(listing);
      out.probed = std::move(probed);
    }
  }
  return DosOk;
}

// The host name a new entry `out.last_name` in `out.host_dir` gets: the
// name of a file deleted there under the same DOS name, so a program that
// deletes and writes again keeps the host's spelling.
std::string host_name_for_new_entry(const ResolvedPath& out) {
  std::string host_name = new_host_name(out.last_name);
  if (host_name.empty()) return host_name;
  const std::string dos_name = dos_upper(host_name_to_cp437(host_name));
  for (const DeletedName& d : dos_state().deleted_names) {
    if (d.host_dir == out.host_dir && d.dos_name == dos_name) host_name = d.host_name;
  }
  return host_name;
}

}  // namespace

uint16_t resolve_path(std::string_view dos_path, ResolvedPath& out) {
  out = ResolvedPath{};
  int drive = 2;
  std::string_view rest;
  if (uint16_t error = split_drive(dos_path, drive, rest)) return error;
  out.drive = drive;
  const bool absolute = !rest.empty() && is_separator(rest[0]);
  const std::vector<std::string_view> names = split_dos_path(rest);
  if (resolve_fixed_file(drive, absolute, names, out)) return DosOk;

  const DriveInfo& info = dos_state().drives[drive];
  if (!info.present) return DosErrorInvalidDrive;
  if (!info.has_medium) return DosErrorNotReady;

  std::vector<std::string> parts = absolute ? std::vector<std::string>{} : info.current;
  bool names_entry = false;
  if (uint16_t error = walk_names(info, names, parts, names_entry, out)) return error;
  out.parts = std::move(parts);
  if (out.is_device) return DosOk;
  const std::vector<std::string>& found = out.parts;
  if (!names_entry) {
    out.exists = true;
    out.is_directory = true;
    out.is_root = found.empty();
    out.host_dir = join_host_path(info.root, found, found.size() ? found.size() - 1 : 0);
    out.host_path = join_host_path(info.root, found, found.size());
  } else if (out.exists) {
    out.host_path = child_path(out.host_dir, found.back());
    out.is_directory = entry_is_folder(out.entry->type, out.host_dir, found.back());
  } else {
    const std::string host_name = host_name_for_new_entry(out);
    out.host_path = host_name.empty() ? std::string() : join_host_path(out.host_dir, {host_name}, 1);
  }
  return DosOk;
}

uint16_t resolve_existing(std::string_view dos_path, ResolvedPath& out) {
  if (dos_path.empty() || dos_path[0] == '\0') {
    out = ResolvedPath{};
    return DosErrorFileNotFound;
  }
  uint16_t error = resolve_path(dos_path, out);
  if (error) return error;
  return out.exists ? DosOk : DosErrorFileNotFound;
}

std::string new_host_name(std::string_view cp437_name) {
  std::string cut = cut_to_8_3(cp437_name);
  if (cut.empty() || has_wildcards(cut) || is_dos_device_name(cut)) return {};
  return cp437_to_utf8(dos_upper(cut));
}

namespace {

// DOS date and time of a host time in local time. The files of a folder
// often share their time (unpacked together), and the conversion to local
// time is the dearest part of an entry's facts, so the last one is kept.
void dos_date_and_time(time_t when, uint16_t& date, uint16_t& time) {
  static time_t last_when = -1;
  static uint16_t last_date = 0, last_time = 0;
  if (when != last_when) {
    last_date = 0;
    last_time = 0;
    tm local {};
    if (localtime_r(&when, &local)) {
      int year = local.tm_year + 1900;
      if (year < 1980) {
        last_date = (1 << 5) | 1;  // 1 January 1980
      } else {
        if (year > 2107) year = 2107;
        last_date = static_cast<uint16_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) |
                                          local.tm_mday);
        last_time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                          (local.tm_sec / 2));
      }
    }
    last_when = when;
  }
  date = last_date;
  time = last_time;
}

// Attribute, size and time from a stat result (`dangling`: only the link
// itself exists). A regular file is read-only when it has no write bit at
// all, as a DOS user sets it: whether this user may write it, or whether its
// file system is mounted writable, shows only when a write is refused.
EntryFacts facts_of(const struct stat& st, bool dangling, std::string_view host_name) {
  EntryFacts facts;
  facts.exists = true;
  if (dangling) {
    facts.attribute = DosAttributeSystem;
  } else if (S_ISDIR(st.st_mode)) {
    facts.attribute = DosAttributeDirectory;
  } else if (S_ISREG(st.st_mode)) {
    facts.attribute = (st.st_mode & 0222) != 0 ? DosAttributeArchive : DosAttributeReadOnly;
    facts.size = st.st_size > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
  } else {
    facts.attribute = DosAttributeSystem;
  }
  if (!host_name.empty() && host_name[0] == '.') facts.attribute |= DosAttributeHidden;

  dos_date_and_time(st.st_mtime, facts.date, facts.time);
  return facts;
}

}  // namespace

EntryFacts entry_facts(const std::string& host_path, std::string_view host_name) {
  struct stat st {};
  bool dangling = false;
  if (stat(host_path.c_str(), &st) != 0) {
    if (lstat(host_path.c_str(), &st) != 0) return EntryFacts{};
    dangling = true;
  }
  return facts_of(st, dangling, host_name);
}

namespace {

// Stat of an entry of a listed folder (following links); false when it is
// gone. `dangling`: only the link itself exists.
bool stat_listed(const DirListing& listing, const std::string& host_name, struct stat& st,
                 bool& dangling) {
  dangling = false;
  if (fstatat(listing.fd, host_name.c_str(), &st, 0) == 0) return true;
  dangling = true;
  return fstatat(listing.fd, host_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

EntryFacts entry_facts_in(const DirListing& listing, const std::string& host_name) {
  struct stat st {};
  bool dangling = false;
  if (!stat_listed(listing, host_name, st, dangling)) return EntryFacts{};
  return facts_of(st, dangling, host_name);
}

EntryFacts listed_entry_facts(const DirListing& listing, const DirEntry& entry) {
  if (listing.keeps_facts && entry.facts_known) return entry.facts;
  struct stat st {};
  bool dangling = false;
  if (!stat_listed(listing, entry.host_name, st, dangling)) return EntryFacts{};
  EntryFacts facts = facts_of(st, dangling, entry.host_name);
  if (listing.keeps_facts && entry.type == DT_REG && !dangling && S_ISREG(st.st_mode) &&
      st.st_nlink == 1) {
    entry.facts = facts;
    entry.facts_known = true;
  }
  return facts;
}

uint16_t ResolveDosPath(std::string_view dos_path, std::string& host_path) {
  ResolvedPath r;
  uint16_t error = resolve_existing(dos_path, r);
  if (error) return error;
  host_path = r.host_path;
  return DosOk;
}

}  // namespace pc::detail
