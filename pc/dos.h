// DOS: files, directory search, drives, the current directory, disk and
// media information, version, memory, environment and program execution.
//
// The host has no DOS, so this unit shows the programs a DOS view of the host
// file system, the way a DOS emulator does:
//
// - Drives. A: and B: are diskette drives without a medium (their calls
//   answer DosErrorNotReady). C: is the host root "/"; D:, E:, ... follow for
//   the other real file systems of the mount table (a separately mounted
//   home, /mnt, /media and removable media; never proc, sys, cgroup, the
//   system's tmpfs and the like). VPC_DRIVES=C=/tmp/x,D=/srv/art replaces
//   the hard-drive letters (A: and B: stay empty diskettes unless named).
//   Each drive has its own current directory; one drive is current. At the
//   start the current drive and directory are those of the host's working
//   directory when a drive holds it, else C:\.
// - Names. Paths are DOS paths: an optional drive letter and colon, "\" or
//   "/" between parts, "." and "..", names compared without regard to case.
//   Every host name is seen as an upper-case 8.3 name; one that is not a
//   valid 8.3 name (too long, lower/upper-case twin, characters DOS does not
//   allow, a leading dot) is shown as an alias in the usual LONGNA~1.EXT
//   form, unique in its directory and the same for the same directory
//   contents. Every call takes aliases and resolves them to the host names.
//   Characters outside CP437 become "_". Names the program creates are
//   cut to 8.3 as DOS does and stored in upper case (DOS's CP437 table).
//   A folder lists in the byte order of its host names.
// - Attributes. Directory 10h; archive 20h for a regular file with a write
//   bit, read-only 01h for one without any (the file's own setting, whoever
//   owns it and however it is mounted); hidden 02h added for dot-names;
//   system 04h for anything that is neither a regular file nor a directory
//   (FIFOs, sockets, devices, dangling symbolic links). A write the host
//   refuses fails with DosErrorAccessDenied, or DosErrorWriteProtect on a
//   file system mounted read-only.
// - Symbolic links are followed for reading only: opening one for writing
//   is refused, and creating a file over a link to a file replaces the link
//   with the new file, leaving the target alone.
// - The program's fixed files: the names a program gives DosSetFixedFiles at
//   its start (ormu's "C:\ORMUCONF.CFG", "C:\ORMUCONF.$$$", "C:\ORMUSWAP.$$$")
//   live in $XDG_CONFIG_HOME/PROGRAM (default ~/.config/PROGRAM), created on
//   demand, so the user never needs write access to the host root.
// - VPC_DOS=7.10 (default) is the version DOS reports, VPC_MEMORY=600000
//   (default) the free conventional memory in bytes.
//
// Every procedure that DOS would answer with the carry flag returns a DOS
// error code: 0 for success, else one of the DosError* values below. Results
// go to out-parameters. Nothing throws. The unit sets itself up on first use.
//
// Program execution and quoting. DosExecProgram takes a program path and a
// command tail, as DOS function 4B00h does. When the program is the command
// interpreter (the COMSPEC value, which must exist, or any path that
// resolves to the host's /bin/sh), the tail " /C " + command runs the
// command through /bin/sh -c.
// The command is split into words at blanks ("..." groups a word); a word
// that names an existing file or directory in DOS terms (the viewer's path,
// the picture's 8.3 name, an alias) is replaced by its host path, and EVERY
// word reaches the shell single-quoted. Nothing in a command is ever shell
// syntax, so a file named "x;touch PWNED.ans" is one argument and nothing
// else runs. The callers keep building the command text as DOS programs do.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// DOS error codes.
constexpr uint16_t DosOk = 0;
constexpr uint16_t DosErrorInvalidFunction = 1;
constexpr uint16_t DosErrorFileNotFound = 2;
constexpr uint16_t DosErrorPathNotFound = 3;
constexpr uint16_t DosErrorTooManyOpenFiles = 4;
constexpr uint16_t DosErrorAccessDenied = 5;
constexpr uint16_t DosErrorInvalidHandle = 6;
constexpr uint16_t DosErrorInsufficientMemory = 8;
constexpr uint16_t DosErrorBadFormat = 11;
constexpr uint16_t DosErrorInvalidAccess = 12;
constexpr uint16_t DosErrorInvalidDrive = 15;
constexpr uint16_t DosErrorCurrentDirectory = 16;
constexpr uint16_t DosErrorNotSameDevice = 17;
constexpr uint16_t DosErrorNoMoreFiles = 18;
constexpr uint16_t DosErrorWriteProtect = 19;  // a disk (file system) mounted read-only
constexpr uint16_t DosErrorNotReady = 21;
constexpr uint16_t DosErrorSeek = 25;
constexpr uint16_t DosErrorWriteFault = 29;
constexpr uint16_t DosErrorReadFault = 30;
constexpr uint16_t DosErrorFileExists = 80;

