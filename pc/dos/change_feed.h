// What the host reports about changes in watched folders (inotify). A
// folder on a local file system is watched while its listing is kept: the
// host tells of every entry that comes, goes or is renamed, and of every
// write to or attribute change of an entry, in the call that makes the
// change. So a kept listing, and the facts of its entries, need no look at
// the host on each use; reading the feed once tells whether anything
// changed. Folders whose file system may change without telling (network
// file systems), or that cannot be watched, get no watch.
#pragma once
#include <string>
#include <vector>

namespace pc::detail {

struct FolderChange {
  int watch = -1;              // -1: reports were lost; any folder may have changed
  bool names_changed = true;   // entries came, went or were renamed, or the folder itself changed
  std::string entry;           // otherwise: the host name of the entry whose facts changed
};

class ChangeFeed {
 public:
  ChangeFeed() = default;
  ~ChangeFeed();
  ChangeFeed(const ChangeFeed&) = delete;
  ChangeFeed& operator=(const ChangeFeed&) = delete;

  // Starts watching the folder open as `dir_fd`: its watch, or -1 when the
  // folder cannot be watched.
  int watch(int dir_fd);
  void unwatch(int watch);
  // The changes reported since the last call (one read of the feed).
  const std::vector<FolderChange>& drain();

 private:
  int fd_ = -1;
  bool opened_ = false;
  std::vector<FolderChange> changes_;
};

}  // namespace pc::detail
