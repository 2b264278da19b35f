/*
 * Turns the host's mount list, or the drives named in the settings, into the 26-entry drive table.
 * build_drive_table() reads and parses the mounts in both cases, because fs_type_of() looks up
 * each root's file-system type in them. Without drives from the settings, select_drive_mounts()
 * narrows the list to places that hold user files, and these take letters from D: on. The filter
 * touches the host only through its `usable` callback, so it can run on a made-up table.
 */
#include "pc/dos/drive_table.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace pc::detail {
namespace {

// The table escapes characters such as spaces, which would otherwise split a field: \040 becomes
// 0*64 + 4*8 + 0 = 32, a space. A backslash without three digits after it is copied as it stands.
std::string decode_mount_field(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() &&
        std::isdigit(static_cast<unsigned char>(field[i + 1])) &&
        std::isdigit(static_cast<unsigned char>(field[i + 2])) &&
        std::isdigit(static_cast<unsigned char>(field[i + 3]))) {
      int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
      out += static_cast<char>(value);
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// Matches whole folder names: "/media" holds "/media/usb" but not "/mediaset". "/" needs its own
// test because the character after it is already part of a name.
bool starts_with_folder(const std::string& path, std::string_view folder) {
  if (path.compare(0, folder.size(), folder) != 0) return false;
  return path.size() == folder.size() || path[folder.size()] == '/' || folder == "/";
}

// File systems that hold no user files (kernel views, containers' plumbing,
// read-only snap images).
bool is_pseudo_fs(const std::string& type) {
  static const std::set<std::string> Pseudo = {
      "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs",
      "pstore", "debugfs", "tracefs", "configfs", "fusectl", "mqueue", "hugetlbfs",
      "bpf", "autofs", "binfmt_misc", "efivarfs", "nsfs", "rpc_pipefs", "selinuxfs",
      "rootfs", "squashfs", "nfsd", "overlay", "fuse.gvfsd-fuse", "fuse.portal",
      "fuse.snapfuse", "fuse.lxcfs"};
  return Pseudo.count(type) != 0;
}

bool is_removable_place(const std::string& mount_point) {
  return starts_with_folder(mount_point, "/media") ||
         starts_with_folder(mount_point, "/run/media");
}

// "/run" would also catch "/run/media", where removable disks are mounted, hence the exception.
bool is_system_place(const std::string& mount_point) {
  for (std::string_view folder : {"/proc", "/sys", "/dev", "/run", "/snap", "/var/lib/docker",
                                  "/var/snap"}) {
    if (starts_with_folder(mount_point, folder) && !is_removable_place(mount_point)) return true;
  }
  return false;
}

std::string upper_cut(std::string_view type) {
  std::string out;
  for (char c : type.substr(0, 8)) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A failure of either call counts as unusable, so a mount that cannot be examined gets no letter.
bool is_usable_folder(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  struct statvfs vfs {};
  return statvfs(path.c_str(), &vfs) == 0 && vfs.f_blocks > 0;
}

// Reads to the end of the stream, since files under /proc report no useful size beforehand. A file
// that cannot be opened gives empty text, which parses to no mounts.
std::string read_file_text(const char* path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string without_trailing_slash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::vector<MountEntry> parse_mount_table(std::string_view text) {
  std::vector<MountEntry> mounts;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size() && fields.size() < 3) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
      if (j > i) fields.push_back(line.substr(i, j - i));
      i = j;
    }
    // The fields are device, mount point and type; a line with fewer is skipped. Escapes are
    // decoded only after splitting, so a decoded space stays inside its name.
    if (fields.size() < 3) continue;
    mounts.push_back({decode_mount_field(fields[1]), std::string(fields[2])});
  }
  return mounts;
}

std::vector<MountEntry> select_drive_mounts(
    const std::vector<MountEntry>& mounts,
    const std::function<bool(const std::string&)>& usable) {
  std::vector<MountEntry> chosen;
  for (const MountEntry& m : mounts) {
    if (m.mount_point.empty() || m.mount_point[0] != '/' || m.mount_point == "/") continue;
    auto same = std::find_if(chosen.begin(), chosen.end(),
                             [&](const MountEntry& c) { return c.mount_point == m.mount_point; });
    bool real = !is_pseudo_fs(m.fs_type) && !is_system_place(m.mount_point);
    // File systems in memory get no letter unless they are mounted where removable disks go.
    if ((m.fs_type == "tmpfs" || m.fs_type == "ramfs") && !is_removable_place(m.mount_point)) {
      real = false;
    }
    // A real later mount takes over the earlier one's place in the order, while a pseudo one
    // removes it: ext4 and then tmpfs on /mnt/a leaves no drive, and later mounts move up a
    // letter. `usable` is not asked again, as it was given the same path.
    if (same != chosen.end()) {
      // A later mount on the same point hides the earlier one.
      if (real) same->fs_type = m.fs_type;
      else chosen.erase(same);
      continue;
    }
    if (real && usable(m.mount_point)) chosen.push_back(m);
  }
  return chosen;
}

std::string fs_type_of(const std::vector<MountEntry>& mounts, const std::string& host_path) {
  std::string best_type;
  size_t best_length = 0;
  for (const MountEntry& m : mounts) {
    if (!starts_with_folder(host_path, m.mount_point)) continue;
    // The >= lets the later of two mounts on the same point win, as it hides the earlier one. For
    // /srv/art, a mount on /srv (length 4) beats "/" (length 1).
    if (m.mount_point.size() >= best_length) {
      best_length = m.mount_point.size();
      best_type = m.fs_type;
    }
  }
  return upper_cut(best_type);
}

DriveTable build_drive_table(const MachineSettings& settings) {
  DriveTable table;
  for (int d = 0; d < 2; ++d) {
    table[d].present = true;
    table[d].diskette = true;
  }
  std::vector<MountEntry> mounts = parse_mount_table(read_file_text("/proc/self/mounts"));

  const auto set_drive = [&](int d, const std::string& root) {
    DriveInfo& drive = table[d];
    drive.present = true;
    drive.has_medium = true;
    drive.root = without_trailing_slash(root);
    // A root reached through a symbolic link gets the type of the mount it really lies on; if it
    // cannot be resolved, the path as written is looked up.
    char* real = realpath(drive.root.c_str(), nullptr);
    drive.fs_type = fs_type_of(mounts, real ? real : drive.root);
    free(real);
  };

  // Hard drives not named here stay absent, even C:. The letter must be 'A' to 'Z', as it indexes
  // the table directly.
  if (settings.drives_given) {
    for (const DriveMapping& mapping : settings.drives) set_drive(mapping.letter - 'A', mapping.host_root);
    return table;
  }

  set_drive(2, "/");
  int next = 3;
  for (const MountEntry& m : select_drive_mounts(mounts, is_usable_folder)) {
    // Indexes 3 to 25 are D: to Z:, so mounts after the 23rd get no letter.
    if (next >= 26) break;
    set_drive(next++, m.mount_point);
  }
  return table;
}

}  // namespace pc::detail