// Attribute bits.
constexpr uint8_t DosAttributeReadOnly = 0x01;
constexpr uint8_t DosAttributeHidden = 0x02;
constexpr uint8_t DosAttributeSystem = 0x04;
constexpr uint8_t DosAttributeVolumeLabel = 0x08;
constexpr uint8_t DosAttributeDirectory = 0x10;
constexpr uint8_t DosAttributeArchive = 0x20;
// Search attribute that finds every entry (not volume labels).
constexpr uint8_t DosAttributeAnyFile = 0x37;

// ---- Fixed files ------------------------------------------------------------

// Names (8.3, upper case) that C:\NAME means wherever it is written, kept in
// the configuration folder of `program` ("ormu"). Called once at the
// program's start; a program that names none has none.
void DosSetFixedFiles(std::string_view program, const std::vector<std::string>& names);

// ---- Machine facts --------------------------------------------------------

struct DosVersion {
  uint8_t major = 7;
  uint8_t minor = 10;  // hundredths: 7.10 is major 7, minor 10
};
DosVersion DosGetVersion();  // function 30h

// Largest free block of conventional memory in bytes (VPC_MEMORY).
uint32_t DosGetFreeMemory();

// The DOS environment: the host's variables, plus COMSPEC (the host's
// command interpreter as a DOS path, e.g. "C:\BIN\SH") when the host has
// none. PATH is the host's search path in DOS form: the folders a drive
// holds, as "C:\USR\BIN;C:\BIN". Empty when the variable is not set.
std::string DosGetEnvironment(std::string_view name);

// Date of the system clock, as function 2Ah gives it.
struct DosDate {
  uint16_t year = 1980;
  uint8_t month = 1;        // 1..12
  uint8_t day = 1;          // 1..31
  uint8_t day_of_week = 0;  // 0 = Sunday
};
DosDate DosGetDate();

// ---- Drives and current directory ----------------------------------------
// Drives are named by letter ('A'..'Z', either case); 0 means the current
// drive where DOS has a "default drive" argument.

char DosGetCurrentDrive();                  // 'A'..'Z' (function 19h)
uint16_t DosSetCurrentDrive(char drive);    // function 0Eh; 15 when absent
bool DosDriveExists(char drive);            // A: and B: always exist
bool DosDriveIsDiskette(char drive);

// The current directory of a drive as DOS function 47h gives it: without the
// drive and without the leading "\" ("" at the root, "ART\PACKS" below).
uint16_t DosGetCurrentDirectory(char drive, std::string& directory);
// Function 3Bh: change the current directory of the drive named in `path`
// (or of the current drive). Does not change the current drive.
uint16_t DosChangeDirectory(std::string_view path);

struct DosDiskSpace {
  uint64_t total_bytes = 0;
  uint64_t free_bytes = 0;  // free space available to the user
};
// Disk size and free space (function 36h).
uint16_t DosGetDiskSpace(char drive, DosDiskSpace& space);

struct DosMediaInfo {
  uint32_t serial_number = 0;
  char volume_label[11] = {};      // padded with spaces
  char file_system_type[8] = {};   // e.g. "EXT4    ", padded with spaces
};
// Media information (function 6900h): the file-system type is the mount
// table's, upper case, cut to 8 characters.
uint16_t DosGetMediaInfo(char drive, DosMediaInfo& info);

// ---- Files ----------------------------------------------------------------

enum class DosAccess : uint8_t { Read = 0, Write = 1, ReadWrite = 2 };
enum class DosSeekOrigin : uint8_t { Start = 0, Current = 1, End = 2 };

