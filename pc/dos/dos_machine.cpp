// Machine facts DOS answers: version, free memory, environment and date.
#include <cstdlib>
#include <ctime>
#include <string>

#include "pc/dos.h"
#include "pc/dos/dos_state.h"

namespace pc {
using namespace detail;

// Answers questions about the machine from the shared DOS state, the host's environment and the
// host's clock.
DosVersion DosGetVersion() { return dos_state().version; }

uint32_t DosGetFreeMemory() { return dos_state().free_memory; }

std::string DosGetEnvironment(std::string_view name) {
  std::string key(name);
  if (dos_upper(key) == "PATH") return dos_search_path();
  if (const char* value = std::getenv(key.c_str())) return value;
  // Reached only when the host has no variable of exactly the spelling passed, since getenv
  // distinguishes case.
  if (dos_upper(key) == "COMSPEC") return dos_state().default_comspec;
  return {};
}

DosDate DosGetDate() {
  DosDate date;
  time_t now = time(nullptr);
  // If the conversion fails, the caller gets DosDate's initial values rather than a partly filled
  // date.
  tm local {};
  if (localtime_r(&now, &local)) {
    date.year = static_cast<uint16_t>(local.tm_year + 1900);
    date.month = static_cast<uint8_t>(local.tm_mon + 1);
    date.day = static_cast<uint8_t>(local.tm_mday);
    date.day_of_week = static_cast<uint8_t>(local.tm_wday);
  }
  return date;
}

}  // namespace pc
