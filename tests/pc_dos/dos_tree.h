// A temporary drive tree for the DOS tests: C: and D: are fresh folders
// (VPC_DRIVES), the configuration folder is a third, and the DOS unit is set
// up again from that environment for every test.
#pragma once
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "pc/dos.h"
#include "pc/dos/dos_state.h"
#include "tests/support/e2e_support.h"

namespace fs = std::filesystem;

class DosTree : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = e2e::MakeTempDir("pc_dos");
    c_ = base_ + "/c";
    d_ = base_ + "/d";
    config_ = base_ + "/config";
    fs::create_directories(c_);
    fs::create_directories(d_);
    old_cwd_ = fs::current_path();
    fs::current_path(c_);
    setenv("VPC_DRIVES", ("C=" + c_ + ",D=" + d_).c_str(), 1);
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    unsetenv("COMSPEC");
    unsetenv("VPC_DOS");
    unsetenv("VPC_MEMORY");
    pc::DosSetFixedFiles("ormu", {"ORMUCONF.CFG", "ORMUCONF.$$$", "ORMUSWAP.$$$"});
    pc::detail::reset_dos_state();
  }

  void TearDown() override {
    fs::current_path(old_cwd_);
    pc::detail::reset_dos_state();
    // Give back permissions taken away by a test before removing the tree.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(base_, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory(ec) && !it->is_symlink(ec)) chmod(it->path().c_str(), 0755);
    }
    fs::remove_all(base_, ec);
  }

  // Host paths below C:'s and D:'s folders.
  std::string C(const std::string& rel) const { return c_ + "/" + rel; }
  std::string D(const std::string& rel) const { return d_ + "/" + rel; }

  static void Write(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
  }
  static std::string Read(const std::string& path) { return e2e::ReadFile(path); }
  static void MakeSocket(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << path;
    close(fd);
  }

  std::string base_, c_, d_, config_;
  fs::path old_cwd_;
};
