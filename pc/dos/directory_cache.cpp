#include "pc/dos/directory_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "pc/dos/dos_names.h"

namespace pc::detail {
namespace {

// Folders kept at most (each holds a descriptor); beyond it the cache
// starts over. A browser session touches a handful.
constexpr size_t MaxCachedFolders = 64;

// How long a cached folder is trusted to still be the one its path names.
// Changes of its contents are seen at once (its own change time is checked
// on every use); this covers a folder moved away and replaced by another.
constexpr uint64_t PathRecheckMs = 1000;

// Folders larger than this (the size the host gives a folder, about 30
// bytes an entry) get no watch.
constexpr off_t MaxWatchedFolderBytes = 1 << 20;

uint64_t monotonic_ms() {
  timespec now {};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
}

// A change time this close to now may be shared by a change still to come:
// file systems keep times in steps of a clock tick (two seconds on FAT).
constexpr int64_t RecentChangeMs = 2000;

bool is_recent(const timespec& when) {
  timespec now {};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  const int64_t age_ms = (static_cast<int64_t>(now.tv_sec) - when.tv_sec) * 1000 +
                         (static_cast<int64_t>(now.tv_nsec) - when.tv_nsec) / 1000000;
  return age_ms < RecentChangeMs;
}

}  // namespace

DirListing::~DirListing() {
  if (fd >= 0) close(fd);
}

const DirEntry* DirListing::find_dos(std::string_view dos_name) const {
  // DOS names are short: upper-cased on the stack (a longer text is no DOS name).
  char upper[16];
  if (dos_name.size() > sizeof upper) return nullptr;
  for (size_t k = 0; k < dos_name.size(); ++k)
    upper[k] = static_cast<char>(dos_upper(static_cast<uint8_t>(dos_name[k])));
  auto it = by_dos_name.find(std::string_view(upper, dos_name.size()));
  return it == by_dos_name.end() ? nullptr : &entries[it->second];
}

const DirEntry* DirListing::find_host(std::string_view host_name) const {
  auto it = by_host_name.find(host_name);
  return it == by_host_name.end() ? nullptr : &entries[it->second];
}

bool DirectoryCache::Stamp::operator==(const Stamp& o) const {
  return device == o.device && inode == o.inode && modified.tv_sec == o.modified.tv_sec &&
         modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
         changed.tv_nsec == o.changed.tv_nsec;
}

std::shared_ptr<DirListing> read_dir_listing(const std::string& host_dir, int dir_fd) {
  auto listing = std::make_shared<DirListing>();
  listing->host_dir = host_dir;
  listing->fd = dir_fd;
  int read_fd = openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = read_fd >= 0 ? fdopendir(read_fd) : nullptr;
  if (!dir) {
    if (read_fd >= 0) close(read_fd);
    listing->readable = false;
    return listing;
  }
  // Host name and d_type of each entry, in byte order of the names, so a
  // folder lists the same on every machine (the host's own order depends on
  // its file system).
  std::vector<std::pair<std::string, uint8_t>> found;
  while (dirent* e = readdir(dir)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    found.emplace_back(name, e->d_type);
  }
  closedir(dir);
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  std::vector<uint8_t> types;
  names.reserve(found.size());
  types.reserve(found.size());
  for (auto& [name, type] : found) {
    names.push_back(std::move(name));
    types.push_back(type);
  }
  std::vector<std::string> dos_names = assign_dos_names(names);
  listing->entries.reserve(names.size());
  listing->by_dos_name.reserve(names.size());
  listing->by_host_name.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    listing->by_dos_name.emplace(dos_names[i], static_cast<uint32_t>(i));
    listing->by_host_name.emplace(names[i], static_cast<uint32_t>(i));
    const DosMask fcb = make_dos_mask(dos_names[i]);
    listing->entries.push_back({std::move(names[i]), std::move(dos_names[i]), types[i], fcb});
  }
  return listing;
}

void DirectoryCache::take_reported_changes() {
  for (const FolderChange& change : feed_.drain()) {
    if (change.watch < 0) {
      clear();  // reports were lost
      continue;
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
      auto here = it++;
      if (here->second.watch != change.watch) continue;
      if (change.names_changed) {
        drop(here);
      } else if (const DirEntry* e = here->second.listing->find_host(change.entry)) {
        e->facts_known = false;
      }
    }
  }
}

void DirectoryCache::drop(Entries::iterator it) {
  const int watch = it->second.watch;
  // A search or a resolved path may still hold the listing: from now on it
  // looks at its entries afresh.
  it->second.listing->keeps_facts = false;
  entries_.erase(it);
  if (watch < 0) return;
  // Two paths to one folder share its watch.
  for (const auto& [path, other] : entries_) {
    if (other.watch == watch) return;
  }
  feed_.unwatch(watch);
}

std::shared_ptr<const DirListing> DirectoryCache::kept(const std::string& host_dir) {
  take_reported_changes();
  const uint64_t now_ms = monotonic_ms();
  auto it = entries_.find(host_dir);
  if (it != entries_.end()) {
    Cached& cached = it->second;
    bool same = true;
    if (cached.watch < 0) {
      struct stat st {};
      same = !cached.stamp_too_recent && fstat(cached.listing->fd, &st) == 0 && st.st_nlink > 0 &&
             cached.stamp == Stamp{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
    }
    if (same && now_ms - cached.path_checked_ms >= PathRecheckMs) {
      struct stat by_path {};
      same = stat(host_dir.c_str(), &by_path) == 0 && by_path.st_dev == cached.stamp.device &&
             by_path.st_ino == cached.stamp.inode;
      cached.path_checked_ms = now_ms;
    }
    if (same) return cached.listing;
    drop(it);
  }
  return nullptr;
}

std::shared_ptr<const DirListing> DirectoryCache::get(const std::string& host_dir) {
  if (auto listing = kept(host_dir)) return listing;
  const uint64_t now_ms = monotonic_ms();
  int fd = open(host_dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    close(fd);
    return nullptr;
  }
  if (entries_.size() >= MaxCachedFolders) clear();
  // The watch comes before the reading, so no change falls between them. A
  // huge folder (a busy /tmp) is not watched: setting a watch up costs in
  // proportion to its entries, and its changes would keep coming.
  const int watch = watch_folders && st.st_size <= MaxWatchedFolderBytes ? feed_.watch(fd) : -1;
  auto listing = read_dir_listing(host_dir, fd);
  listing->keeps_facts = watch >= 0;
  Cached& cached = entries_[host_dir];
  cached.stamp = Stamp{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
  cached.stamp_too_recent = watch < 0 && (is_recent(st.st_mtim) || is_recent(st.st_ctim));
  cached.path_checked_ms = now_ms;
  cached.watch = watch;
  cached.listing = std::move(listing);
  return cached.listing;
}

void DirectoryCache::invalidate(const std::string& host_dir) {
  auto it = entries_.find(host_dir);
  if (it != entries_.end()) drop(it);
}

void DirectoryCache::clear() {
  while (!entries_.empty()) drop(entries_.begin());
}

}  // namespace pc::detail
