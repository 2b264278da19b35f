// Files the user may not write, and symbolic links: the read-only attribute
// comes from the file's own permission bits, a write the host refuses fails
// with the DOS error it would get, and writing never goes through a link.
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <cstdio>

#include "tests/pc_dos/dos_tree.h"

namespace {

using namespace pc;

class DosProtection : public DosTree {};

uint8_t AttributeOf(const std::string& dos_path) {
  DosSearchRecord record;
  return DosFindFirst(dos_path, DosAttributeAnyFile, record) == DosOk ? record.attribute : 0xFF;
}

// Every write the DOS unit offers, aimed at `folder`: its error codes as text.
std::string WriteErrors(const std::string& folder) {
  uint16_t h = 0;
  uint8_t attributes = 0;
  std::string text;
  const auto add = [&](const char* what, uint16_t error) {
    text += std::string(what) + "=" + std::to_string(error) + " ";
    if (error == DosOk && std::string(what).find("open") == 0) DosCloseFile(h);
  };
  add("open-read", DosOpenFile(folder + "\\ART.ANS", DosAccess::Read, h));
  add("open-write", DosOpenFile(folder + "\\ART.ANS", DosAccess::Write, h));
  add("create", DosCreateFile(folder + "\\NEW.ANS", 0, h));
  if (text.find("create=0") != std::string::npos) DosCloseFile(h);
  add("rename", DosRenameFile(folder + "\\ART.ANS", folder + "\\MOVED.ANS"));
  add("delete", DosDeleteFile(folder + "\\ART.ANS"));
  add("mkdir", DosMakeDirectory(folder + "\\SUB"));
  add("attr-get", DosGetFileAttributes(folder + "\\ART.ANS", attributes));
  return text;
}

// Runs the DOS unit in a child that has become `nobody`; its answer as text.
std::string AsNobody(std::string (*probe)()) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    close(pipe_fds[0]);
    std::string answer = "could not become nobody";
    if (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0) {
      pc::detail::reset_dos_state();
      answer = probe();
    }
    ssize_t written = write(pipe_fds[1], answer.data(), answer.size());
    _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
  }
  close(pipe_fds[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, n);
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return answer;
}

TEST_F(DosProtection, ReadOnlyMountShowsFilesAndRefusesWritesAsWriteProtected) {
  // A private mount namespace: the mount is this test's own and ends with it.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    GTEST_SKIP() << "needs the right to mount (run as root)";
  fs::create_directories(C("PACK"));
  Write(C("PACK/ART.ANS"), "art");
  Write(C("PACK/LOCKED.ANS"), "locked");
  chmod(C("PACK/LOCKED.ANS").c_str(), 0444);
  ASSERT_EQ(mount(C("PACK").c_str(), C("PACK").c_str(), nullptr, MS_BIND, nullptr), 0);
  struct Unmount {
    std::string path;
    ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
  } unmount{C("PACK")};
  ASSERT_EQ(mount(nullptr, C("PACK").c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
            0);
  pc::detail::reset_dos_state();

  EXPECT_EQ(AttributeOf("PACK\\ART.ANS"), DosAttributeArchive) << "a writable file on a read-only disk";
  EXPECT_EQ(AttributeOf("PACK\\LOCKED.ANS"), DosAttributeReadOnly);
  EXPECT_EQ(WriteErrors("PACK"),
            "open-read=0 open-write=19 create=19 rename=19 delete=19 mkdir=19 attr-get=0 ");
  EXPECT_EQ(DosSetFileAttributes("PACK\\ART.ANS", DosAttributeReadOnly), DosErrorWriteProtect);
  EXPECT_EQ(Read(C("PACK/ART.ANS")), "art");
}

TEST_F(DosProtection, AnotherUsersFileKeepsItsOwnAttributeAndRefusesWrites) {
  if (geteuid() != 0) GTEST_SKIP() << "needs to become another user (run as root)";
  chmod(base_.c_str(), 0755);
  chmod(c_.c_str(), 0755);
  Write(C("ART.ANS"), "art");
  chmod(C("ART.ANS").c_str(), 0644);
  Write(C("LOCKED.ANS"), "locked");
  chmod(C("LOCKED.ANS").c_str(), 0444);
  std::string answer = AsNobody([] {
    return "ART " + std::to_string(AttributeOf("ART.ANS")) + " LOCKED " +
           std::to_string(AttributeOf("LOCKED.ANS")) + " " + WriteErrors(".");
  });
  EXPECT_EQ(answer, "ART 32 LOCKED 1 open-read=0 open-write=5 create=5 rename=5 delete=5 mkdir=5 "
                    "attr-get=0 ");
  EXPECT_EQ(Read(C("ART.ANS")), "art");
}

TEST_F(DosProtection, CreatingReplacesALinkAndWritingNeverFollowsOne) {
  fs::create_directories(base_ + "/outside");
  const std::string target = base_ + "/outside/target.txt";
  Write(target, "precious");
  fs::create_symlink(target, C("ZD-KWAZ.APP"));
  fs::create_symlink(target, C("LINK.TXT"));

  // Creating a file over a link puts a new file in the link's place.
  uint16_t h = 0, n = 0;
  ASSERT_EQ(DosCreateFile("ZD-KWAZ.APP", 0, h), DosOk);
  EXPECT_EQ(DosWriteFile(h, "application", 11, n), DosOk);
  DosCloseFile(h);
  EXPECT_FALSE(fs::is_symlink(C("ZD-KWAZ.APP")));
  EXPECT_EQ(Read(C("ZD-KWAZ.APP")), "application");

  // Opening a link for writing is refused; reading goes through it.
  EXPECT_EQ(DosOpenFile("LINK.TXT", DosAccess::Write, h), DosErrorAccessDenied);
  EXPECT_EQ(DosOpenFile("LINK.TXT", DosAccess::ReadWrite, h), DosErrorAccessDenied);
  ASSERT_EQ(DosOpenFile("LINK.TXT", DosAccess::Read, h), DosOk);
  DosCloseFile(h);

  // The settings file as a link in a folder without write bits: neither the
  // new file nor the in-place write reaches the target.
  const std::string folder = config_ + "/ormu";
  fs::create_directories(folder);
  fs::create_symlink(target, folder + "/ORMUCONF.CFG");
  chmod(folder.c_str(), 0555);
  EXPECT_EQ(DosCreateFile("C:\\ORMUCONF.CFG", 0, h), DosErrorAccessDenied);
  EXPECT_EQ(DosOpenFile("C:\\ORMUCONF.CFG", DosAccess::ReadWrite, h), DosErrorAccessDenied);
  EXPECT_TRUE(fs::is_symlink(folder + "/ORMUCONF.CFG"));
  EXPECT_EQ(Read(target), "precious");
}

}  // namespace
