// The application file "XX-KWAZ.APP": one 648-byte record of the caller's
// eight answers, each a length-prefixed string of at most 80 characters
// (length byte, the characters as typed in code page 437, zeros after).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace appgen {

constexpr int AnswerCount = 8;
constexpr size_t AnswerMaxLength = 80;

struct AnswerField {
  uint8_t length;
  char text[AnswerMaxLength];
};
static_assert(sizeof(AnswerField) == 81, "an answer field is 81 bytes on disk");

struct ApplicationRecord {
  AnswerField fields[AnswerCount];  // in the order of FormLabels
};
static_assert(sizeof(ApplicationRecord) == 648, "the application record is 648 bytes on disk");

constexpr size_t ApplicationRecordBytes = 648;

// The form's labels, in record order.
extern const char* const FormLabels[AnswerCount];

// Field from an answer as typed: cut to 80 characters, zero-padded.
void SetAnswerField(AnswerField& field, std::string_view answer);
// The record's bytes, field by field.
std::array<uint8_t, ApplicationRecordBytes> SerializeApplicationRecord(const ApplicationRecord& record);

// The application file's name from the initials as typed: the initials
// followed by "-KWAZ.APP". Characters that would make the name a path or
// that DOS refuses in names (\ / : * ? " < > | . + , ; = [ ] blank and
// control characters) are left out, so the file is always created in the
// current directory.
std::string ApplicationFileName(std::string_view initials);

}  // namespace appgen
