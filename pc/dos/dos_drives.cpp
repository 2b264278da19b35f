// Drives: the current drive, each drive's current directory, disk space and
// media information.
#include <sys/statvfs.h>

#include <cctype>
#include <cstring>

#include "pc/dos.h"
#include "pc/dos/dos_state.h"

namespace pc {
using namespace detail;

namespace {

// Drive index 0..25 for a letter, the current drive for 0, -1 otherwise.
int drive_index(char drive) {
  // Zero is tested before the letter check, which would turn it into -1. The cast keeps a negative
  // char out of toupper, where it is undefined. 'c' gives 'C' - 'A' = 2.
  if (drive == 0) return dos_state().current_drive;
  int letter = std::toupper(static_cast<unsigned char>(drive));
  return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1;
}

// The drive if it can be used: 0, 15 (no such drive) or 21 (no medium).
uint16_t usable_drive(char drive, int& index) {
  index = drive_index(drive);
  // The sign test comes first: -1 would read before the start of the drives array.
  if (index < 0 || !dos_state().drives[index].present) return DosErrorInvalidDrive;
  if (!dos_state().drives[index].has_medium) return DosErrorNotReady;
  return DosOk;
}

}  // namespace

char DosGetCurrentDrive() { return static_cast<char>('A' + dos_state().current_drive); }

// A present drive without a medium is accepted here, and 0 selects the current drive again.
uint16_t DosSetCurrentDrive(char drive) {
  int index = drive_index(drive);
  if (index < 0 || !dos_state().drives[index].present) return DosErrorInvalidDrive;
  dos_state().current_drive = index;
  return DosOk;
}

bool DosDriveExists(char drive) {
  int index = drive_index(drive);
  return index >= 0 && dos_state().drives[index].present;
}

bool DosDriveIsDiskette(char drive) {
  int index = drive_index(drive);
  return index >= 0 && dos_state().drives[index].present && dos_state().drives[index].diskette;
}

uint16_t DosGetCurrentDirectory(char drive, std::string& directory) {
  directory.clear();
  int index = drive_index(drive);
  if (index < 0 || !dos_state().drives[index].present) return DosErrorInvalidDrive;
  if (!dos_state().drives[index].has_medium) return DosOk;  // an empty drive sits at its root
  directory = dos_directory_text(index, dos_state().drives[index].current);
  return DosOk;
}

uint16_t DosChangeDirectory(std::string_view path) {
  if (path.empty()) return DosErrorPathNotFound;
  ResolvedPath r;
  if (uint16_t error = resolve_path(path, r)) {
    return error == DosErrorInvalidDrive ? DosErrorPathNotFound : error;
  }
  // resolve_path can succeed for a name that does not exist, so existence is tested here.
  if (!r.exists || !r.is_directory || r.is_fixed_file || r.is_device) {
    return DosErrorPathNotFound;
  }
  // Only the drive the path resolved to gets a new directory; current_drive stays as it is, so
  // changing to a folder on D: while C: is current leaves C: current.
  dos_state().drives[r.drive].current = r.parts;
  return DosOk;
}

uint16_t DosGetDiskSpace(char drive, DosDiskSpace& space) {
  space = DosDiskSpace{};
  int index;
  if (uint16_t error = usable_drive(drive, index)) return error;
  struct statvfs vfs {};
  if (statvfs(dos_state().drives[index].root.c_str(), &vfs) != 0) return DosErrorNotReady;
  // f_blocks counts units of f_frsize, and the cast makes the product 64 bits wide: 2,000,000
  // blocks of 4096 bytes are 8,192,000,000, too many for 32 bits.
  space.total_bytes = static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize;
  // f_bavail leaves out blocks reserved for the administrator, so this can be less than all unused
  // space.
  space.free_bytes = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
  return DosOk;
}

uint16_t DosGetMediaInfo(char drive, DosMediaInfo& info) {
  info = DosMediaInfo{};
  int index;
  if (uint16_t error = usable_drive(drive, index)) return error;
  const DriveInfo& d = dos_state().drives[index];
  struct statvfs vfs {};
  if (statvfs(d.root.c_str(), &vfs) != 0) return DosErrorNotReady;
  info.serial_number = static_cast<uint32_t>(vfs.f_fsid);
  // Exactly 11 bytes are copied, blanks included, without a terminating zero.
  std::memcpy(info.volume_label, "NO NAME    ", 11);
  // The blanks go in first, so a short type name stays padded; a longer one is cut to the field.
  std::memset(info.file_system_type, ' ', sizeof info.file_system_type);
  std::memcpy(info.file_system_type, d.fs_type.data(),
              std::min(d.fs_type.size(), sizeof info.file_system_type));
  return DosOk;
}

}  // namespace pc
