// DOS names of host entries: CP437 text, 8.3 validity, the LONGNA~1.EXT
// aliases of the names that are not valid 8.3 names, and DOS's wildcard
// matching. Pure functions on strings; no file system access.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc::detail {

// Host names are UTF-8 (or any bytes); DOS names are CP437 bytes.
// Characters that CP437 cannot show, and bytes that are not UTF-8, give '_'.
std::string host_name_to_cp437(std::string_view host_name);
std::string cp437_to_utf8(std::string_view cp437_text);

// Upper case as DOS's CP437 country table has it: ASCII, the accented
// lower-case letters that have an upper-case twin in CP437, and the plain
// capital for those that have none.
uint8_t dos_upper(uint8_t c);
std::string dos_upper(std::string_view text);

// A character DOS allows in a file name (not '.', which separates).
bool is_dos_name_char(uint8_t c);
// DOS device names (NUL, CON, PRN, AUX, COM1.., LPT1.., CLOCK$): a name whose
// part before the dot is one of them is the device, in every directory.
bool is_dos_device_name(std::string_view dos_name);

// True when `cp437_name` is a proper 8.3 name: 1-8 name characters, then
// optionally a dot and 1-3 characters, no device name.
bool is_valid_8_3(std::string_view cp437_name);

// The name DOS stores when a program creates `name`: each part cut to 8 and
// 3 characters. Empty when the name holds a character DOS does not allow or
// a wildcard.
std::string cut_to_8_3(std::string_view cp437_name);

// Gives every host name of one directory its DOS name, in the same order.
// Names that are valid 8.3 names (after upper-casing) keep them; when two
// differ only in case, the one already in upper case (else the first in byte
// order) keeps it. The others get BASIS~N.EXT with N counting per basis in
// byte order of the host names, so the result depends only on the set of
// names in the directory, never on the order the host lists them in.
std::vector<std::string> assign_dos_names(const std::vector<std::string>& host_names);

// DOS wildcard matching in 11-character FCB form: "*" fills the rest of the
// name or extension part with "?", and "?" matches any character or the
// padding. "*.*" matches everything, "*" only names without extension.
struct DosMask {
  char fcb[11];
  bool valid = false;
};
DosMask make_dos_mask(std::string_view cp437_mask);
bool match_dos_mask(const DosMask& mask, std::string_view dos_name);
// The same for a name already in FCB form (make_dos_mask of the name).
bool match_dos_mask(const DosMask& mask, const DosMask& name);
bool has_wildcards(std::string_view text);

}  // namespace pc::detail
