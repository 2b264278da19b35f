// The drive letters: which exist, what host folder each stands for, its
// file-system type and its current directory.
//
// The table comes from the host's mount table: A: and B: are diskette
// drives without a medium, C: is "/", and D:, E:, ... are the other real
// file systems in mount-table order. VPC_DRIVES (C=/tmp/x,D=/srv/art)
// replaces the hard drives; naming A or B there gives the diskette a medium.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/settings/machine_settings.h"

namespace pc::detail {

struct DriveInfo {
  bool present = false;
  bool diskette = false;       // A: or B:
  bool has_medium = false;     // false for an empty diskette drive
  std::string root;            // host folder of the drive's root
  std::string fs_type;         // upper case, at most 8 characters
  std::vector<std::string> current;  // host names below root: the current directory
};

using DriveTable = std::array<DriveInfo, 26>;

struct MountEntry {
  std::string mount_point;
  std::string fs_type;
};

// Lines of /proc/self/mounts, with the octal escapes (\040...) decoded.
std::vector<MountEntry> parse_mount_table(std::string_view text);

// The mount points that become drives D: and up, in table order: real file
// systems only, "/" left out (it is C:), later mounts on the same point
// replacing earlier ones. `usable` says whether a mount point is a folder
// with a size (statvfs), so bind-mounted files and empty mounts drop out.
std::vector<MountEntry> select_drive_mounts(
    const std::vector<MountEntry>& mounts,
    const std::function<bool(const std::string&)>& usable);

// The file-system type of the mount that holds `host_path` (longest match).
std::string fs_type_of(const std::vector<MountEntry>& mounts, const std::string& host_path);

// Builds the table from the settings' drives (VPC_DRIVES, when given) or
// the host's mount table.
DriveTable build_drive_table(const MachineSettings& settings);

}  // namespace pc::detail
