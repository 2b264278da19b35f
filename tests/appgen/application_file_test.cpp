// The application file is replaced whole or not at all.
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "appgen/application_file.h"
#include "pc/dos.h"
#include "pc/dos/dos_state.h"
#include "tests/support/e2e_support.h"

namespace {

namespace fs = std::filesystem;

// Each test works in its own temporary folder, which is both the current directory and the folder
// named for DOS drive C, so a bare file name lands there.
class ApplicationFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = e2e::MakeTempDir("appfile");
    old_cwd_ = fs::current_path();
    fs::current_path(dir_);
    setenv("VPC_DRIVES", ("C=" + dir_).c_str(), 1);
    pc::detail::reset_dos_state();
    for (int i = 0; i < appgen::AnswerCount; ++i) appgen::SetAnswerField(record_.fields[i], "answer");
  }
  void TearDown() override {
    // Leaves the folder before it is deleted; otherwise the next SetUp would ask for a current
    // directory that no longer exists.
    fs::current_path(old_cwd_);
    pc::detail::reset_dos_state();
    fs::remove_all(dir_);
  }
  // Everything in the folder by name, so a leftover temporary file shows up whatever it is called.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  }
  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const { return e2e::ReadFile(dir_ + "/" + name); }

  std::string dir_;
  fs::path old_cwd_;
  appgen::ApplicationRecord record_{};
};

TEST_F(ApplicationFile, ReplacesTheEarlierFileAndLeavesNoTemporaryFile) {
  Write("ZD-KWAZ.APP", "earlier application");
  ASSERT_EQ(appgen::WriteApplicationFile("ZD-KWAZ.APP", record_), pc::DosOk);
  EXPECT_EQ(Names(), std::set<std::string>{"ZD-KWAZ.APP"});
  const std::string bytes = Read("ZD-KWAZ.APP");
  ASSERT_EQ(bytes.size(), appgen::ApplicationRecordBytes);
  // The length byte 6, then the six letters. The literal is split because the hex escape would
  // otherwise take in the "a" as a further digit.
  EXPECT_EQ(bytes.substr(0, 7), "\x06" "answer");
}

// A disk that fills up during the write (a file size limit stands in for it).
TEST_F(ApplicationFile, FailedWriteKeepsTheEarlierFile) {
  Write("ZD-KWAZ.APP", "earlier application");
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  // By default this signal ends the process; ignored, the write past the limit fails with an error
  // instead.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  // 100 bytes is less than one record, so the write cannot complete. Only the soft limit drops,
  // which lets the test raise it again without privileges.
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  const uint16_t error = appgen::WriteApplicationFile("ZD-KWAZ.APP", record_);
  // The limit is lifted before the checks, so that output from the test itself is not cut off.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(error, pc::DosErrorWriteFault);
  EXPECT_EQ(Names(), std::set<std::string>{"ZD-KWAZ.APP"});
  EXPECT_EQ(Read("ZD-KWAZ.APP"), "earlier application");
}

TEST_F(ApplicationFile, RefusedPlaceLeavesNoTemporaryFile) {
  struct Case {
    const char* what;
    void (*prepare)(const std::string& dir);
    uint16_t error;
  } cases[] = {
      {"a folder of that name", [](const std::string& d) { fs::create_directory(d + "/ZD-KWAZ.APP"); },
       pc::DosErrorAccessDenied},
      {"a read-only file", [](const std::string& d) {
         std::ofstream(d + "/ZD-KWAZ.APP") << "kept";
         fs::permissions(d + "/ZD-KWAZ.APP", fs::perms::owner_read);
       }, pc::DosErrorAccessDenied},
  };
  for (const Case& c : cases) {
    std::error_code ec;
    // The case before may have left a read-only file or a folder here. With ec, a path that does
    // not exist yet, as in the first case, raises no exception.
    fs::permissions(dir_ + "/ZD-KWAZ.APP", fs::perms::owner_all, ec);
    fs::remove_all(dir_ + "/ZD-KWAZ.APP", ec);
    c.prepare(dir_);
    EXPECT_EQ(appgen::WriteApplicationFile("ZD-KWAZ.APP", record_), c.error) << c.what;
    EXPECT_EQ(Names(), std::set<std::string>{"ZD-KWAZ.APP"}) << c.what;
  }
}

}  // namespace
