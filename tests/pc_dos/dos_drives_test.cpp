// Drives, current directories, the mount table, machine facts.
#include "tests/pc_dos/dos_tree.h"

namespace {

using namespace pc;

class DosDrives : public DosTree {};

TEST_F(DosDrives, TableFromVpcDrives) {
  struct Case {
    char drive;
    bool exists;
    bool diskette;
  } cases[] = {{'A', true, true}, {'B', true, true}, {'C', true, false},
               {'D', true, false}, {'E', false, false}, {'Z', false, false}};
  // A: and B: count as present although they hold no disk; an absent drive is also not a diskette.
  for (const Case& c : cases) {
    EXPECT_EQ(DosDriveExists(c.drive), c.exists) << c.drive;
    EXPECT_EQ(DosDriveIsDiskette(c.drive), c.diskette) << c.drive;
  }
  DosDiskSpace space;
  ASSERT_EQ(DosGetDiskSpace('C', space), DosOk);
  EXPECT_GT(space.total_bytes, 0u);
  EXPECT_LE(space.free_bytes, space.total_bytes);
  // An empty diskette drive and a missing drive give different errors, so a caller can tell
  // "insert a disk" from "no such drive".
  EXPECT_EQ(DosGetDiskSpace('A', space), DosErrorNotReady);
  EXPECT_EQ(DosGetDiskSpace('E', space), DosErrorInvalidDrive);

  DosMediaInfo info;
  ASSERT_EQ(DosGetMediaInfo('D', info), DosOk);
  // The type field is read as exactly 8 bytes, with no reliance on a terminating zero.
  std::string type(info.file_system_type, 8);
  EXPECT_NE(type[0], ' ');
  // Shorter names are padded with spaces, and the check above makes sure the field is not padding
  // alone.
  for (char ch : type) EXPECT_TRUE(ch == ' ' || std::isupper(ch) || std::isdigit(ch)) << type;
  EXPECT_EQ(DosGetMediaInfo('B', info), DosErrorNotReady);
  EXPECT_EQ(DosGetMediaInfo('Q', info), DosErrorInvalidDrive);
}

TEST_F(DosDrives, CurrentDirectoryPerDrive) {
  fs::create_directories(C("Art Packs/1996"));
  fs::create_directories(D("MUSIC"));
  Write(C("Art Packs/1996/C.TXT"), "on c");
  Write(D("MUSIC/D.TXT"), "on d");

  EXPECT_EQ(DosGetCurrentDrive(), 'C');  // the host folder the test stands in
  // Starts as "?" so that a call which leaves the string alone fails the check below.
  std::string dir = "?";
  // Drive 0 stands for the current drive. The root comes back as an empty string, and deeper
  // folders carry no leading backslash.
  ASSERT_EQ(DosGetCurrentDirectory(0, dir), DosOk);
  EXPECT_EQ(dir, "");

  // "Art Packs" is reached by its alias: the space is dropped, six letters are kept and "~1" is
  // added. The directory is later reported in this alias form, not by its host name.
  ASSERT_EQ(DosChangeDirectory("ARTPAC~1\\1996"), DosOk);
  ASSERT_EQ(DosChangeDirectory("D:\\MUSIC"), DosOk);
  EXPECT_EQ(DosGetCurrentDrive(), 'C') << "a change of directory keeps the drive";
  ASSERT_EQ(DosGetCurrentDirectory('C', dir), DosOk);
  EXPECT_EQ(dir, "ARTPAC~1\\1996");
  // The drive letter may be in lower case.
  ASSERT_EQ(DosGetCurrentDirectory('d', dir), DosOk);
  EXPECT_EQ(dir, "MUSIC");

  // "X:name" is relative to drive X's own current directory.
  uint8_t attributes = 0;
  EXPECT_EQ(DosGetFileAttributes("C.TXT", attributes), DosOk);
  EXPECT_EQ(DosGetFileAttributes("D:D.TXT", attributes), DosOk);
  // D.TXT exists in the current folder of D:, but a name without a drive is looked up on C:.
  EXPECT_EQ(DosGetFileAttributes("D.TXT", attributes), DosErrorFileNotFound);

  ASSERT_EQ(DosSetCurrentDrive('D'), DosOk);
  EXPECT_EQ(DosGetFileAttributes("D.TXT", attributes), DosOk);
  ASSERT_EQ(DosChangeDirectory(".."), DosOk);
  ASSERT_EQ(DosGetCurrentDirectory(0, dir), DosOk);
  EXPECT_EQ(dir, "");
  // Going up from the root is an error and does not quietly stay there.
  EXPECT_EQ(DosChangeDirectory(".."), DosErrorPathNotFound);
  ASSERT_EQ(DosGetCurrentDirectory('C', dir), DosOk);
  EXPECT_EQ(dir, "ARTPAC~1\\1996") << "drive C: kept its directory";

  EXPECT_EQ(DosSetCurrentDrive('Q'), DosErrorInvalidDrive);
  // A refused selection leaves the current drive as it was.
  EXPECT_EQ(DosGetCurrentDrive(), 'D');
  // An empty diskette drive can be selected; using it reports not ready.
  ASSERT_EQ(DosSetCurrentDrive('A'), DosOk);
  ASSERT_EQ(DosGetCurrentDirectory(0, dir), DosOk);
  EXPECT_EQ(dir, "");
  DosSearchRecord record;
  EXPECT_EQ(DosFindFirst("*.*", DosAttributeDirectory, record), DosErrorNotReady);
  // Changing the directory of C: works while A: is selected, and A: stays selected.
  EXPECT_EQ(DosChangeDirectory("C:\\"), DosOk);
  EXPECT_EQ(DosGetCurrentDrive(), 'A');
}

TEST_F(DosDrives, StartsInTheHostWorkingDirectory) {
  fs::create_directories(D("deep/er"));
  // The host folder has to change before the reset, because the starting drive and directory are
  // taken from it when the DOS state is built again. deep/er then shows up as DEEP\ER.
  fs::current_path(D("deep/er"));
  detail::reset_dos_state();
  EXPECT_EQ(DosGetCurrentDrive(), 'D');
  std::string dir;
  ASSERT_EQ(DosGetCurrentDirectory(0, dir), DosOk);
  EXPECT_EQ(dir, "DEEP\\ER");
}

TEST_F(DosDrives, MountTableGivesRealFileSystemsOnly) {
  const char* mounts =
      "proc /proc proc rw 0 0\n"
      "sysfs /sys sysfs rw 0 0\n"
      "/dev/sda1 / ext4 rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "tmpfs /dev/shm tmpfs rw 0 0\n"
      "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
      "/dev/sda2 /home btrfs rw 0 0\n"
      "/dev/sda1 /etc/hosts ext4 rw 0 0\n"
      "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
      "/dev/sdb1 /media/usb\\040stick vfat rw 0 0\n"
      "/dev/sdc1 /run/media/me/CARD exfat rw 0 0\n"
      "tmpfs /tmp tmpfs rw 0 0\n"
      "/dev/sdd1 /mnt/backup ext4 rw 0 0\n"
      "server:/x /mnt/backup nfs4 rw 0 0\n"
      "/dev/sde1 /mnt/old xfs rw 0 0\n"
      "overlay /mnt/old overlay rw 0 0\n";
  std::vector<detail::MountEntry> table = detail::parse_mount_table(mounts);
  // Parsing keeps each of the 16 lines, pseudo file systems included; choosing among them is left
  // to select_drive_mounts.
  ASSERT_EQ(table.size(), 16u);
  // The mount table writes a space as the octal escape \040, which is 4 * 8 = 32.
  EXPECT_EQ(table[9].mount_point, "/media/usb stick");
  // The predicate refuses /etc/hosts, a mount point that is a file and so cannot serve as a drive.
  auto selected = detail::select_drive_mounts(
      table, [](const std::string& p) { return p != "/etc/hosts"; });
  std::vector<std::string> points, types;
  for (const auto& m : selected) {
    points.push_back(m.mount_point);
    types.push_back(m.fs_type);
  }
  // The root, tmpfs, squashfs and the kernel's own file systems are left out. Where a point is
  // mounted twice the later line counts: /mnt/backup appears once as nfs4, and /mnt/old disappears
  // because an overlay covers its xfs.
  EXPECT_EQ(points, (std::vector<std::string>{"/home", "/media/usb stick", "/run/media/me/CARD",
                                              "/mnt/backup"}));
  EXPECT_EQ(types, (std::vector<std::string>{"btrfs", "vfat", "exfat", "nfs4"}));
  EXPECT_EQ(detail::fs_type_of(table, "/home/me/art"), "BTRFS");
  EXPECT_EQ(detail::fs_type_of(table, "/usr/share"), "EXT4");
  // A mount point matches whole path components, so /homework does not belong to /home and falls
  // back to the ext4 root.
  EXPECT_EQ(detail::fs_type_of(table, "/homework"), "EXT4");
}

TEST_F(DosDrives, HostTableHasDisketteAndRootDrives) {
  // Without the variable the table is built from the host's mounts, and C: becomes the host root,
  // which is why C:\TMP is found below.
  unsetenv("VPC_DRIVES");
  detail::reset_dos_state();
  EXPECT_TRUE(DosDriveIsDiskette('A'));
  EXPECT_TRUE(DosDriveIsDiskette('B'));
  ASSERT_TRUE(DosDriveExists('C'));
  DosDiskSpace space;
  ASSERT_EQ(DosGetDiskSpace('C', space), DosOk);
  EXPECT_GT(space.total_bytes, 0u);
  uint8_t attributes = 0;
  EXPECT_EQ(DosGetFileAttributes("C:\\TMP", attributes), DosOk);
  EXPECT_EQ(attributes, DosAttributeDirectory);
}

TEST_F(DosDrives, VersionMemoryAndEnvironment) {
  // These first checks cover the defaults, before the variables below are set.
  EXPECT_EQ(DosGetVersion().major, 7);
  EXPECT_EQ(DosGetVersion().minor, 10);
  EXPECT_EQ(DosGetFreeMemory(), 600000u);
  EXPECT_EQ(DosGetEnvironment("COMSPEC"), "C:\\COMMAND.COM");  // no /bin/sh on these drives
  struct Case {
    const char* dos;
    // A single minor digit counts as tenths: "7.1" gives 7 and 10, the same form as "3.30" giving
    // 30.
    int major, minor;
  } versions[] = {{"3.30", 3, 30}, {"6.22", 6, 22}, {"4.0", 4, 0}, {"7.1", 7, 10}, {"10.00", 10, 0}};
  for (const Case& c : versions) {
    setenv("VPC_DOS", c.dos, 1);
    // The variables are read again after a reset, so each change needs one to take effect.
    detail::reset_dos_state();
    EXPECT_EQ(DosGetVersion().major, c.major) << c.dos;
    EXPECT_EQ(DosGetVersion().minor, c.minor) << c.dos;
  }
  setenv("VPC_MEMORY", "68999", 1);
  setenv("COMSPEC", "D:\\SHELL.COM", 1);
  setenv("MIDAS", "-s5", 1);
  detail::reset_dos_state();
  EXPECT_EQ(DosGetFreeMemory(), 68999u);
  EXPECT_EQ(DosGetEnvironment("COMSPEC"), "D:\\SHELL.COM");
  EXPECT_EQ(DosGetEnvironment("MIDAS"), "-s5");
  // An unknown variable reads as an empty string, not as an error.
  EXPECT_EQ(DosGetEnvironment("NO_SUCH_VARIABLE_HERE"), "");
  unsetenv("MIDAS");

  // With the host's own drives back and COMSPEC unset, /bin/sh can be reached through C:, so the
  // default names it instead of COMMAND.COM.
  unsetenv("VPC_DRIVES");
  unsetenv("COMSPEC");
  detail::reset_dos_state();
  EXPECT_EQ(DosGetEnvironment("COMSPEC"), "C:\\BIN\\SH");
}

}  // namespace
