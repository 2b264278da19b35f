// The external picture viewer in the real ormu, with a stand-in viewer (a
// shell script) that records its arguments: the command as the browser
// builds it, the swap file around the run, names that must never act as
// shell code, tagged pictures, the default viewer, and the failure boxes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/config.h"
#include "tests/shell_e2e/shell_fixture.h"

namespace fs = std::filesystem;

namespace shell_e2e {
namespace {

// Writes one line per argument to ARGS.TXT beside itself, notes whether
// the swap file exists meanwhile, and ends with exit code 3 (which the
// program does not look at). With an argument "spoil" it cuts the swap
// file short first.
constexpr const char* StandIn =
    "#!/bin/sh\n"
    "log=\"$(dirname \"$0\")/ARGS.TXT\"\n"
    "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> \"$log\"\n"
    "swap=\"$XDG_CONFIG_HOME/ormu/ORMUSWAP.\\$\\$\\$\"\n"
    "if [ \"$1\" = spoil ]; then : > \"$swap\"; fi\n"
    "if [ -e \"$swap\" ]; then echo swap-present >> \"$log\"; else echo swap-absent >> \"$log\"; fi\n"
    "echo end >> \"$log\"\n"
    "exit 3\n";

void add_stand_in(OrmuFixture& ormu, const std::string& relative) {
  ormu.AddFile(relative, StandIn);
  fs::permissions(fs::path(ormu.drive_c) / relative, fs::perms::owner_all);
}

void configure(OrmuFixture& ormu, const std::string& path, const std::string& params) {
  ConfigData config = DefaultConfig();
  config.ViewerPath = path;
  config.ViewerParams = params;
  uint8_t bytes[ConfigRecordSize];
  EncodeConfig(config, bytes);
  ormu.WriteConfigBytes(std::string(reinterpret_cast<char*>(bytes), ConfigRecordSize));
}

// The host's own search path: no drive of the fixture holds its folders,
// so the program sees only the fixture's folders put before it.
std::string host_path() {
  const char* path = std::getenv("PATH");
  return path ? path : "/usr/bin:/bin";
}

std::string swap_file(const OrmuFixture& ormu) { return ormu.config_home + "/ormu/ORMUSWAP.$$$"; }

// The stand-in as the configured viewer with `params`, run on the last
// entry of the list (a picture named `picture`); returns the run and what
// the stand-in recorded.
struct ViewerRun {
  e2e::RunResult run;
  std::string args;
};
ViewerRun view_last_entry(OrmuFixture& ormu, const std::string& picture, const std::string& params) {
  add_stand_in(ormu, "BIN/VIEW.SH");
  ormu.AddFile(picture, "GIF89a");
  configure(ormu, "C:\\BIN\\VIEW.SH", params);
  ViewerRun v{ormu.Run(std::string(WaitForBrowser) + "key End\nkey Enter\nwait 200\n" + LeaveBrowser), ""};
  v.args = e2e::ReadFile(ormu.drive_c + "/BIN/ARGS.TXT");
  return v;
}

TEST(ExternalViewer, TheStandInGetsTheCommandsWordsAndTheSwapFileComesAndGoes) {
  OrmuFixture ormu;
  add_stand_in(ormu, "BIN/VIEW.SH");
  ormu.AddFile("PIC.GIF", "GIF89a");
  // Entries: A: B: C: BIN PIC.GIF. Alt-C configures path and parameters.
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) +
                                      "key Alt-C\ntype C:\\BIN\\VIEW.SH\nkey Enter\ntype -x --fit\nkey Enter\n"
                                      "key Enter\nkey End\nkey Enter\nwait 200\ntext after\n" +
                                      LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(e2e::ReadFile(ormu.drive_c + "/BIN/ARGS.TXT"),
            "[-x]\n[--fit]\n[" + ormu.drive_c + "/PIC.GIF]\nswap-present\nend\n");
  EXPECT_FALSE(fs::exists(swap_file(ormu)));
  // The viewer's exit code 3 gives no message: the browser is back as it was.
  EXPECT_FALSE(run.ReadScreen("after").Contains("Couldn't"));
  EXPECT_TRUE(run.ReadScreen("after").Contains("PIC.GIF"));
}

TEST(ExternalViewer, NamesWithBlanksAndShellCharactersAreOneArgumentEach) {
  OrmuFixture ormu;
  const ViewerRun v = view_last_entry(ormu, "my pic;touch PWNED $(id).gif", "a'b \"c\" `touch PWNED2`");
  ASSERT_EQ(v.run.exit_code, 0);
  const std::string& args = v.args;
  EXPECT_NE(args.find("[" + ormu.drive_c + "/my pic;touch PWNED $(id).gif]\n"), std::string::npos) << args;
  EXPECT_FALSE(ormu.Exists("PWNED"));
  EXPECT_FALSE(ormu.Exists("PWNED2"));
  EXPECT_NE(args.find("swap-present"), std::string::npos);
}

TEST(ExternalViewer, ALongCommandIsCutToFitTheTail) {
  // " /C " + "C:\\BIN\\VIEW.SH " takes 19 of the tail's 126 characters.
  OrmuFixture ormu;
  const ViewerRun v = view_last_entry(ormu, "PIC.GIF", std::string(150, 'p'));
  ASSERT_EQ(v.run.exit_code, 0);
  EXPECT_EQ(v.args, "[" + std::string(107, 'p') + "]\nswap-present\nend\n");
}

TEST(ExternalViewer, TaggedPicturesAreViewedInListOrder) {
  OrmuFixture ormu;
  add_stand_in(ormu, "BIN/VIEW.SH");
  ormu.AddFile("A.GIF", "GIF89a");
  ormu.AddFile("B.PCX", "x");
  configure(ormu, "C:\\BIN\\VIEW.SH", "");
  // Entries: A: B: C: BIN and the two pictures in DOS order; tag both.
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) +
                                      "key Down\nkey Down\nkey Down\nkey Down\nkey Space\nkey Space\nkey Enter\n"
                                      "wait 200\ntext list\n" + LeaveBrowser);
  ASSERT_EQ(run.exit_code, 0);
  const e2e::Screen list = run.ReadScreen("list");
  const std::string first = NameOnRow(list, 5), second = NameOnRow(list, 6);
  EXPECT_EQ(e2e::ReadFile(ormu.drive_c + "/BIN/ARGS.TXT"),
            "[" + ormu.drive_c + "/" + first + "]\nswap-present\nend\n[" + ormu.drive_c + "/" + second +
                "]\nswap-present\nend\n");
}

