// A fixture for runs of the real ormu: a folder that is drive C: (and the
// current directory), a configuration home of its own, and helpers to read
// the browser's screen.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/config.h"
#include "tests/support/e2e_support.h"

namespace shell_e2e {

// Script lines: wait until the browser is up; leave it through the exit
// question.
inline constexpr const char* WaitForBrowser = "until Scrollback\n";
inline constexpr const char* LeaveBrowser = "key Esc\nkey y\n";

// The status line with the default settings (UTF-8).
inline constexpr const char* DefaultStatusLine =
    "Scrollback: ON  \u2219 iCEColor \u2219 80x25        \u2219 View \u2219 Normal  \u2219 Delay:5";

class OrmuFixture {
 public:
  OrmuFixture();
  // A file below drive C: ("ART/X.ANS").
  void AddFile(const std::string& relative, const std::string& content);
  void AddDirectory(const std::string& relative);
  bool Exists(const std::string& relative) const;

  // Runs ormu with the script; `env` adds to the fixture's settings.
  e2e::RunResult Run(const std::string& script, std::vector<std::string> args = {},
                     std::vector<std::pair<std::string, std::string>> env = {}) const;

  std::string ConfigPath() const;  // the host file of C:\ORMUCONF.CFG
  std::string ReadConfigBytes() const;
  void WriteConfigBytes(const std::string& bytes) const;
  ConfigData ReadConfig() const;

  std::string drive_c;
  std::string config_home;

 private:
  // Both folders go with the fixture (and the last of its copies).
  std::shared_ptr<const void> drive_c_owner_, config_home_owner_;
};

// A 128-byte SAUCE record after an end-of-file mark.
std::string SauceTail(const std::string& title, const std::string& author, uint8_t data_type,
                      uint8_t file_type);

// The browser's window on a captured screen: the row (1..6) of the
// highlight bar (0 when none) and the name on list row r (1..6).
int HighlightRow(const e2e::Screen& screen);
std::string NameOnRow(const e2e::Screen& screen, int list_row);
bool TaggedOnRow(const e2e::Screen& screen, int list_row);

}  // namespace shell_e2e