// Handles 0..4 are the standard devices; files get 5..19 (20 per program,
// as in DOS): DosErrorTooManyOpenFiles when all are in use. Opening never
// blocks (a FIFO opens without waiting for its other end; its reads return
// what is there). Directories and sockets cannot be opened (5).
uint16_t DosOpenFile(std::string_view path, DosAccess access, uint16_t& handle);
// Function 3Ch: create or truncate, opened read/write. `attributes`
// DosAttributeReadOnly makes the new file read-only (the handle still
// writes); hidden and system are accepted and not kept.
uint16_t DosCreateFile(std::string_view path, uint8_t attributes, uint16_t& handle);
uint16_t DosCloseFile(uint16_t handle);
// Reads up to `count` bytes; `bytes_read` < count at the end of the file.
uint16_t DosReadFile(uint16_t handle, void* buffer, uint16_t count, uint16_t& bytes_read);
// Writes `count` bytes; a full disk gives bytes_written < count. A count of 0
// writes nothing (use DosTruncateFile to cut a file).
uint16_t DosWriteFile(uint16_t handle, const void* buffer, uint16_t count,
                      uint16_t& bytes_written);
// Moves the file pointer; a position before the start of the file is
// DosErrorSeek, and so is any seek on a FIFO or device.
uint16_t DosSeekFile(uint16_t handle, int32_t offset, DosSeekOrigin origin,
                     uint32_t& position);
// Cuts the file at the current file pointer.
uint16_t DosTruncateFile(uint16_t handle);
uint16_t DosGetFileSize(uint16_t handle, uint32_t& size);
// Function 45h: a second handle on the same open file.
uint16_t DosDuplicateHandle(uint16_t handle, uint16_t& duplicate);
// Function 68h: writes the file's data through to the disk.
uint16_t DosCommitFile(uint16_t handle);

// Function 41h: files only; a read-only file is refused (5) as in DOS.
uint16_t DosDeleteFile(std::string_view path);
// Function 56h: files and directories, within one drive (17 across drives);
// an existing target is refused (5).
uint16_t DosRenameFile(std::string_view old_path, std::string_view new_path);
// Puts a completely written file in the place of an old one in one step:
// as DosRenameFile from `new_file` to `old_file`, but an existing file at
// `old_file` is replaced (one without the read-only attribute; a folder is
// refused with 5), so there is no moment without one of the two.
uint16_t DosReplaceFile(std::string_view new_file, std::string_view old_file);
// Functions 4300h/4301h. Setting changes the read-only bit only (the host's
// write permission); archive, hidden and system are accepted and not kept.
uint16_t DosGetFileAttributes(std::string_view path, uint8_t& attributes);
uint16_t DosSetFileAttributes(std::string_view path, uint8_t attributes);
uint16_t DosMakeDirectory(std::string_view path);
uint16_t DosRemoveDirectory(std::string_view path);

// ---- Directory search -----------------------------------------------------

// One match of a directory search (the DTA of functions 4Eh/4Fh).
struct DosSearchRecord {
  std::string name;       // as DOS shows it: 8.3, upper case ("." and "..")
  uint8_t attribute = 0;
  uint16_t time = 0;      // DOS packed time: hours << 11 | minutes << 5 | seconds / 2
  uint16_t date = 0;      // DOS packed date: (year - 1980) << 9 | month << 5 | day
  uint32_t size = 0;      // bytes; larger files show 0xFFFFFFFF
  // Search state, kept for DosFindNext; not for the caller.
  uint32_t search_id = 0;
};
// Function 4Eh. `mask` is a path whose last part may hold the wildcards "*"
// and "?" in the DOS manner ("*.*" everything, "*" names without an
// extension). Entries come in byte order of their host names, "." and ".."
// first in every directory but a drive's root. Read-only and archive files are always
// found; hidden, system and directory entries only when `attributes` holds
// their bit. No match: DosErrorNoMoreFiles; a missing directory:
// DosErrorPathNotFound. A directory that cannot be read shows "." and ".."
// only.
uint16_t DosFindFirst(std::string_view mask, uint8_t attributes, DosSearchRecord& record);
// Function 4Fh: the next match, or DosErrorNoMoreFiles.
uint16_t DosFindNext(DosSearchRecord& record);

// ---- Program execution ----------------------------------------------------

// Function 4B00h: runs `program` (a DOS path) with `command_tail` (as DOS
// passes it: normally starting with a blank, at most 126 characters; longer
// tails are cut) and waits for it to end. 0 when it ran, whatever its exit
// code; DosErrorFileNotFound / DosErrorPathNotFound when the program does not
// exist, DosErrorAccessDenied when it cannot be run, DosErrorInsufficientMemory
// when no process can be started. See the head of this file for the command
// interpreter and quoting. The program runs in the host directory of the
// current DOS directory.
uint16_t DosExecProgram(std::string_view program, std::string_view command_tail);
// Function 4Dh: exit code of the last program DosExecProgram ran.
uint8_t DosGetReturnCode();

}  // namespace pc
