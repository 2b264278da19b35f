// The dispatch table: which viewer each file type reaches.
#include "shell/view_dispatch.h"

#include <gtest/gtest.h>

namespace {

TEST(ChooseViewer, DispatchTable) {
  struct Case {
    uint8_t data_type;
    uint16_t file_type;
    ViewerKind viewer;
  };
  const Case cases[] = {
      {1, 0, ViewerKind::AnsiText}, {1, 1, ViewerKind::AnsiText},      {1, 6, ViewerKind::AnsiText},
      {1, 7, ViewerKind::AnsiText}, {1, 2, ViewerKind::AnsiAnimation}, {1, 3, ViewerKind::Rip},
      {1, 8, ViewerKind::Idf},      {1, 4, ViewerKind::None},          {1, 5, ViewerKind::None},
      {1, 9, ViewerKind::None},     {2, 0, ViewerKind::External},      {2, 77, ViewerKind::External},
      {3, 0, ViewerKind::None},     {4, 0, ViewerKind::Module},        {4, 3, ViewerKind::Module},
      {4, 1, ViewerKind::None},     {5, 0, ViewerKind::Bin},           {5, 80, ViewerKind::Bin},
      {0, 0, ViewerKind::None},     {6, 0, ViewerKind::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseViewer(c.data_type, c.file_type), c.viewer)
        << "DataType " << int(c.data_type) << " FileType " << c.file_type;
}

}  // namespace
