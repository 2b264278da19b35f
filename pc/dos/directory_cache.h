// Listings of host directories with the DOS name of every entry, kept
// between calls so that aliases stay the same and a path resolves without
// reading its directories again. A listing is checked against the
// directory's change time on every use and read anew when it changed; the
// DOS unit's own changes drop it at once.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pc/dos/dos_names.h"

namespace pc::detail {

struct DirEntry {
  std::string host_name;
  std::string dos_name;  // upper-case 8.3 name or alias, CP437
  uint8_t type = 0;      // d_type of readdir (DT_REG, DT_DIR, DT_UNKNOWN...)
  DosMask fcb;           // dos_name in FCB form, for matching search masks
};

// Looks names up without making a string of them.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using NameIndex = std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>>;

// One folder's entries. `fd` (O_PATH) lets the entries be opened and looked
// at without walking the folder's path again.
struct DirListing {
  std::string host_dir;
  int fd = -1;
  std::vector<DirEntry> entries;  // byte order of host names, without "." and ".."
  NameIndex by_dos_name;
  NameIndex by_host_name;
  bool readable = true;       // false: the folder exists but cannot be listed

  DirListing() = default;
  DirListing(const DirListing&) = delete;
  DirListing& operator=(const DirListing&) = delete;
  ~DirListing();

  const DirEntry* find_dos(std::string_view dos_name) const;
  const DirEntry* find_host(std::string_view host_name) const;
};

class DirectoryCache {
 public:
  // The listing of a host folder, or null when it is not a folder.
  std::shared_ptr<const DirListing> get(const std::string& host_dir);
  void invalidate(const std::string& host_dir);
  void clear() { entries_.clear(); }

 private:
  struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const Stamp& o) const;
  };
  struct Cached {
    Stamp stamp;
    uint64_t path_checked_ms = 0;  // when the path last led to this folder
    std::shared_ptr<const DirListing> listing;
  };
  std::unordered_map<std::string, Cached> entries_;
};

// Reads the listing of the folder open as `dir_fd` (O_PATH; the listing
// takes it over).
std::shared_ptr<DirListing> read_dir_listing(const std::string& host_dir, int dir_fd);

}  // namespace pc::detail
