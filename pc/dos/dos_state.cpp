/*
 * Builds and hands out the one DosState the DOS calls share, filled from the host's settings,
 * working directory and environment. dos_state() makes it on first use and set_up() fills it, the
 * drive table first, because the later steps find host paths in it through drive_holding(). PATH
 * is translated only when dos_search_path() first asks for it. reset_dos_state() deletes the
 * object and builds another, so references taken before it must not be used afterwards.
 */
#include "pc/dos/dos_state.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pc::detail {
namespace {

FixedFiles& fixed_files() {
  static FixedFiles files;
  return files;
}

// Only absolute values of the two variables count; after HOME come the password database and then
// /tmp. With XDG_CONFIG_HOME unset, HOME=/home/u and the program name "edit", the result is
// /home/u/.config/edit, so it must be worked out again when the name changes.
std::string find_config_dir() {
  const std::string& program = fixed_files().program;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + program;
  const char* home = std::getenv("HOME");
  std::string home_dir = home && home[0] == '/' ? home : "";
  if (home_dir.empty()) {
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home_dir = pw->pw_dir;
  }
  if (home_dir.empty()) home_dir = "/tmp";
  return home_dir + "/.config/" + program;
}

// Empty parts are dropped: "/a//b/" gives a and b, and "/" gives no parts, which makes it a prefix
// of every path.
std::vector<std::string> split_host_path(std::string_view path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    if (j > i) parts.emplace_back(path.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

// The hard drive whose root holds `host_path` (longest root), and the host
// names below it. -1 when none does.
int drive_holding(const DriveTable& drives, const std::string& host_path, bool real_roots,
                  std::vector<std::string>& below) {
  int best = -1;
  size_t best_length = 0;
  std::vector<std::string> path_parts = split_host_path(host_path);
  for (int d = 2; d < 26; ++d) {
    if (!drives[d].present) continue;
    std::string root = drives[d].root;
    // getcwd() reports a path without symbolic links, so roots are resolved the same way before
    // they are compared with it; one that cannot be resolved is compared as written.
    if (real_roots) {
      char* real = realpath(root.c_str(), nullptr);
      if (real) root = real;
      free(real);
    }
    std::vector<std::string> root_parts = split_host_path(root);
    // std::equal reads as many path parts as the root has, so longer roots must be gone by here.
    if (root_parts.size() > path_parts.size()) continue;
    bool prefix = std::equal(root_parts.begin(), root_parts.end(), path_parts.begin());
    // With C: on / and D: on /srv, the path /srv/art picks D: and leaves "art" below. Of equal
    // roots the lowest letter wins.
    if (prefix && (best < 0 || root_parts.size() + 1 > best_length)) {
      best = d;
      best_length = root_parts.size() + 1;
      below.assign(path_parts.begin() + static_cast<long>(root_parts.size()), path_parts.end());
    }
  }
  return best;
}

void set_up(DosState& s) {
  const MachineSettings& settings = Settings();
  s.drives = build_drive_table(settings);
  s.version.major = settings.dos_major;
  s.version.minor = settings.dos_minor;
  s.free_memory = settings.free_memory;
  s.config_dir = find_config_dir();

  for (int h = 0; h < StandardHandles; ++h) {
    OpenFile& f = s.files[h];
    f.open = true;
    f.fd = h < 3 ? h : -1;  // aux and prn lead nowhere
    f.owns_fd = false;
    f.seekable = false;
    f.access = h == 0 ? DosAccess::Read : DosAccess::Write;
  }

  // Current drive and directory: where the host process stands.
  s.current_drive = 2;
  // The settings can leave C: out; the lowest hard drive present then serves, unless a drive holds
  // the working directory.
  if (!s.drives[2].present) {
    for (int d = 3; d < 26; ++d) {
      if (s.drives[d].present) {
        s.current_drive = d;
        break;
      }
    }
  }
  if (char* cwd = getcwd(nullptr, 0)) {
    std::vector<std::string> below;
    int d = drive_holding(s.drives, cwd, true, below);
    if (d >= 0) {
      s.current_drive = d;
      s.drives[d].current = below;
    }
    free(cwd);
  }

  // COMSPEC: the host's interpreter as a DOS path, when a drive holds it.
  std::vector<std::string> below;
  int d = drive_holding(s.drives, "/bin/sh", false, below);
  s.default_comspec = d >= 0 ? std::string(1, static_cast<char>('A' + d)) + ":\\" +
                                   dos_directory_text(d, below)
                             : "C:\\COMMAND.COM";

}

// The host's PATH folders that a drive holds, as DOS paths.
std::string translate_search_path(DosState& s) {
  // Empty and relative folders, and those no drive holds, are left out; the rest keep their order.
  std::string dos_path;
  if (const char* host_path = getenv("PATH")) {
    std::string list = host_path;
    for (size_t at = 0; at <= list.size();) {
      size_t end = list.find(':', at);
      if (end == std::string::npos) end = list.size();
      const std::string folder = list.substr(at, end - at);
      std::vector<std::string> parts;
      const int drive =
          folder.empty() || folder[0] != '/' ? -1 : drive_holding(s.drives, folder, false, parts);
      if (drive >= 0) {
        if (!dos_path.empty()) dos_path += ';';
        dos_path += std::string(1, static_cast<char>('A' + drive)) + ":\\" +
                    dos_directory_text(drive, parts);
      }
      at = end + 1;
    }
  }
  return dos_path;
}

// Gives the pointer itself without making a state, so callers can tell whether one exists.
DosState*& state_pointer() {
  static DosState* state = nullptr;
  return state;
}

}  // namespace

const std::string& dos_search_path() {
  DosState& s = dos_state();
  // Worked out on first use: it lists the search folders.
  if (!s.dos_path_ready) {
    s.dos_path = translate_search_path(s);
    s.dos_path_ready = true;
  }
  return s.dos_path;
}

DosState& dos_state() {
  DosState*& state = state_pointer();
  if (!state) {
    // Stored before set_up() runs, so a nested dos_state() call would get this object instead of
    // starting another set-up.
    state = new DosState();
    set_up(*state);
  }
  return *state;
}

const FixedFiles& GetFixedFiles() { return fixed_files(); }

void reset_dos_state() {
  ReloadSettings();
  DosState*& state = state_pointer();
  if (state) {
    // Only descriptors the table owns are closed; the host's standard streams stay open across the
    // reset.
    for (OpenFile& f : state->files) {
      if (f.open && f.owns_fd) close(f.fd);
    }
    delete state;
    state = nullptr;
  }
  dos_state();
}

uint16_t errno_to_dos(int error, uint16_t not_found) {
  switch (error) {
    case ENOENT: return not_found;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return DosErrorPathNotFound;
    case EMFILE:
    case ENFILE: return DosErrorTooManyOpenFiles;
    case ENOMEM: return DosErrorInsufficientMemory;
    case EXDEV: return DosErrorNotSameDevice;
    case EBADF: return DosErrorInvalidHandle;
    case ENOSPC:
    case EDQUOT:
    case EIO: return DosErrorWriteFault;
    case EROFS: return DosErrorWriteProtect;
    default: return DosErrorAccessDenied;  // EACCES, EPERM, EISDIR, ENXIO...
  }
}

}  // namespace pc::detail

namespace pc {

void DosSetFixedFiles(std::string_view program, const std::vector<std::string>& names) {
  detail::FixedFiles& files = detail::fixed_files();
  files.program = std::string(program);
  files.names = names;
  // A state made later works the folder out itself in set_up().
  if (detail::DosState* state = detail::state_pointer()) state->config_dir = detail::find_config_dir();
}

}  // namespace pc
