// The viewer table: which viewer each file type reaches.
#include "shell/viewer_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Every DataType/FileType pair the browser tells apart, with the viewer it
// goes to (null: none). A viewer still to come may be missing from the
// table, but no other viewer may take its files.
TEST(FindViewer, EachFileTypeReachesItsViewer) {
  struct Case {
    uint8_t data_type;
    uint16_t file_type;
    const char* viewer;
  };
  const char* text = "text viewer";
  const char* rip = "RIPscrip viewer";
  const char* idf = "IDF viewer";
  const char* external = "external picture viewer";
  const char* module = "module player";
  const char* bin = "BIN viewer";
  const Case cases[] = {
      {1, 0, text},     {1, 1, text},     {1, 6, text},        {1, 7, text},         {1, 2, text},
      {1, 3, rip},      {1, 8, idf},      {1, 4, nullptr},     {1, 5, nullptr},      {1, 9, nullptr},
      {1, 300, nullptr}, {2, 0, external}, {2, 77, external},  {2, 300, external},   {3, 0, nullptr},
      {4, 0, module},   {4, 3, module},   {4, 1, nullptr},     {5, 0, bin},          {5, 80, bin},
      {5, 400, bin},    {0, 0, nullptr},  {6, 0, nullptr},
  };
  std::set<std::string> reached;
  for (const Case& c : cases) {
    const ViewerRow* row = FindViewer(c.data_type, c.file_type);
    const std::string where = "DataType " + std::to_string(c.data_type) + " FileType " + std::to_string(c.file_type);
    if (c.viewer == nullptr) {
      EXPECT_EQ(row, nullptr) << where << " reaches " << row->Name;
    } else if (row != nullptr) {
      EXPECT_STREQ(row->Name, c.viewer) << where;
      reached.insert(row->Name);
    }
  }
  // Every row of the table is one of the viewers above, and reached.
  for (const ViewerRow& row : ViewerTable) EXPECT_TRUE(reached.count(row.Name)) << row.Name;
}

TEST(FindViewer, TheViewersThatArePresent) {
  // The text, picture and BIN viewers are in the program: their files must
  // not fall through to nothing.
  EXPECT_NE(FindViewer(1, 1), nullptr);
  EXPECT_NE(FindViewer(2, 0), nullptr);
  EXPECT_NE(FindViewer(5, 0), nullptr);
}

}  // namespace
