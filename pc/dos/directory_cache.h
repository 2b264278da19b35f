// Listings of host directories with the DOS name of every entry, kept
// between calls so that aliases stay the same and a path resolves without
// reading its directories again. A listing of a watched folder (see
// change_feed.h) is kept until the host reports a change of its names; any
// other listing is checked against the directory's change time on every use
// (and read anew on every use while that time is too recent to prove
// anything). Either is read anew when it changed; the DOS unit's own changes
// drop it at once.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pc/dos/change_feed.h"
#include "pc/dos/dos_names.h"

namespace pc::detail {

// What a directory search shows of an entry (see entry_facts).
struct EntryFacts {
  uint8_t attribute = 0;
  uint32_t size = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  bool exists = false;
};

struct DirEntry {
  std::string host_name;
  std::string dos_name;  // upper-case 8.3 name or alias, CP437
  uint8_t type = 0;      // d_type of readdir (DT_REG, DT_DIR, DT_UNKNOWN...)
  DosMask fcb;           // dos_name in FCB form, for matching search masks
  // The entry's facts as last seen, while the listing keeps them.
  mutable EntryFacts facts;
  mutable bool facts_known = false;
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
  // True while the folder is watched and this is its current listing: the
  // entries' facts are kept until a change of them is reported.
  mutable bool keeps_facts = false;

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
  // The kept listing of a host folder, when there is one and it is still
  // good; nothing is read.
  std::shared_ptr<const DirListing> kept(const std::string& host_dir);
  void invalidate(const std::string& host_dir);
  void clear();

  // False: no folder is watched, each is checked on every use as one the
  // host cannot watch is (for tests of that path).
  bool watch_folders = true;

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
    int watch = -1;                // the folder's watch, -1 for none
    // The folder changed so shortly before it was read that a further
    // change may have kept its change time: the stamp proves nothing.
    bool stamp_too_recent = false;
    std::shared_ptr<const DirListing> listing;
  };
  using Entries = std::unordered_map<std::string, Cached>;

  // Applies the changes the host reported since the last call.
  void take_reported_changes();
  void drop(Entries::iterator it);

  ChangeFeed feed_;
  Entries entries_;
};

// Reads the listing of the folder open as `dir_fd` (O_PATH; the listing
// takes it over).
std::shared_ptr<DirListing> read_dir_listing(const std::string& host_dir, int dir_fd);

}  // namespace pc::detail
