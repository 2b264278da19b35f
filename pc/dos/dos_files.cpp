// Files through DOS handles, and the entry operations: delete, rename,
// attributes, folders.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "pc/dos.h"
#include "pc/dos/dos_state.h"
#include "pc/runtime/machine_internal.h"

namespace pc {
using namespace detail;

namespace {

// Every operation on a handle goes through here: it is the program's work
// on the machine (a poll loop that reads a file is not idle).
OpenFile* file_of(uint16_t handle) {
  NoteMachineWork();
  if (handle >= HandleCount) return nullptr;
  OpenFile& f = dos_state().files[handle];
  return f.open ? &f : nullptr;
}

int free_handle() {
  DosState& s = dos_state();
  for (int h = StandardHandles; h < HandleCount; ++h) {
    if (!s.files[h].open) return h;
  }
  return -1;
}

// The configuration folder of the fixed files, made when first needed.
void make_config_dir(const ResolvedPath& r) {
  if (!r.is_fixed_file) return;
  std::string path;
  for (size_t i = 1; i <= r.host_dir.size(); ++i) {
    if (i == r.host_dir.size() || r.host_dir[i] == '/') {
      path = r.host_dir.substr(0, i);
      mkdir(path.c_str(), 0700);
    }
  }
}

// A folder without any write bit keeps its entries, even for the
// administrator (as with read-only files). Other refusals (permissions for
// other users, read-only file systems) come from the host itself.
bool folder_is_read_only(const std::string& host_dir) {
  struct stat st {};
  return stat(host_dir.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

std::string host_name_of(const ResolvedPath& r) {
  return r.parts.empty() ? std::string() : r.parts.back();
}

bool is_read_only(const ResolvedPath& r) {
  EntryFacts facts = r.listing && r.entry ? entry_facts_in(*r.listing, r.entry->host_name)
                                          : entry_facts(r.host_path, host_name_of(r));
  return (facts.attribute & DosAttributeReadOnly) != 0;
}

// Opens the host file and gives it a handle. Opening never blocks: a FIFO
// opens at once and stays non-blocking, so its reads return what is there
// (the flag does nothing to regular files). An entry of a listed folder is
// opened relative to the folder, and one the listing knows as a regular
// file needs no further look. Only reading goes through a symbolic link:
// a write would change a file outside the folder the user sees.
uint16_t open_host(const ResolvedPath& r, int flags, mode_t mode, DosAccess access,
                   uint16_t& handle) {
  int h = free_handle();
  if (h < 0) return DosErrorTooManyOpenFiles;
  flags |= O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  if (access != DosAccess::Read && !r.is_device) flags |= O_NOFOLLOW;
  int fd = r.listing && r.entry ? openat(r.listing->fd, r.entry->host_name.c_str(), flags, mode)
                                : open(r.host_path.c_str(), flags, mode);
  if (fd < 0 && errno == ELOOP && (flags & O_NOFOLLOW)) return DosErrorAccessDenied;
  if (fd < 0) return errno_to_dos(errno);
  bool seekable = true;
  if (!(r.entry && r.entry->type == DT_REG)) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
      close(fd);
      return DosErrorAccessDenied;
    }
    seekable = S_ISREG(st.st_mode) || S_ISBLK(st.st_mode);
  }
  OpenFile& f = dos_state().files[h];
  f.open = true;
  f.fd = fd;
  f.owns_fd = true;
  f.seekable = seekable;
  f.access = access;
  handle = static_cast<uint16_t>(h);
  return DosOk;
}

}  // namespace

uint16_t DosOpenFile(std::string_view path, DosAccess access, uint16_t& handle) {
  NoteMachineWork();
  ResolvedPath r;
  if (uint16_t error = resolve_existing(path, r)) return error;
  if (r.is_directory) return DosErrorAccessDenied;
  int flags = access == DosAccess::Read ? O_RDONLY
              : access == DosAccess::Write ? O_WRONLY
                                           : O_RDWR;
  if (static_cast<uint8_t>(access) > 2) return DosErrorInvalidAccess;
  if (access != DosAccess::Read && !r.is_device && is_read_only(r)) return DosErrorAccessDenied;
  return open_host(r, flags, 0, access, handle);
}

uint16_t DosCreateFile(std::string_view path, uint8_t attributes, uint16_t& handle) {
  NoteMachineWork();
  ResolvedPath r;
  if (uint16_t error = resolve_path(path, r)) return error;
  if (attributes & (DosAttributeDirectory | DosAttributeVolumeLabel)) return DosErrorAccessDenied;
  if (r.is_device) return open_host(r, O_RDWR, 0, DosAccess::ReadWrite, handle);
  bool replace = r.exists;
  if (r.exists) {
    // Only a regular file is replaced; never the target of a dangling link.
    struct stat st {};
    if (stat(r.host_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return DosErrorAccessDenied;
    if (is_read_only(r)) return DosErrorAccessDenied;
    // A link to a file is removed and a new file takes its place, so the
    // link's target is never cut short.
    struct stat link {};
    if (lstat(r.host_path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      if (folder_is_read_only(r.host_dir)) return DosErrorAccessDenied;
      if (unlink(r.host_path.c_str()) != 0) return errno_to_dos(errno);
      dos_state().cache.invalidate(r.host_dir);
      r.listing = nullptr;
      r.entry = nullptr;
      replace = false;
    }
  } else if (r.host_path.empty()) {
    return DosErrorPathNotFound;  // a name DOS does not allow
  }
  make_config_dir(r);
  if (!replace && folder_is_read_only(r.host_dir)) return DosErrorAccessDenied;
  mode_t mode = (attributes & DosAttributeReadOnly) ? 0444 : 0666;
  int flags = O_RDWR | O_CREAT | O_TRUNC | (replace ? 0 : O_EXCL);
  uint16_t error = open_host(r, flags, mode, DosAccess::ReadWrite, handle);
  dos_state().cache.invalidate(r.host_dir);
  return error;
}

uint16_t DosCloseFile(uint16_t handle) {
  OpenFile* f = file_of(handle);
  if (!f) return DosErrorInvalidHandle;
  if (f->owns_fd) close(f->fd);
  *f = OpenFile{};
  return DosOk;
}

uint16_t DosReadFile(uint16_t handle, void* buffer, uint16_t count, uint16_t& bytes_read) {
  bytes_read = 0;
  OpenFile* f = file_of(handle);
  if (!f) return DosErrorInvalidHandle;
  if (f->access == DosAccess::Write) return DosErrorAccessDenied;
  if (f->fd < 0) return DosOk;
  auto* bytes = static_cast<uint8_t*>(buffer);
  while (bytes_read < count) {
    ssize_t n = read(f->fd, bytes + bytes_read, count - bytes_read);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n < 0) return bytes_read ? DosOk : DosErrorReadFault;
    if (n == 0) break;
    bytes_read = static_cast<uint16_t>(bytes_read + n);
  }
  return DosOk;
}

uint16_t DosWriteFile(uint16_t handle, const void* buffer, uint16_t count,
                      uint16_t& bytes_written) {
  bytes_written = 0;
  OpenFile* f = file_of(handle);
  if (!f) return DosErrorInvalidHandle;
  if (f->access == DosAccess::Read) return DosErrorAccessDenied;
  if (f->fd < 0) {
    bytes_written = count;
    return DosOk;
  }
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  while (bytes_written < count) {
    ssize_t n = write(f->fd, bytes + bytes_written, count - bytes_written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) break;  // disk full
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n < 0) return bytes_written ? DosOk : errno_to_dos(errno);
    if (n == 0) break;
    bytes_written = static_cast<uint16_t>(bytes_written + n);
  }
  return DosOk;
}

uint16_t DosSeekFile(uint16_t handle, int32_t offset, DosSeekOrigin origin,
                     uint32_t& position) {
  OpenFile* f = file_of(handle);
  if (!f) return DosErrorInvalidHandle;
  if (!f->seekable) return DosErrorSeek;
  int whence = origin == DosSeekOrigin::Start     ? SEEK_SET
               : origin == DosSeekOrigin::Current ? SEEK_CUR
               : origin == DosSeekOrigin::End     ? SEEK_END
                                                  : -1;
  if (whence < 0) return DosErrorInvalidFunction;
  // A target before the start fails and leaves the file pointer alone.
  off_t here = lseek(f->fd, offset, whence);
  if (here < 0) return DosErrorSeek;
  if (here > 0xFFFFFFFFll) return DosErrorSeek;
  position = static_cast<uint32_t>(here);
  return DosOk;
}

uint16_t DosTruncateFile(uint16_t handle) {
  OpenFile* f = file_of(handle);
  if (!f) return DosErrorInvalidHandle;
  if (f->access == DosAccess::Read) return DosErrorAccessDenied;
  if (!f->seekable) return DosOk;
  off_t here = lseek(f->fd, 0, SEEK_CUR);
  if (here < 0 || ftruncate(f->fd, here) != 0) return errno_to_dos(errno);
  return DosOk;
}

uint16_t DosGetFileSize(uint16_t handle, uint32_t& size) {
  size = 0;
  OpenFile* f = file_of(handle);
  if (!f) return DosErrorInvalidHandle;
  if (f->fd < 0 || !f->seekable) return DosOk;
  struct stat st {};
  if (fstat(f->fd, &st) != 0) return errno_to_dos(errno);
  size = st.st_size > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
  return DosOk;
}

uint16_t DosDuplicateHandle(uint16_t handle, uint16_t& duplicate) {
  OpenFile* f = file_of(handle);
  if (!f) return DosErrorInvalidHandle;
  int h = free_handle();
  if (h < 0) return DosErrorTooManyOpenFiles;
  OpenFile copy = *f;
  if (copy.fd >= 0) {
    copy.fd = fcntl(f->fd, F_DUPFD_CLOEXEC, 0);
    if (copy.fd < 0) return errno_to_dos(errno);
    copy.owns_fd = true;
  }
  dos_state().files[h] = copy;
  duplicate = static_cast<uint16_t>(h);
  return DosOk;
}

uint16_t DosCommitFile(uint16_t handle) {
  OpenFile* f = file_of(handle);
  if (!f) return DosErrorInvalidHandle;
  if (f->owns_fd && f->seekable) fdatasync(f->fd);
  return DosOk;
}

uint16_t DosDeleteFile(std::string_view path) {
  ResolvedPath r;
  if (uint16_t error = resolve_path(path, r)) return error;
  if (has_wildcards(r.last_name)) return DosErrorFileNotFound;
  if (!r.exists) return DosErrorFileNotFound;
  if (r.is_device || r.is_directory) return DosErrorAccessDenied;
  if (is_read_only(r)) return DosErrorAccessDenied;
  if (folder_is_read_only(r.host_dir)) return DosErrorAccessDenied;
  if (unlink(r.host_path.c_str()) != 0) return errno_to_dos(errno);
  DosState& s = dos_state();
  if (r.entry) {
    auto& names = s.deleted_names;
    if (names.size() >= DeletedNamesKept) names.erase(names.begin());
    names.push_back({r.host_dir, r.entry->dos_name, r.entry->host_name});
  }
  s.cache.invalidate(r.host_dir);
  return DosOk;
}

namespace {

// Renames an entry within one drive. An existing target is refused, or with
// `replace` a regular file (or a link) there is replaced in the same step.
uint16_t move_entry(std::string_view old_path, std::string_view new_path, bool replace) {
  ResolvedPath from, to;
  if (uint16_t error = resolve_path(old_path, from)) return error;
  if (!from.exists || has_wildcards(from.last_name)) return DosErrorFileNotFound;
  if (from.is_device || from.is_root) return DosErrorAccessDenied;
  if (uint16_t error = resolve_path(new_path, to)) return error;
  if (from.drive != to.drive && !(from.is_fixed_file || to.is_fixed_file)) {
    return DosErrorNotSameDevice;
  }
  if (to.is_device || to.is_root) return DosErrorAccessDenied;
  if (to.exists) {
    // The same entry under its own name or alias: nothing to do.
    if (to.host_path == from.host_path) return DosOk;
    if (!replace || from.is_directory || to.is_directory || is_read_only(to)) {
      return DosErrorAccessDenied;
    }
    struct stat st {};
    if (lstat(to.host_path.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) {
      return DosErrorAccessDenied;
    }
  }
  if (to.host_path.empty()) return DosErrorPathNotFound;
  make_config_dir(to);
  if (folder_is_read_only(from.host_dir) || folder_is_read_only(to.host_dir)) {
    return DosErrorAccessDenied;
  }
  if (rename(from.host_path.c_str(), to.host_path.c_str()) != 0) return errno_to_dos(errno);
  dos_state().cache.invalidate(from.host_dir);
  dos_state().cache.invalidate(to.host_dir);
  if (from.is_directory) dos_state().cache.clear();  // paths below it moved
  return DosOk;
}

}  // namespace

uint16_t DosRenameFile(std::string_view old_path, std::string_view new_path) {
  return move_entry(old_path, new_path, false);
}

uint16_t DosReplaceFile(std::string_view new_file, std::string_view old_file) {
  return move_entry(new_file, old_file, true);
}

uint16_t DosGetFileAttributes(std::string_view path, uint8_t& attributes) {
  attributes = 0;
  ResolvedPath r;
  if (uint16_t error = resolve_existing(path, r)) return error;
  if (r.is_device) return DosOk;
  EntryFacts facts = entry_facts(r.host_path, host_name_of(r));
  if (!facts.exists) return DosErrorFileNotFound;
  attributes = facts.attribute;
  return DosOk;
}

uint16_t DosSetFileAttributes(std::string_view path, uint8_t attributes) {
  ResolvedPath r;
  if (uint16_t error = resolve_existing(path, r)) return error;
  if (r.is_device) return DosOk;
  if (attributes & (DosAttributeVolumeLabel | DosAttributeDirectory)) return DosErrorAccessDenied;
  struct stat st {};
  if (stat(r.host_path.c_str(), &st) != 0) return errno_to_dos(errno);
  if (!S_ISREG(st.st_mode)) return DosOk;  // folders and others keep theirs
  mode_t mode = st.st_mode & 07777;
  mode = (attributes & DosAttributeReadOnly) ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
  if (chmod(r.host_path.c_str(), mode) != 0) return errno_to_dos(errno);
  return DosOk;
}

uint16_t DosMakeDirectory(std::string_view path) {
  ResolvedPath r;
  if (uint16_t error = resolve_path(path, r)) return error;
  if (r.exists || r.is_device) return DosErrorAccessDenied;
  if (r.host_path.empty()) return DosErrorPathNotFound;
  if (folder_is_read_only(r.host_dir)) return DosErrorAccessDenied;
  if (mkdir(r.host_path.c_str(), 0777) != 0) return errno_to_dos(errno, DosErrorPathNotFound);
  dos_state().cache.invalidate(r.host_dir);
  return DosOk;
}

uint16_t DosRemoveDirectory(std::string_view path) {
  ResolvedPath r;
  if (uint16_t error = resolve_path(path, r)) return error;
  if (!r.exists) return DosErrorPathNotFound;
  if (!r.is_directory || r.is_root || r.last_name.empty()) return DosErrorAccessDenied;
  DosState& s = dos_state();
  for (int d = 0; d < 26; ++d) {
    const DriveInfo& drive = s.drives[d];
    if (!drive.present || drive.current.size() < r.parts.size()) continue;
    if (join_host_path(drive.root, drive.current, r.parts.size()) == r.host_path) {
      return DosErrorCurrentDirectory;
    }
  }
  if (folder_is_read_only(r.host_dir)) return DosErrorAccessDenied;
  if (rmdir(r.host_path.c_str()) != 0) return errno_to_dos(errno, DosErrorPathNotFound);
  s.cache.invalidate(r.host_dir);
  return DosOk;
}

}  // namespace pc
