// Reading and writing "C:\ORMUCONF.CFG" (see config.h).
#include <cstring>
#include <string>

#include "pc/console.h"
#include "pc/dos.h"
#include "shell/config.h"

namespace {

// Sizes of the files that earlier versions wrote: replaced by a new file.
constexpr uint32_t OldConfigSizes[] = {265, 269, 270, 526};

constexpr uint8_t CreatingMessageColour = 8;

bool is_old_size(uint32_t size) {
  for (uint32_t old : OldConfigSizes)
    if (size == old) return true;
  return false;
}

void delete_old_version() {
  uint16_t handle = 0;
  if (pc::DosOpenFile(ConfigFileName, pc::DosAccess::Read, handle) != pc::DosOk) return;
  uint32_t size = 0;
  const bool old = pc::DosGetFileSize(handle, size) == pc::DosOk && is_old_size(size);
  pc::DosCloseFile(handle);
  if (old) pc::DosDeleteFile(ConfigFileName);
}

bool write_record(uint16_t handle, const ConfigData& config) {
  uint8_t bytes[ConfigRecordSize];
  EncodeConfig(config, bytes);
  uint16_t written = 0;
  return pc::DosWriteFile(handle, bytes, ConfigRecordSize, written) == pc::DosOk &&
         written == ConfigRecordSize;
}

// Create the file with the defaults; the defaults stand in memory even
// when the file cannot be written.
void create_default_file() {
  const int row = pc::WhereY();
  pc::SetTextColour(CreatingMessageColour);
  pc::ConsoleWrite(".. creating config file ..");
  pc::GotoXY(1, row);  // the next output overwrites the message
  ConfigRecord = DefaultConfig();
  uint16_t handle = 0;
  if (pc::DosCreateFile(ConfigFileName, 0, handle) != pc::DosOk) return;
  write_record(handle, ConfigRecord);
  pc::DosCloseFile(handle);
}

void record_start_directory() {
  const char drive = pc::DosGetCurrentDrive();
  std::string directory;
  pc::DosGetCurrentDirectory(drive, directory);
  StartDirectory = std::string(1, drive) + ":\\" + directory;
}

// A new settings file left behind by an exit that stopped between writing
// it and putting it in place holds the latest settings: it is taken when
// the file itself is missing, and dropped otherwise.
void recover_new_file() {
  uint16_t handle = 0;
  if (pc::DosOpenFile(NewConfigFileName, pc::DosAccess::Read, handle) != pc::DosOk) return;
  uint32_t size = 0;
  const bool complete = pc::DosGetFileSize(handle, size) == pc::DosOk && size == ConfigRecordSize;
  pc::DosCloseFile(handle);
  uint16_t config_handle = 0;
  const bool have_config = pc::DosOpenFile(ConfigFileName, pc::DosAccess::Read, config_handle) == pc::DosOk;
  if (have_config) pc::DosCloseFile(config_handle);
  if (complete && !have_config)
    pc::DosRenameFile(NewConfigFileName, ConfigFileName);
  else
    pc::DosDeleteFile(NewConfigFileName);
}

// Writes the record over the old file's first bytes before cutting it to
// 782: overwriting needs no new space, so even a full disk keeps a whole
// record.
void overwrite_in_place() {
  uint16_t handle = 0;
  if (pc::DosOpenFile(ConfigFileName, pc::DosAccess::ReadWrite, handle) != pc::DosOk &&
      pc::DosCreateFile(ConfigFileName, 0, handle) != pc::DosOk)
    return;
  if (write_record(handle, ConfigRecord)) {
    pc::DosTruncateFile(handle);
    pc::DosCommitFile(handle);
  }
  pc::DosCloseFile(handle);
}

}  // namespace

void LoadConfig() {
  recover_new_file();
  delete_old_version();
  uint16_t handle = 0;
  if (pc::DosOpenFile(ConfigFileName, pc::DosAccess::Read, handle) != pc::DosOk) {
    create_default_file();
  } else {
    // A file shorter than the record (cut short by an earlier crash) keeps
    // what it has; the fields past its end get their defaults. A longer
    // file is read for its first 782 bytes.
    uint8_t bytes[ConfigRecordSize];
    EncodeConfig(DefaultConfig(), bytes);
    uint8_t read_bytes[ConfigRecordSize];
    uint16_t count = 0;
    if (pc::DosReadFile(handle, read_bytes, ConfigRecordSize, count) == pc::DosOk)
      std::memcpy(bytes, read_bytes, count);
    pc::DosCloseFile(handle);
    ConfigRecord = DecodeConfig(bytes);
  }
  record_start_directory();
}

void SaveConfig() {
  // The new record goes to a file of its own first; only when all of it is
  // written does it replace the old file, so a crash or a full disk never
  // leaves a shortened settings file behind.
  uint16_t handle = 0;
  if (pc::DosCreateFile(NewConfigFileName, 0, handle) != pc::DosOk) {
    overwrite_in_place();
    return;
  }
  const bool written = write_record(handle, ConfigRecord) && pc::DosCommitFile(handle) == pc::DosOk;
  const bool closed = pc::DosCloseFile(handle) == pc::DosOk;
  if (!written || !closed) {
    pc::DosDeleteFile(NewConfigFileName);
    overwrite_in_place();
    return;
  }
  pc::DosDeleteFile(ConfigFileName);
  // Should the rename fail, the new file stays and the next start takes it.
  pc::DosRenameFile(NewConfigFileName, ConfigFileName);
}
