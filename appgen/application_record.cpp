/*
 * Turns typed answers into fixed-size fields, lays those out as the bytes of the file, and makes a
 * plain file name from the initials.
 */
#include "appgen/application_record.h"

#include <algorithm>
#include <cstring>

namespace appgen {

const char* const FormLabels[AnswerCount] = {
    "handle",       "bbs name",
    "bbs number",   "software",
    "maximum baud", "times a week you can poll",
    "theme (ansi, warez, etc)", "location",
};

void SetAnswerField(AnswerField& field, std::string_view answer) {
  // A 100-character answer is stored as length 80 and fills the text with no zero after it, so
  // readers must go by the length byte.
  size_t n = std::min(answer.size(), AnswerMaxLength);
  field.length = static_cast<uint8_t>(n);
  std::memset(field.text, 0, sizeof field.text);
  std::memcpy(field.text, answer.data(), n);
}

std::array<uint8_t, ApplicationRecordBytes> SerializeApplicationRecord(const ApplicationRecord& record) {
  std::array<uint8_t, ApplicationRecordBytes> bytes{};
  size_t at = 0;
  for (const AnswerField& field : record.fields) {
    bytes[at] = field.length;
    std::memcpy(bytes.data() + at + 1, field.text, AnswerMaxLength);
    // Fields start at 0, 81, 162 and so on; the eighth starts at 567 and ends at 648, the size of
    // the array.
    at += 1 + AnswerMaxLength;
  }
  return bytes;
}

std::string ApplicationFileName(std::string_view initials) {
  static constexpr std::string_view Refused = "\\/:*?\"<>|.+,;=[] ";
  std::string name;
  for (char c : initials) {
    // Unsigned, so that characters from 80h up are not taken for control codes where char is
    // signed. "A/B" gives "AB-KWAZ.APP", and no usable initials give "-KWAZ.APP".
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || Refused.find(c) != std::string_view::npos) continue;
    name += c;
  }
  return name + "-KWAZ.APP";
}

}  // namespace appgen
