/*
 * Reads host files whole and replaces them, and tunes the heap. Both file functions work on raw
 * descriptors, retry calls that a signal interrupted, and return false with the system's or their
 * own message in `error`.
 */
#include "pc/host_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pc {

bool ReadHostFile(const std::string& path, size_t max_bytes, std::vector<uint8_t>& bytes, std::string& error) {
  bytes.clear();
  // O_NONBLOCK keeps open from waiting on a FIFO without a writer. The checks below use the open
  // descriptor, so they judge the very file that is read.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = fstat(fd, &st) == 0;
  if (!ok) {
    error = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file";
    ok = false;
  } else if (static_cast<uintmax_t>(st.st_size) > max_bytes) {
    error = "is larger than " + std::to_string(max_bytes >> 20) + " MiB";
    ok = false;
  }
  if (ok) {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // read may return less than asked; the size from fstat is the limit, so bytes appended later
    // are left out.
    while (done < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = std::strerror(errno);
        ok = false;
      }
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    bytes.resize(done);
  }
  close(fd);
  return ok;
}

bool ReplaceHostFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  // The same folder means the same file system, which rename needs: "a/b.txt" is written as
  // "a/.b.txt.XXXXXX", with the X's filled in by mkstemp.
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // mkstemp creates the file with mode 0600, which would leave the replacement readable by its
  // owner alone.
  fchmod(fd, 0644);
  bool ok = true;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = std::strerror(n < 0 ? errno : ENOSPC);
      ok = false;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  // close can still report a failed write, so it comes before the rename; an earlier error keeps
  // its message.
  if (close(fd) != 0 && ok) {
    error = std::strerror(errno);
    ok = false;
  }
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = std::strerror(errno);
    ok = false;
  }
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

void KeepFreedMemory() {
#if defined(__GLIBC__)
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

}  // namespace pc
