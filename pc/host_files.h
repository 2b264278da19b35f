// Files of the host, by host path, for programs that work on them as a
// command-line tool does (the virtual PC's own disk is pc/dos.h's), and the
// host's memory reuse.
#ifndef PC_HOST_FILES_H
#define PC_HOST_FILES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// Reads a regular file whole into `bytes`. Folders, FIFOs and devices are
// refused before anything is read, so nothing can block; so is a file
// larger than `max_bytes`. On failure `error` says why ("is a folder", the
// system's message, ...). A file that shrinks while it is read gives what
// it still had.
bool ReadHostFile(const std::string& path, size_t max_bytes, std::vector<uint8_t>& bytes, std::string& error);

// Writes `bytes` to a new file beside `path`, then renames it over `path`:
// readers see the old file or the whole new one, never a part. On failure
// (a folder that does not exist or is read-only, a full disk) nothing is
// left behind and `error` says why.
bool ReplaceHostFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// Memory the program frees stays with it for its next allocations instead
// of going back to the system, which would map and clear each page again.
void KeepFreedMemory();

}  // namespace pc

#endif
