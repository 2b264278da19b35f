// Writing the application file: the record goes to a temporary file in the
// same folder, which then takes the place of any earlier file of that name,
// so an interrupted or failed write never leaves a half-written file or
// loses the earlier one.
#pragma once
#include <cstdint>
#include <string>

#include "appgen/application_record.h"

namespace appgen {

// Writes `record` as the file `file_name` (a name in the current folder):
// 0, or the DOS error code, after which the earlier file is as it was and
// the temporary file is gone.
uint16_t WriteApplicationFile(const std::string& file_name, const ApplicationRecord& record);

// The temporary name the record is written under first: the same name with
// the extension "$$$".
std::string TemporaryApplicationFileName(const std::string& file_name);

}  // namespace appgen
