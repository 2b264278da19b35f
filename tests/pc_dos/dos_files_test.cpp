// Files, handles, error numbers, aliases in paths and the fixed files.
#include <csignal>
#include <cstring>
#include <set>

#include "pc/dos/dos_internal.h"
#include "tests/pc_dos/dos_tree.h"

namespace {

using namespace pc;

class DosFiles : public DosTree {};

TEST_F(DosFiles, CreateWriteSeekReadAndSize) {
  uint16_t h = 0, n = 0;
  ASSERT_EQ(DosCreateFile("ART.ANS", 0, h), DosOk);
  // Handles 0 to 4 belong to the standard devices, so the first file gets 5 or higher.
  EXPECT_GE(h, 5);
  std::string data(300, 'x');
  // The file is now 300 + 7 = 307 bytes, so seeking 7 back from the end lands at 300, where this
  // text starts.
  data += "SAUCE00";
  ASSERT_EQ(DosWriteFile(h, data.data(), static_cast<uint16_t>(data.size()), n), DosOk);
  EXPECT_EQ(n, data.size());
  uint32_t pos = 0, size = 0;
  ASSERT_EQ(DosSeekFile(h, -7, DosSeekOrigin::End, pos), DosOk);
  EXPECT_EQ(pos, 300u);
  char tail[16] = {};
  // Asks for 16 bytes with 7 left: the call succeeds, and the shortfall shows in the count alone.
  ASSERT_EQ(DosReadFile(h, tail, sizeof tail, n), DosOk);
  EXPECT_EQ(n, 7);  // short read at the end
  EXPECT_EQ(std::string(tail, 7), "SAUCE00");
  EXPECT_EQ(DosGetFileSize(h, size), DosOk);
  EXPECT_EQ(size, data.size());
  // 307 - 1000 lies before the start of the file, which is an error and is not clamped to 0.
  EXPECT_EQ(DosSeekFile(h, -1000, DosSeekOrigin::End, pos), DosErrorSeek);
  // Truncation cuts at the current position, so this seek decides that 10 bytes stay.
  ASSERT_EQ(DosSeekFile(h, 10, DosSeekOrigin::Start, pos), DosOk);
  EXPECT_EQ(DosTruncateFile(h), DosOk);
  EXPECT_EQ(DosCloseFile(h), DosOk);
  // A closed handle is no longer valid, so a second close reports it.
  EXPECT_EQ(DosCloseFile(h), DosErrorInvalidHandle);
  EXPECT_EQ(Read(C("ART.ANS")), std::string(10, 'x'));  // case as the program wrote it

  // A lower-case name finds ART.ANS. The access mode is held by the handle: writing through it
  // fails although the file itself could be written.
  ASSERT_EQ(DosOpenFile("art.ans", DosAccess::Read, h), DosOk);
  EXPECT_EQ(DosWriteFile(h, "y", 1, n), DosErrorAccessDenied);
  EXPECT_EQ(DosCloseFile(h), DosOk);
}

TEST_F(DosFiles, NamesResolveThroughAliasesAndCase) {
  // The alias LONGFO~1 keeps the first six letters without the space. In X_TOUC~1 the semicolon
  // has become an underscore.
  fs::create_directories(C("Long Folder Name/sub"));
  Write(C("Long Folder Name/sub/picture of the day.gif"), "GIF");
  Write(C("Long Folder Name/ReadMe.TXT"), "readme");
  Write(C("x;touch PWNED.ans"), "ansi");
  struct Case {
    const char* dos_path;
    const char* content;
  } cases[] = {
      {"C:\\LONGFO~1\\SUB\\PICTUR~1.GIF", "GIF"},
      {"c:/longfo~1/sub/pictur~1.gif", "GIF"},
      {"\\LONGFO~1\\README.TXT", "readme"},
      {"LONGFO~1\\.\\SUB\\..\\readme.txt", "readme"},
      {"X_TOUC~1.ANS", "ansi"},
      {"x;touch PWNED.ans", "ansi"},  // the host name itself
  };
  // Paths may mix aliases, letter case, both kinds of slash, "." and "..", and may start from the
  // drive, the root or the current folder; the content read back proves the right file was found.
  for (const Case& c : cases) {
    uint16_t h = 0, n = 0;
    ASSERT_EQ(DosOpenFile(c.dos_path, DosAccess::Read, h), DosOk) << c.dos_path;
    char buffer[16] = {};
    DosReadFile(h, buffer, sizeof buffer, n);
    // The buffer is cut to the count returned, so its zero filling does not take part in the
    // comparison.
    EXPECT_EQ(std::string(buffer, n), c.content) << c.dos_path;
    DosCloseFile(h);
  }
}

TEST_F(DosFiles, ErrorNumbers) {
  fs::create_directories(C("DIR"));
  Write(C("RO.TXT"), "r");
  chmod(C("RO.TXT").c_str(), 0444);
  Write(C("A.TXT"), "a");
  Write(C("B.TXT"), "b");
  Write(D("ON_D.TXT"), "d");
  uint16_t h = 0;
  uint8_t attributes = 0;
  // The calls run while this table is being filled, from top to bottom, and the loop below just
  // compares the results. Rows therefore see the effects of earlier ones. The row that enters DIR
  // must stay last, because the relative names in the other rows count on the root of C: being
  // current.
  struct Case {
    const char* what;
    uint16_t got;
    uint16_t expected;
  } cases[] = {
      {"missing file", DosOpenFile("NONE.TXT", DosAccess::Read, h), DosErrorFileNotFound},
      {"300-character name", DosOpenFile(std::string(300, 'N'), DosAccess::Read, h),
       DosErrorFileNotFound},
      {"missing folder", DosOpenFile("NODIR\\A.TXT", DosAccess::Read, h), DosErrorPathNotFound},
      {"file used as folder", DosOpenFile("A.TXT\\B.TXT", DosAccess::Read, h), DosErrorPathNotFound},
      {"absent drive", DosOpenFile("Q:\\A.TXT", DosAccess::Read, h), DosErrorInvalidDrive},
      {"empty diskette", DosOpenFile("A:\\A.TXT", DosAccess::Read, h), DosErrorNotReady},
      {"folder opened", DosOpenFile("DIR", DosAccess::Read, h), DosErrorAccessDenied},
      {"read-only for writing", DosOpenFile("RO.TXT", DosAccess::ReadWrite, h), DosErrorAccessDenied},
      {"read-only created anew", DosCreateFile("RO.TXT", 0, h), DosErrorAccessDenied},
      {"folder created over", DosCreateFile("DIR", 0, h), DosErrorAccessDenied},
      {"wildcard created", DosCreateFile("A*.TXT", 0, h), DosErrorPathNotFound},
      {"read-only deleted", DosDeleteFile("RO.TXT"), DosErrorAccessDenied},
      {"folder deleted", DosDeleteFile("DIR"), DosErrorAccessDenied},
      {"missing deleted", DosDeleteFile("NONE.TXT"), DosErrorFileNotFound},
      {"rename onto existing", DosRenameFile("A.TXT", "B.TXT"), DosErrorAccessDenied},
      {"rename across drives", DosRenameFile("A.TXT", "D:\\A.TXT"), DosErrorNotSameDevice},
      {"rename of missing", DosRenameFile("NONE.TXT", "C.TXT"), DosErrorFileNotFound},
      {"rename into missing folder", DosRenameFile("A.TXT", "NODIR\\A.TXT"), DosErrorPathNotFound},
      {"attributes of missing", DosGetFileAttributes("NONE.TXT", attributes), DosErrorFileNotFound},
      {"change to a file", DosChangeDirectory("A.TXT"), DosErrorPathNotFound},
      {"parent of the root", DosChangeDirectory("\\.."), DosErrorPathNotFound},
      {"bad handle read", DosCloseFile(19), DosErrorInvalidHandle},
      {"remove current folder", (DosChangeDirectory("DIR"), DosRemoveDirectory("C:\\DIR")),
       DosErrorCurrentDirectory},
  };
  // A failing row names itself through its description and does not stop the remaining ones.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  // The refused create and rename must not have emptied or replaced the files on the way to their
  // errors.
  EXPECT_EQ(Read(C("RO.TXT")), "r");
  EXPECT_EQ(Read(C("A.TXT")), "a");
}

TEST_F(DosFiles, HandleTableFillsUpWithError4) {
  Write(C("F.TXT"), "f");
  std::vector<uint16_t> handles;
  uint16_t h = 0, error = 0;
  while ((error = DosOpenFile("F.TXT", DosAccess::Read, h)) == DosOk) handles.push_back(h);
  EXPECT_EQ(error, DosErrorTooManyOpenFiles);
  // The test holds 15 handles at once, which is what the table leaves for programs.
  EXPECT_EQ(handles.size(), 15u);  // 20 handles, 5 standard ones
  uint16_t dup = 0;
  // A duplicate takes a slot of its own, so it fails on a full table and works once a single
  // handle has been closed.
  EXPECT_EQ(DosDuplicateHandle(handles[0], dup), DosErrorTooManyOpenFiles);
  DosCloseFile(handles.back());
  EXPECT_EQ(DosDuplicateHandle(handles[0], dup), DosOk);
  EXPECT_EQ(DosCommitFile(dup), DosOk);
  EXPECT_EQ(DosCloseFile(dup), DosOk);
  // The last entry was closed above already; its second close returns an error that is not looked
  // at here.
  for (uint16_t k : handles) DosCloseFile(k);
  // Opening works again once the slots have been given back.
  EXPECT_EQ(DosOpenFile("F.TXT", DosAccess::Read, h), DosOk);
  DosCloseFile(h);
}

TEST_F(DosFiles, RenameDeleteAndAttributes) {
  Write(C("a very long name.ans"), "art");
  // The old name is given by its alias, but the long host name itself is replaced, and the new
  // name is stored in upper case.
  ASSERT_EQ(DosRenameFile("AVERYL~1.ANS", "short.ans"), DosOk);
  EXPECT_EQ(Read(C("SHORT.ANS")), "art");
  EXPECT_FALSE(fs::exists(C("a very long name.ans")));
  ASSERT_EQ(DosRenameFile("SHORT.ANS", "NEWLONGNAME.ANSI"), DosOk);
  EXPECT_EQ(Read(C("NEWLONGN.ANS")), "art");  // cut to 8.3 as DOS does

  uint8_t attributes = 0;
  ASSERT_EQ(DosSetFileAttributes("NEWLONGN.ANS", DosAttributeReadOnly), DosOk);
  ASSERT_EQ(DosGetFileAttributes("NEWLONGN.ANS", attributes), DosOk);
  // A read-only file reports that one bit, without the archive bit.
  EXPECT_EQ(attributes, DosAttributeReadOnly);
  EXPECT_EQ(DosDeleteFile("NEWLONGN.ANS"), DosErrorAccessDenied);
  ASSERT_EQ(DosSetFileAttributes("NEWLONGN.ANS", 0), DosOk);
  ASSERT_EQ(DosGetFileAttributes("NEWLONGN.ANS", attributes), DosOk);
  // Clearing the attributes does not read back as 0: an ordinary writable file reports the archive
  // bit.
  EXPECT_EQ(attributes, DosAttributeArchive);
  EXPECT_EQ(DosDeleteFile("newlongn.ans"), DosOk);
  EXPECT_FALSE(fs::exists(C("NEWLONGN.ANS")));

  // A new file with the read-only attribute is read-only, its handle writes.
  uint16_t h = 0, n = 0;
  ASSERT_EQ(DosCreateFile("RO.NEW", DosAttributeReadOnly | DosAttributeHidden, h), DosOk);
  // The attribute guards later opens, not the handle that made the file, so a program can still
  // fill it.
  EXPECT_EQ(DosWriteFile(h, "abc", 3, n), DosOk);
  EXPECT_EQ(n, 3);
  DosCloseFile(h);
  ASSERT_EQ(DosGetFileAttributes("RO.NEW", attributes), DosOk);
  // The hidden bit given at creation is not kept; the read-only bit is.
  EXPECT_EQ(attributes, DosAttributeReadOnly);

  EXPECT_EQ(DosMakeDirectory("NEWDIR"), DosOk);
  // An existing folder is reported as access denied, not by an error of its own.
  EXPECT_EQ(DosMakeDirectory("NEWDIR"), DosErrorAccessDenied);
  EXPECT_EQ(DosRemoveDirectory("NEWDIR"), DosOk);
}

TEST_F(DosFiles, FixedFilesLiveInTheConfigurationFolder) {
  // Two names in the root of C: are redirected to this host folder, whichever way the path to them
  // is written.
  const std::string folder = config_ + "/ormu";
  struct Case {
    const char* dos_path;
    const char* host_name;
  } cases[] = {
      {"C:\\ORMUCONF.CFG", "ORMUCONF.CFG"},
      {"c:/ormuswap.$$$", "ORMUSWAP.$$$"},
      {"ormuconf.cfg", "ORMUCONF.CFG"},  // relative, with C:\ current
  };
  for (const Case& c : cases) {
    // Each round starts without the folder, so that both its absence after a failed open and its
    // creation on the first write can be seen.
    fs::remove_all(folder);
    uint16_t h = 0, n = 0;
    ASSERT_EQ(DosOpenFile(c.dos_path, DosAccess::Read, h), DosErrorFileNotFound) << c.dos_path;
    EXPECT_FALSE(fs::exists(folder)) << "made before it was needed";
    ASSERT_EQ(DosCreateFile(c.dos_path, DosAttributeHidden | DosAttributeSystem, h), DosOk);
    ASSERT_EQ(DosWriteFile(h, "cfg", 3, n), DosOk);
    DosCloseFile(h);
    EXPECT_EQ(Read(folder + "/" + c.host_name), "cfg") << c.dos_path;
    // The redirected file must not leave a copy in the folder behind C:.
    EXPECT_FALSE(fs::exists(C(c.host_name))) << "written into C:";
    uint32_t size = 0;
    ASSERT_EQ(DosOpenFile(c.dos_path, DosAccess::Read, h), DosOk);
    DosGetFileSize(h, size);
    DosCloseFile(h);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(DosSetFileAttributes(c.dos_path, 0), DosOk);
    EXPECT_EQ(DosDeleteFile(c.dos_path), DosOk);
    // Deleting goes through the same redirection as creating, so the file vanishes from the
    // configuration folder.
    EXPECT_FALSE(fs::exists(folder + "/" + c.host_name));
  }
  // Below C:\ or on another drive the name is an ordinary file.
  fs::create_directories(C("SUB"));
  uint16_t h = 0;
  // The redirection depends on the full DOS path: the same name in a subfolder of C:, or in the
  // root of D:, stays in place.
  ASSERT_EQ(DosCreateFile("C:\\SUB\\ORMUCONF.CFG", 0, h), DosOk);
  DosCloseFile(h);
  EXPECT_TRUE(fs::exists(C("SUB/ORMUCONF.CFG")));
  ASSERT_EQ(DosCreateFile("D:\\ORMUCONF.CFG", 0, h), DosOk);
  DosCloseFile(h);
  EXPECT_TRUE(fs::exists(D("ORMUCONF.CFG")));
}

TEST_F(DosFiles, FifosSocketsAndLinksNeverBlockOrCrash) {
  ASSERT_EQ(mkfifo(C("PIPE").c_str(), 0644), 0);
  MakeSocket(C("SOCK"));
  // The link is made while its target does not exist, so that a create through it can be caught
  // making gone.txt.
  fs::create_symlink(C("gone.txt"), C("DANGLING"));
  Write(C("REAL.TXT"), "real");
  fs::create_symlink(C("REAL.TXT"), C("LINK.TXT"));

  alarm(20);  // a blocking open would end the test program here
  uint16_t h = 0, n = 0;
  // A FIFO opened for reading without a writer opens at once and reads as an empty file; waiting
  // for a writer would hang the caller.
  ASSERT_EQ(DosOpenFile("PIPE", DosAccess::Read, h), DosOk);
  char buffer[8];
  EXPECT_EQ(DosReadFile(h, buffer, sizeof buffer, n), DosOk);
  EXPECT_EQ(n, 0);
  uint32_t pos = 0;
  // A pipe has no position, so looking for a record 128 bytes before its end gives a seek error.
  EXPECT_EQ(DosSeekFile(h, -128, DosSeekOrigin::End, pos), DosErrorSeek);
  DosCloseFile(h);
  EXPECT_EQ(DosOpenFile("PIPE", DosAccess::Write, h), DosErrorAccessDenied);  // no reader
  EXPECT_EQ(DosCreateFile("PIPE", 0, h), DosErrorAccessDenied);
  EXPECT_EQ(DosOpenFile("SOCK", DosAccess::Read, h), DosErrorAccessDenied);
  EXPECT_EQ(DosOpenFile("DANGLING", DosAccess::Read, h), DosErrorFileNotFound);
  // Opening a dangling link looks like a missing file, but creating over it is refused, which
  // keeps the link's target from being made somewhere else.
  EXPECT_EQ(DosCreateFile("DANGLING", 0, h), DosErrorAccessDenied);
  EXPECT_FALSE(fs::exists(C("gone.txt"))) << "created through a dangling link";
  // Cancels the alarm; left pending, it would end the process during a later test.
  alarm(0);

  // A link to an existing ordinary file is followed and reads as that file.
  ASSERT_EQ(DosOpenFile("LINK.TXT", DosAccess::Read, h), DosOk);
  EXPECT_EQ(DosReadFile(h, buffer, sizeof buffer, n), DosOk);
  EXPECT_EQ(std::string(buffer, n), "real");
  DosCloseFile(h);

  // The NUL device swallows writes, in any folder.
  ASSERT_EQ(DosOpenFile("C:\\NUL", DosAccess::Write, h), DosOk);
  // The full count comes back although nothing is stored.
  EXPECT_EQ(DosWriteFile(h, "abc", 3, n), DosOk);
  EXPECT_EQ(n, 3);
  DosCloseFile(h);
}

}  // namespace

