/*
 * Saves a record by writing, committing and closing a temporary file before it takes the final
 * name, with the first error ending that chain and becoming the result.
 */
#include "appgen/application_file.h"

#include "pc/dos.h"

namespace appgen {

// Without a dot, rfind gives npos and the whole name is kept. "AB-KWAZ.APP" becomes "AB-KWAZ.$$$".
std::string TemporaryApplicationFileName(const std::string& file_name) {
  return file_name.substr(0, file_name.rfind('.')) + ".$$$";
}

uint16_t WriteApplicationFile(const std::string& file_name, const ApplicationRecord& record) {
  const auto bytes = SerializeApplicationRecord(record);
  const std::string temporary = TemporaryApplicationFileName(file_name);
  uint16_t handle = 0;
  uint16_t error = pc::DosCreateFile(temporary, 0, handle);
  if (error != pc::DosOk) return error;
  uint16_t written = 0;
  error = pc::DosWriteFile(handle, bytes.data(), static_cast<uint16_t>(bytes.size()), written);
  if (error == pc::DosOk && written != bytes.size()) error = pc::DosErrorWriteFault;  // disk full
  if (error == pc::DosOk) error = pc::DosCommitFile(handle);
  // The handle is closed even after a failed write, and the earlier error outranks the one from
  // closing.
  const uint16_t close_error = pc::DosCloseFile(handle);
  if (error == pc::DosOk) error = close_error;
  // Only a whole record takes the old file's place.
  if (error == pc::DosOk) error = pc::DosReplaceFile(temporary, file_name);
  if (error != pc::DosOk) pc::DosDeleteFile(temporary);
  return error;
}

}  // namespace appgen
