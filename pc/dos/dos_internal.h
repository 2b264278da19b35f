// What the other units of pc/ need of the DOS unit: turning a DOS path the
// program passed (a module file, a font) into the host path to open.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pc::detail {

// Resolves `dos_path` (drive, current directory, aliases, the program's fixed
// files) to a host path of an existing entry. 0, or a DOS error code.
uint16_t ResolveDosPath(std::string_view dos_path, std::string& host_path);

}  // namespace pc::detail