namespace {

TEST_F(DosFiles, OtherUnitsResolveDosPathsToHostPaths) {
  fs::create_directories(C("Music Folder"));
  Write(C("Music Folder/thrash.dat"), "mod");
  // ResolveDosPath starts from the current directory set here, so a bare name is looked up in
  // Music Folder.
  ASSERT_EQ(pc::DosChangeDirectory("MUSICF~1"), pc::DosOk);
  std::string host;
  EXPECT_EQ(pc::detail::ResolveDosPath("THRASH.DAT", host), pc::DosOk);
  // The result is a complete host path with the letter case found on disk, ready for ordinary file
  // functions.
  EXPECT_EQ(host, C("Music Folder/thrash.dat"));
  EXPECT_EQ(pc::detail::ResolveDosPath("NONE.DAT", host), pc::DosErrorFileNotFound);
}

}  // namespace

namespace {

// Removing a SAUCE record copies the file, erases it and renames the copy
// to the erased file's DOS name: the long host name must survive that.
TEST_F(DosFiles, EraseThenRenameKeepsTheLongHostName) {
  Write(C("x;touch PWNED.ans"), "art+sauce");
  uint16_t h = 0, n = 0;
  // The name before the dot has 9 characters and is cut to 8, so the host file is $TEMP$QZ.QZP.
  // The same spelling in the rename below is cut the same way and finds it.
  ASSERT_EQ(pc::DosCreateFile("$TEMP$QZ!.QZP", 0, h), pc::DosOk);
  ASSERT_EQ(pc::DosWriteFile(h, "art", 3, n), pc::DosOk);
  pc::DosCloseFile(h);
  // Once the file is gone, nothing on disk links the alias to the long name, so the pairing has to
  // outlive this delete for the rename to restore it.
  ASSERT_EQ(pc::DosDeleteFile("X_TOUC~1.ANS"), pc::DosOk);
  ASSERT_EQ(pc::DosRenameFile("$TEMP$QZ!.QZP", "X_TOUC~1.ANS"), pc::DosOk);
  EXPECT_EQ(Read(C("x;touch PWNED.ans")), "art");
  // A file named after the alias would mean that the long name was lost.
  EXPECT_FALSE(fs::exists(C("X_TOUC~1.ANS")));
  EXPECT_FALSE(fs::exists(C("$TEMP$QZ.QZP")));
}

}  // namespace

