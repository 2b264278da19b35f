// The DOS unit's state: the drive table with each drive's current
// directory, the current drive, the folder listings, the handle table, the
// open directory searches and the machine facts read from VPC_*. One
// instance, made on first use from the environment.
#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos.h"
#include "pc/dos/directory_cache.h"
#include "pc/dos/dos_names.h"
#include "pc/dos/drive_table.h"

namespace pc::detail {

constexpr int HandleCount = 20;     // per program, as in DOS
constexpr int StandardHandles = 5;  // 0..4: stdin, stdout, stderr, aux, prn
constexpr int SearchSlots = 64;     // open directory searches kept

struct OpenFile {
  bool open = false;
  int fd = -1;
  bool owns_fd = false;   // false for the host's standard streams
  bool seekable = true;
  DosAccess access = DosAccess::Read;
};

struct SearchState {
  bool active = false;
  uint32_t generation = 0;
  uint64_t last_used = 0;
  std::shared_ptr<const DirListing> listing;
  std::string host_dir;
  DosMask mask;
  uint8_t attributes = 0;
  bool with_dot_entries = false;
  int64_t next = 0;  // -2 ".", -1 "..", then index into listing
};

// A file the program deleted: its folder, DOS name and host name. A file the
// program then creates (or renames to) under that DOS name in that folder
// gets the host name back, so "erase the file, rename the copy to its name"
// keeps a long host name.
struct DeletedName {
  std::string host_dir;
  std::string dos_name;
  std::string host_name;
};
constexpr size_t DeletedNamesKept = 16;

struct DosState {
  DriveTable drives;
  int current_drive = 2;
  DirectoryCache cache;
  OpenFile files[HandleCount];
  SearchState searches[SearchSlots];
  uint64_t search_clock = 0;
  uint8_t return_code = 0;
  DosVersion version;
  uint32_t free_memory = 600000;
  std::string config_dir;       // where the program's fixed files live
  std::string default_comspec;  // COMSPEC when the host has none
  std::string dos_path;         // the host's PATH as DOS folders, ";" between
  bool dos_path_ready = false;
  std::vector<DeletedName> deleted_names;  // newest last
};

// The program's fixed files (DosSetFixedFiles); they outlive resets.
struct FixedFiles {
  std::string program;              // the configuration folder's name
  std::vector<std::string> names;   // upper-case 8.3 names in the root of C:
};
const FixedFiles& GetFixedFiles();

// The state, set up from the environment on first use.
DosState& dos_state();
// PATH as DOS shows it (see DosGetEnvironment).
const std::string& dos_search_path();
// Closes every file, reads the machine settings again from the environment
// and sets the state up from them (for tests that change VPC_* between
// cases).
void reset_dos_state();

// ---- Paths ----

struct ResolvedPath {
  int drive = 2;
  std::string host_dir;         // host folder that holds (or would hold) the entry
  std::string host_path;        // host path of the entry
  std::vector<std::string> parts;  // host names from the drive root, entry included
  bool exists = false;          // the entry exists (follows symbolic links)
  bool is_directory = false;
  bool is_root = false;         // the path names the drive's root
  bool is_fixed_file = false;   // redirected to the configuration folder
  bool is_device = false;       // NUL, CON, ... (host /dev/null)
  std::string last_name;        // the last part as the program wrote it (CP437)
  // The folder's listing and the entry in it, when the entry exists there;
  // an entry found without listing its folder has no listing and is held
  // by `probed`.
  std::shared_ptr<const DirListing> listing;
  std::shared_ptr<const DirEntry> probed;
  const DirEntry* entry = nullptr;
};

// Resolves a DOS path. 0 when every folder on the way exists (the entry
// itself may not: see `exists`); 3 for a missing folder, 15 for an absent
// drive, 21 for an empty diskette drive.
uint16_t resolve_path(std::string_view dos_path, ResolvedPath& out);
// As resolve_path, but the entry must exist: 2 when it does not.
uint16_t resolve_existing(std::string_view dos_path, ResolvedPath& out);
// The host name a program's new entry gets: cut to 8.3, upper case, CP437
// to UTF-8. Empty for a name DOS does not allow.
std::string new_host_name(std::string_view cp437_name);
// Host path of a drive's folder given by host parts.
std::string join_host_path(const std::string& root, const std::vector<std::string>& parts,
                           size_t count);
// DOS name of each host part below a drive's root, "\"-separated.
std::string dos_directory_text(int drive, const std::vector<std::string>& parts);

// DOS attribute byte of a host entry (follows symbolic links; a dangling link
// is a system entry). `host_name` decides the hidden bit.
EntryFacts entry_facts(const std::string& host_path, std::string_view host_name);
// The same for an entry of a listed folder, without walking its path.
EntryFacts entry_facts_in(const DirListing& listing, const std::string& host_name);
// The same for an entry of the listing itself, kept with the listing while
// its folder is watched (a regular file with one name only: a change made
// through another name or to a link's target is not reported).
EntryFacts listed_entry_facts(const DirListing& listing, const DirEntry& entry);
uint16_t errno_to_dos(int error, uint16_t not_found = DosErrorFileNotFound);

}  // namespace pc::detail
