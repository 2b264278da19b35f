// The displays' event waits: a descriptor with data, with none, and one
// whose other end went away.
#include <gtest/gtest.h>
#include <unistd.h>

#include "pc/display/readable_wait.h"

namespace {

using pc::display::WaitReadable;

struct Pipe {
  int read_end = -1, write_end = -1;
  Pipe() {
    int ends[2];
    if (pipe(ends) == 0) read_end = ends[0], write_end = ends[1];
  }
  ~Pipe() {
    if (read_end >= 0) close(read_end);
    if (write_end >= 0) close(write_end);
  }
};

TEST(WaitReadable, TellsDataFromSilence) {
  Pipe quiet;
  ASSERT_GE(quiet.read_end, 0);
  EXPECT_FALSE(WaitReadable(quiet.read_end, 0));     // only looks
  EXPECT_FALSE(WaitReadable(quiet.read_end, 2000));  // waits out the time

  Pipe spoken;
  ASSERT_EQ(write(spoken.write_end, "k", 1), 1);
  EXPECT_TRUE(WaitReadable(spoken.read_end, 0));
  EXPECT_TRUE(WaitReadable(spoken.read_end, 1000000000));  // no wait when data is there

  // The other end closed: the reader must look (and find the end).
  Pipe hung_up;
  close(hung_up.write_end);
  hung_up.write_end = -1;
  EXPECT_TRUE(WaitReadable(hung_up.read_end, 1000000000));
}

}  // namespace