namespace {

TEST_F(DosFiles, OverlongAndStrangePathsFailCleanly) {
  Write(C("A"), "a");
  std::string deep;
  // Builds 200 * 4 = 800 characters of folders that do not exist; the string below is 600
  // characters of steps above the root.
  for (int i = 0; i < 200; ++i) deep += "SUB\\";
  std::string dotted;
  for (int i = 0; i < 200; ++i) dotted += "..\\";
  uint16_t h = 0;
  uint8_t attributes = 0;
  struct Case {
    std::string path;
    uint16_t error;
  } cases[] = {
      {deep + "A", pc::DosErrorPathNotFound},
      {dotted + "A", pc::DosErrorPathNotFound},
      {std::string("A\0.TXT", 6), pc::DosOk},  // DOS names end at a zero byte
      {"", pc::DosErrorFileNotFound},
      {"C:", pc::DosOk},  // the current folder of C:
      {"*", pc::DosErrorFileNotFound},
      {"\\\\\\A", pc::DosOk},
      {std::string(1000, '\\') + std::string(1000, 'x'), pc::DosErrorFileNotFound},
      {"1:\\A", pc::DosErrorInvalidDrive},
  };
  for (const Case& c : cases) {
    // Attribute lookup is the main check, since it works for folders and files alike. Repeated
    // leading backslashes count as one root, and a name is read up to its first zero byte.
    EXPECT_EQ(pc::DosGetFileAttributes(c.path, attributes), c.error) << c.path.substr(0, 40);
    uint16_t open_error = pc::DosOpenFile(c.path, pc::DosAccess::Read, h);
    if (open_error == pc::DosOk) pc::DosCloseFile(h);
    // Where the path is valid the open may still fail, as "C:" names a folder and folders cannot
    // be opened. The open error is therefore compared just for paths that are expected to fail.
    if (c.error != pc::DosOk) {
      EXPECT_EQ(open_error, c.error) << c.path.substr(0, 40);
    }
  }
  pc::DosSearchRecord record;
  // A search pattern passes through the same path checks, so an overlong folder part fails here
  // too.
  EXPECT_EQ(pc::DosFindFirst(deep + "*.*", pc::DosAttributeAnyFile, record),
            pc::DosErrorPathNotFound);
}

}  // namespace

