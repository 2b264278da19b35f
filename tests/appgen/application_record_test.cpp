// The application record's bytes and the file name from the initials.
#include <gtest/gtest.h>

#include <string>

#include "appgen/application_record.h"

namespace {

TEST(ApplicationRecord, FieldsAreLengthPrefixedAndZeroPadded) {
  appgen::ApplicationRecord record;
  // Covers an empty answer, one over the limit (100), one exactly at it (80) and one with a byte
  // above 7Fh.
  const std::string answers[appgen::AnswerCount] = {
      "zed", "", std::string(100, 'n'), std::string(80, 's'), "28800", "7", "ans\xB0", "here"};
  for (int i = 0; i < appgen::AnswerCount; ++i) appgen::SetAnswerField(record.fields[i], answers[i]);
  const auto bytes = appgen::SerializeApplicationRecord(record);
  ASSERT_EQ(bytes.size(), 648u);
  for (int i = 0; i < appgen::AnswerCount; ++i) {
    // A field is a length byte and 80 characters, so field 2 starts at byte 162 and its 100
    // letters are stored as 80.
    const size_t at = 81 * static_cast<size_t>(i);
    const size_t n = std::min<size_t>(answers[i].size(), 80);
    EXPECT_EQ(bytes[at], n) << i;
    for (size_t k = 0; k < 80; ++k) {
      uint8_t want = k < n ? static_cast<uint8_t>(answers[i][k]) : 0;
      EXPECT_EQ(bytes[at + 1 + k], want) << i << " " << k;
    }
  }
}

// Dots, slashes, colons, wildcards and blanks drop out of the initials, while the case of the
// letters stays. With nothing left the name starts at the dash.
TEST(ApplicationRecord, FileNameFromInitials) {
  const std::pair<const char*, const char*> cases[] = {
      {"ZD", "ZD-KWAZ.APP"},
      {"", "-KWAZ.APP"},
      {"zd", "zd-KWAZ.APP"},
      {"..\\..\\X", "X-KWAZ.APP"},  // no way out of the current directory
      {"a/b", "ab-KWAZ.APP"},
      {"C:", "C-KWAZ.APP"},
      {"*?", "-KWAZ.APP"},
      {"J K", "JK-KWAZ.APP"},
  };
  for (const auto& [initials, name] : cases) EXPECT_EQ(appgen::ApplicationFileName(initials), name) << initials;
}

}  // namespace
