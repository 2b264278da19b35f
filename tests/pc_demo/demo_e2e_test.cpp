// The demo, run through every part with keys, ends cleanly and leaves its
// farewell in the terminal.
#include <gtest/gtest.h>

#include "tests/support/e2e_support.h"

namespace {

TEST(DemoRun, GoesThroughTextScrollAndGraphicsAndEndsAtEsc) {
  e2e::HeadlessRun run;
  run.program = e2e::BinaryPath("pc/demo/vpcdemo");
  // The names given to "text" and "shot" are the ones looked up after the run: "first" and "logo"
  // as screens, "planar" as planar.png.
  run.script =
      "until Console window\n"
      "text first\n"
      "key Space\n"
      "until V I R T U A L\n"
      "wait 1500\n"
      "text logo\n"
      "key Space\n"
      "wait 500\n"
      "shot planar\n"
      "key Space\n"
      "until Code page 437\n"
      "key Esc\n";
  const e2e::RunResult r = e2e::RunHeadless(run);
  // Stops here on a bad exit, printing the program's error output, because the captures below
  // depend on a completed script.
  ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
  EXPECT_TRUE(r.ReadScreen("first").Contains("16 colours on 8 backgrounds"));
  EXPECT_TRUE(r.ReadScreen("logo").Contains("640x480 planar graphics"));
  EXPECT_TRUE(r.HasCapture("planar.png"));
  // The farewell is looked for in standard output, apart from the captured screens.
  EXPECT_NE(r.stdout_text.find("vpcdemo: a tour of the virtual PC"), std::string::npos);
  EXPECT_NE(r.stdout_text.find("thanks for looking around"), std::string::npos) << r.stdout_text;
}

}  // namespace