namespace {

TEST_F(DosFiles, FolderWithoutWriteBitsKeepsItsEntries) {
  fs::create_directories(C("LOCKED/INNER"));
  Write(C("LOCKED/OLD.TXT"), "old");
  // Clears the write bits once the contents are in place. The calls in the table below run as it
  // is filled, so this has to come before it.
  chmod(C("LOCKED").c_str(), 0555);
  uint16_t h = 0;
  struct Case {
    const char* what;
    uint16_t got;
  } cases[] = {
      {"create", pc::DosCreateFile("LOCKED\\NEW.TXT", 0, h)},
      {"delete", pc::DosDeleteFile("LOCKED\\OLD.TXT")},
      {"rename", pc::DosRenameFile("LOCKED\\OLD.TXT", "LOCKED\\NEW.TXT")},
      {"rename out", pc::DosRenameFile("LOCKED\\OLD.TXT", "OUT.TXT")},
      {"make folder", pc::DosMakeDirectory("LOCKED\\SUB")},
      {"remove folder", pc::DosRemoveDirectory("LOCKED\\INNER")},
  };
  // Adding, removing or renaming an entry changes the folder, so each is denied, including the
  // move out to a writable folder.
  for (const Case& c : cases) EXPECT_EQ(c.got, pc::DosErrorAccessDenied) << c.what;
  EXPECT_EQ(Read(C("LOCKED/OLD.TXT")), "old");
  EXPECT_FALSE(fs::exists(C("LOCKED/NEW.TXT")));
  // The files inside can still be rewritten.
  ASSERT_EQ(pc::DosCreateFile("LOCKED\\OLD.TXT", 0, h), pc::DosOk);
  pc::DosCloseFile(h);
  EXPECT_EQ(Read(C("LOCKED/OLD.TXT")), "");
}

}  // namespace

