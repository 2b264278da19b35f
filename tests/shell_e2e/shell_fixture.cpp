// The ormu fixture (see shell_fixture.h).
#include "tests/shell_e2e/shell_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace shell_e2e {

// Members are initialised in the order the class declares them, so both paths are filled before
// the owners take them. Copies of the fixture share the two folders through these owners.
OrmuFixture::OrmuFixture()
    : drive_c(e2e::MakeTempDir("ormu-c")),
      config_home(e2e::MakeTempDir("ormu-cfg")),
      drive_c_owner_(e2e::RemovedAtEnd(drive_c)),
      config_home_owner_(e2e::RemovedAtEnd(config_home)) {}

void OrmuFixture::AddFile(const std::string& relative, const std::string& content) {
  const fs::path path = fs::path(drive_c) / relative;
  // For a plain name such as "HELLO.ANS" the parent is the drive folder itself, and creating it
  // again does nothing.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

void OrmuFixture::AddDirectory(const std::string& relative) {
  fs::create_directories(fs::path(drive_c) / relative);
}

bool OrmuFixture::Exists(const std::string& relative) const {
  return fs::exists(fs::path(drive_c) / relative);
}

e2e::RunResult OrmuFixture::Run(const std::string& script, std::vector<std::string> args,
                                std::vector<std::pair<std::string, std::string>> env) const {
  e2e::HeadlessRun run;
  run.program = e2e::BinaryPath("ormu");
  run.args = std::move(args);
  run.script = script;
  run.working_dir = drive_c;
  run.env = {{"XDG_CONFIG_HOME", config_home}, {"VPC_DRIVES", "C=" + drive_c}, {"VPC_SOUND", "off"}};
  // Later entries win: RunHeadless passes the list to env(1) in this order, so a test can replace
  // XDG_CONFIG_HOME or VPC_DRIVES by naming it again.
  for (auto& variable : env) run.env.push_back(std::move(variable));
  run.time_limit_s = 60;
  return e2e::RunHeadless(run);
}

// Compares names without regard to case, as the host file system may tell "ormuconf.cfg" from
// "ORMUCONF.CFG". With no match the upper-case path comes back although no such file exists, and
// ReadConfigBytes then gives "".
std::string OrmuFixture::ConfigPath() const {
  const fs::path folder = fs::path(config_home) / "ormu";
  if (fs::exists(folder))
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::string name = entry.path().filename().string();
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (name == "ORMUCONF.CFG") return entry.path().string();
    }
  return (folder / "ORMUCONF.CFG").string();
}

std::string OrmuFixture::ReadConfigBytes() const { return e2e::ReadFile(ConfigPath()); }

void OrmuFixture::WriteConfigBytes(const std::string& bytes) const {
  fs::create_directories(fs::path(config_home) / "ormu");
  std::ofstream(fs::path(config_home) / "ormu" / "ORMUCONF.CFG", std::ios::binary) << bytes;
}

ConfigData OrmuFixture::ReadConfig() const {
  std::string bytes = ReadConfigBytes();
  // DecodeConfig gets a full record whatever the file held: a short or missing file is padded with
  // zero bytes, a longer one is cut.
  bytes.resize(ConfigRecordSize);
  return DecodeConfig(reinterpret_cast<const uint8_t*>(bytes.data()));
}

// Returns 129 bytes: the mark, then the record. Title (offset 7, 35 bytes) and author (offset 42,
// 20 bytes) are padded with spaces or cut to their width; bytes not set here stay zero.
std::string SauceTail(const std::string& title, const std::string& author, uint8_t data_type,
                      uint8_t file_type) {
  std::string r(128, '\0');
  std::memcpy(r.data(), "SAUCE00", 7);
  std::string t = title;
  t.resize(35, ' ');
  std::string a = author;
  a.resize(20, ' ');
  std::memcpy(r.data() + 7, t.data(), 35);
  std::memcpy(r.data() + 42, a.data(), 20);
  std::memcpy(r.data() + 82, "19970405", 8);
  r[94] = static_cast<char>(data_type);
  r[95] = static_cast<char>(file_type);
  r[96] = 80;
  return "\x1a" + r;
}

int HighlightRow(const e2e::Screen& screen) {
  for (int r = 1; r <= 6; ++r)
    if ((screen.AttrAt(3, 17 + r) >> 4) == 1) return r;
  return 0;
}

std::string NameOnRow(const e2e::Screen& screen, int list_row) {
  std::string name;
  // Twelve columns hold a full 8.3 name. Outside the screen CharAt gives 0, which is trimmed
  // below, so a missing capture yields "".
  for (int column = 3; column <= 14; ++column)
    name += static_cast<char>(screen.CharAt(column, 17 + list_row));
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
  return name;
}

bool TaggedOnRow(const e2e::Screen& screen, int list_row) { return screen.CharAt(2, 17 + list_row) == 't'; }

}  // namespace shell_e2e