TEST(ExternalViewer, TheFirstDesktopViewerOnThePathWhenNoneIsConfigured) {
  OrmuFixture ormu;
  add_stand_in(ormu, "TOOLS/feh");
  add_stand_in(ormu, "TOOLS/display");
  ormu.AddFile("PIC.GIF", "GIF89a");
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) + "key End\nkey Enter\nwait 200\n" + LeaveBrowser,
                                      {}, {{"PATH", ormu.drive_c + "/NOWHERE:" + ormu.drive_c + "/TOOLS:" + host_path()}});
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(e2e::ReadFile(ormu.drive_c + "/TOOLS/ARGS.TXT"), "[" + ormu.drive_c + "/PIC.GIF]\nswap-present\nend\n");
}

struct FailureCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> env;
  bool read_only_config;
  std::string title;
  std::string text;
};

class ExternalViewerFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ExternalViewerFailure, ShowsItsBoxAndRunsNothing) {
  const FailureCase& c = GetParam();
  OrmuFixture ormu;
  add_stand_in(ormu, "BIN/VIEW.SH");
  ormu.AddFile("PIC.GIF", "GIF89a");
  configure(ormu, c.name == std::string("NoViewerFound") ? "" : "C:\\BIN\\VIEW.SH", "");
  const fs::path config_folder = fs::path(ormu.config_home) / "ormu";
  if (c.read_only_config) fs::permissions(config_folder, fs::perms::owner_read | fs::perms::owner_exec);
  std::vector<std::pair<std::string, std::string>> env = c.env;
  if (c.name == std::string("NoViewerFound")) env.push_back({"PATH", ormu.drive_c + "/NOWHERE:" + host_path()});
  const e2e::RunResult run = ormu.Run(std::string(WaitForBrowser) + "key End\nkey Enter\nwait 200\nshot box\n"
                                      "text box\nkey Enter\n" + LeaveBrowser, {}, env);
  fs::permissions(config_folder, fs::perms::owner_all);
  ASSERT_EQ(run.exit_code, 0);
  const e2e::Screen box = run.ReadScreen("box");
  EXPECT_TRUE(box.Contains(c.title)) << box.Line(13);
  EXPECT_TRUE(box.Contains(c.text)) << box.Line(14);
  EXPECT_FALSE(ormu.Exists("BIN/ARGS.TXT"));
  EXPECT_FALSE(fs::exists(swap_file(ormu)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExternalViewerFailure,
    testing::Values(
        FailureCase{"InterpreterMissing", {{"COMSPEC", "C:\\NO\\SUCH.COM"}}, false,
                    "Couldn't initialize swap - External application not ran.", "Hit a key.. (error=3)"},
        FailureCase{"SwapFileCannotBeMade", {}, true, "Couldn't initialize swap - External application not ran.",
                    "Hit a key.."},
        FailureCase{"NoViewerFound", {}, false, "Use ALT-C to configure your external Viewer",
                    "No xdg-open/feh/eog/display. Hit any key."}),
    [](const testing::TestParamInfo<FailureCase>& param_info) { return std::string(param_info.param.name); });

TEST(ExternalViewer, ASwapFileCutShortDuringTheRunEndsTheProgramWith254) {
  OrmuFixture ormu;
  const ViewerRun v = view_last_entry(ormu, "PIC.GIF", "spoil");
  EXPECT_EQ(v.run.exit_code, 254);
  EXPECT_NE(v.args.find("[spoil]"), std::string::npos);
  EXPECT_FALSE(fs::exists(swap_file(ormu)));
}

}  // namespace
}  // namespace shell_e2e
