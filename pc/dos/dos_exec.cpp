// Program execution (function 4B00h) and the command interpreter.
//
// The command interpreter is the host's /bin/sh. Its command tail
// " /C " + command is split into words; a word that names an existing DOS
// file or folder becomes its host path, and every word reaches the shell
// single-quoted, so nothing a file name holds can act as shell syntax.
// Any other program runs directly with the words of its tail as arguments.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "pc/dos.h"
#include "pc/dos/dos_exec_words.h"
#include "pc/dos/dos_state.h"

extern char** environ;

namespace pc {
using namespace detail;

namespace {

constexpr size_t MaxTailLength = 126;

bool same_text_ignoring_case(std::string_view a, std::string_view b) {
  return dos_upper(a) == dos_upper(b);
}

std::string real_path_of(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  std::string result = real ? real : "";
  free(real);
  return result;
}

uint16_t spawn_error_to_dos(int error) {
  switch (error) {
    case ENOENT: return DosErrorFileNotFound;
    case ENOTDIR: return DosErrorPathNotFound;
    case ENOEXEC: return DosErrorBadFormat;
    case ENOMEM:
    case EAGAIN: return DosErrorInsufficientMemory;
    default: return DosErrorAccessDenied;
  }
}

// The host folder of the current DOS directory (its root when the folder is
// gone).
std::string current_host_folder() {
  DosState& s = dos_state();
  const DriveInfo& d = s.drives[s.current_drive];
  if (!d.has_medium) return "/";
  std::string folder = join_host_path(d.root, d.current, d.current.size());
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) folder = d.root;
  return folder;
}

uint16_t run_and_wait(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string folder = current_host_folder();
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return spawn_error_to_dos(error);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      status = 0;
      break;
    }
  }
  DosState& s = dos_state();
  s.return_code = WIFEXITED(status) ? static_cast<uint8_t>(WEXITSTATUS(status)) : 0xFF;
  s.cache.clear();  // the program may have changed any folder
  return DosOk;
}

}  // namespace

uint16_t DosExecProgram(std::string_view program, std::string_view command_tail) {
  DosState& s = dos_state();
  std::string_view tail = command_tail.substr(0, MaxTailLength);

  // The interpreter is whatever COMSPEC names (it must exist, unless it is
  // the stand-in name used when no drive holds /bin/sh) or /bin/sh itself;
  // its commands always run through /bin/sh -c.
  bool interpreter = same_text_ignoring_case(program, DosGetEnvironment("COMSPEC"));
  bool stand_in = interpreter && !std::getenv("COMSPEC") &&
                  same_text_ignoring_case(program, s.default_comspec);
  ResolvedPath r;
  if (!stand_in) {
    if (uint16_t error = resolve_existing(program, r)) return error;
    if (r.is_directory || r.is_device) return DosErrorAccessDenied;
    interpreter = interpreter || real_path_of(r.host_path) == real_path_of("/bin/sh");
    if (!interpreter && access(r.host_path.c_str(), X_OK) != 0) return DosErrorAccessDenied;
  }

  std::vector<std::string> words = split_command_words(tail);
  if (interpreter) {
    if (!words.empty() && (same_text_ignoring_case(words[0], "/C") ||
                           same_text_ignoring_case(words[0], "/K"))) {
      words.erase(words.begin());
    }
    if (words.empty()) {
      s.return_code = 0;
      return DosOk;
    }
    return run_and_wait({"/bin/sh", "-c", shell_command_of(words)});
  }
  std::vector<std::string> argv{r.host_path};
  for (const std::string& w : words) argv.push_back(host_argument_of(w));
  return run_and_wait(argv);
}

uint8_t DosGetReturnCode() { return dos_state().return_code; }

}  // namespace pc