namespace {

// DOS stores every name it creates in upper case, through its CP437 table.
TEST_F(DosFiles, CreatedNamesAreStoredInUpperCase) {
  uint16_t h = 0;
  // Mixed-case input shows that the name is converted as a whole, extension included.
  ASSERT_EQ(pc::DosCreateFile("zd-KWAZ.APP", 0, h), pc::DosOk);
  pc::DosCloseFile(h);
  ASSERT_EQ(pc::DosCreateFile("na\x8Bve.ans", 0, h), pc::DosOk);  // i diaeresis: no capital form
  pc::DosCloseFile(h);
  Write(C("old.ans"), "art");
  // Byte 0x82 is a CP437 letter that has a capital. On disk that capital is stored as UTF-8, the
  // two bytes C3 89.
  ASSERT_EQ(pc::DosRenameFile("OLD.ANS", "caf\x82.ans"), pc::DosOk);  // e acute
  ASSERT_EQ(pc::DosMakeDirectory("newdir"), pc::DosOk);
  std::set<std::string> names;
  // Lists the host folder directly, since DOS lookups ignore case and could not show how the names
  // are stored.
  for (const auto& e : fs::directory_iterator(c_)) names.insert(e.path().filename().string());
  // Comparing the complete set also shows that old.ans is gone and that no lower-case twin was
  // left behind.
  EXPECT_EQ(names, (std::set<std::string>{"ZD-KWAZ.APP", "NAIVE.ANS", "CAF\xC3\x89.ANS", "NEWDIR"}));
  EXPECT_EQ(Read(C("CAF\xC3\x89.ANS")), "art");
}

}  // namespace
