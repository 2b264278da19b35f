// Which host entry of a folder holds a DOS name, and which DOS name a host
// entry has, found without listing the folder. A DOS name without "~" is
// never an alias: it belongs to the host name that spells it in upper case,
// or else to the first in byte order of the host names that spell it in
// other cases (see assign_dos_names). So a few looks at the host settle it,
// where a listing would read every entry (a folder on the way may hold
// hundreds of thousands). Aliases depend on every name of the folder and
// need its listing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pc::detail {

enum class ProbeResult { Found, Absent, NeedsListing };

struct ProbedEntry {
  std::string host_name;
  std::string dos_name;
  uint8_t type = 0;  // d_type form of the entry itself (DT_REG, DT_DIR, DT_LNK...)
};

// The entry of `host_dir` that the DOS name `cp437_name` (any case) names.
ProbeResult probe_dos_name(const std::string& host_dir, std::string_view cp437_name, ProbedEntry& out);
// The DOS name of the existing entry `host_name` of `host_dir`.
ProbeResult probe_host_entry_name(const std::string& host_dir, const std::string& host_name,
                               std::string& dos_name);

}  // namespace pc::detail
