#include "pc/dos/change_feed.h"

#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

namespace pc::detail {
namespace {

constexpr uint32_t NameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t FactEvents = IN_MODIFY | IN_ATTRIB;
constexpr uint32_t SelfEvents = IN_DELETE_SELF | IN_MOVE_SELF;

// File systems whose every change passes through this machine's kernel, so
// that a watch hears of it. Network and user-space file systems are left
// out: their changes on other machines are never reported.
bool reports_every_change(int dir_fd) {
  struct statfs fs {};
  if (fstatfs(dir_fd, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:  // also ext2 and ext3
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
    case REISERFS_SUPER_MAGIC:
    case NILFS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
      return true;
    default:
      return false;
  }
}

}  // namespace

ChangeFeed::~ChangeFeed() {
  if (fd_ >= 0) close(fd_);
}

int ChangeFeed::watch(int dir_fd) {
  if (!opened_) {
    opened_ = true;
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  }
  if (fd_ < 0 || !reports_every_change(dir_fd)) return -1;
  // Through the descriptor, so the watch is on the very folder listed.
  const std::string path = "/proc/self/fd/" + std::to_string(dir_fd);
  const int w = inotify_add_watch(fd_, path.c_str(), NameEvents | FactEvents | SelfEvents | IN_ONLYDIR);
  return w >= 0 ? w : -1;
}

void ChangeFeed::unwatch(int watch) {
  if (fd_ >= 0 && watch >= 0) inotify_rm_watch(fd_, watch);
}

const std::vector<FolderChange>& ChangeFeed::drain() {
  changes_.clear();
  if (fd_ < 0) return changes_;
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      const char* name = buffer + at + sizeof event;
      at += static_cast<ssize_t>(sizeof event + event.len);
      FolderChange change;
      if (event.mask & IN_Q_OVERFLOW) {
        changes_.push_back(change);  // watch -1: everything
        continue;
      }
      change.watch = event.wd;
      // An event on the folder itself (no name) counts as a change of names:
      // its own attributes decide what can be listed.
      const bool of_entry = event.len > 0 && name[0] != '\0';
      change.names_changed = !of_entry || (event.mask & (NameEvents | SelfEvents | IN_IGNORED | IN_UNMOUNT));
      if (!change.names_changed) change.entry = name;
      changes_.push_back(std::move(change));
    }
    if (n < static_cast<ssize_t>(sizeof buffer - sizeof(inotify_event) - NAME_MAX - 1)) break;
  }
  return changes_;
}

}  // namespace pc::detail
