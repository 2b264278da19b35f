// Directory search: order, "." and "..", masks, attributes, odd entries.
#include <dirent.h>

#include <map>
#include <set>

#include "tests/pc_dos/dos_tree.h"

namespace {

using namespace pc;

// Builds real files on the host drive folder, searches them through DosFindFirst and DosFindNext,
// and compares names, attributes, sizes and times with what DOS would show. FindAll runs a whole
// search and NamesOf strips it to names, while ByteOrder reads the same folder straight from the
// host as an independent measure of order. Tests that care about order compare vectors; those that
// care about membership compare sets, which hide order and duplicates, so some check the count as
// well.
struct Found {
  std::string name;
  uint8_t attribute;
};

std::vector<Found> FindAll(const std::string& mask, uint8_t attributes) {
  std::vector<Found> found;
  DosSearchRecord record;
  // The same record goes into each DosFindNext, which continues the search that record belongs to.
  // Any error ends the loop, so a missing folder and a mask without matches both give an empty
  // list; tests that need the code call DosFindFirst themselves.
  for (uint16_t e = DosFindFirst(mask, attributes, record); e == DosOk; e = DosFindNext(record)) {
    found.push_back({record.name, record.attribute});
  }
  return found;
}

std::vector<std::string> NamesOf(const std::vector<Found>& found) {
  std::vector<std::string> names;
  for (const Found& f : found) names.push_back(f.name);
  return names;
}

// Host names of a folder in byte order.
std::vector<std::string> ByteOrder(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  while (dirent* e = readdir(dir)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  closedir(dir);
  // std::string compares bytes as unsigned values: capitals come before small letters, and bytes
  // from 0x80 up come last.
  std::sort(names.begin(), names.end());
  return names;
}

class DosSearch : public DosTree {};

TEST_F(DosSearch, AttributesOfEveryKindOfEntry) {
  fs::create_directories(C("ART"));
  fs::create_directories(C(".hiddendir"));
  Write(C("PLAIN.ANS"), "x");
  Write(C("LOCKED.ANS"), "x");
  chmod(C("LOCKED.ANS").c_str(), 0444);
  Write(C(".hidden"), "x");
  ASSERT_EQ(mkfifo(C("PIPE").c_str(), 0644), 0);
  MakeSocket(C("SOCK"));
  fs::create_symlink(C("nowhere"), C("DANGLING"));
  fs::create_symlink(C("ART"), C("DIRLINK"));
  fs::create_symlink(C("PLAIN.ANS"), C("FILELINK"));

  std::map<std::string, uint8_t> got;
  for (const Found& f : FindAll("*.*", DosAttributeAnyFile)) got[f.name] = f.attribute;
  // Attributes add up: 0x12 is a hidden directory (0x10 + 0x02), 0x22 a hidden file (0x20 + 0x02).
  // Links show their target's kind, and one without a target counts as a system entry (0x04), like
  // the pipe and the socket. ".hidden" sorts before ".hiddendir", so it gets ~1.
  const std::map<std::string, uint8_t> expected = {
      {"ART", 0x10},      {"HIDDEN~2", 0x12}, {"PLAIN.ANS", 0x20}, {"LOCKED.ANS", 0x01},
      {"HIDDEN~1", 0x22}, {"PIPE", 0x04},     {"SOCK", 0x04},      {"DANGLING", 0x04},
      {"DIRLINK", 0x10},  {"FILELINK", 0x20},
  };
  EXPECT_EQ(got, expected);

  // DOS's filter: hidden, system and directory entries only when asked for.
  struct Case {
    uint8_t attributes;
    std::set<std::string> names;
  } cases[] = {
      {0x00, {"PLAIN.ANS", "LOCKED.ANS", "FILELINK"}},
      {DosAttributeArchive, {"PLAIN.ANS", "LOCKED.ANS", "FILELINK"}},
      {DosAttributeDirectory, {"ART", "DIRLINK", "PLAIN.ANS", "LOCKED.ANS", "FILELINK"}},
      {DosAttributeSystem, {"PIPE", "SOCK", "DANGLING", "PLAIN.ANS", "LOCKED.ANS", "FILELINK"}},
      {DosAttributeHidden | DosAttributeArchive, {"HIDDEN~1", "PLAIN.ANS", "LOCKED.ANS", "FILELINK"}},
      {DosAttributeVolumeLabel, {}},
  };
  // An entry needs its hidden, system and directory bits all asked for: HIDDEN~2 (0x12) is missing
  // both from the directory search and from the hidden one. Read-only and archive bits do not
  // filter, so LOCKED.ANS appears even for 0x00.
  for (const Case& c : cases) {
    std::vector<std::string> names = NamesOf(FindAll("*.*", c.attributes));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), c.names)
        << "attributes " << int(c.attributes);
  }
}

TEST_F(DosSearch, ByteOrderWithDotEntriesBelowTheRootOnly) {
  fs::create_directories(C("SUB/INNER"));
  for (const char* n : {"zeta.ans", "alpha.ans", "Mid File.ans", "b.txt"}) {
    Write(C(std::string("SUB/") + n), "x");
    Write(C(n), "x");
  }
  // Byte order here is INNER, Mid File.ans, alpha.ans, b.txt, zeta.ans; sorting by DOS name would
  // put ALPHA.ANS first.
  std::vector<std::string> host = ByteOrder(C("SUB"));
  std::vector<std::string> dos_of_host;
  for (const std::string& h : host) {
    dos_of_host.push_back(h == "Mid File.ans" ? "MIDFIL~1.ANS"
                          : h == "INNER"      ? "INNER"
                                              : pc::detail::dos_upper(h));
  }

  std::vector<std::string> expected = {".", ".."};
  expected.insert(expected.end(), dos_of_host.begin(), dos_of_host.end());
  EXPECT_EQ(NamesOf(FindAll("C:\\SUB\\*.*", DosAttributeDirectory)), expected);

  // At the root: no "." or "..", whichever way the root is named.
  for (const char* root_mask : {"*.*", "\\*.*", "C:\\*.*", "C:*.*", "SUB\\..\\*.*"}) {
    std::vector<std::string> names = NamesOf(FindAll(root_mask, DosAttributeDirectory));
    EXPECT_EQ(std::count(names.begin(), names.end(), "."), 0) << root_mask;
    EXPECT_EQ(std::count(names.begin(), names.end(), ".."), 0) << root_mask;
    // SUB and the four files written beside it.
    EXPECT_EQ(names.size(), 5u) << root_mask;
  }

  // After a change into SUB the dot entries are there and are directories.
  ASSERT_EQ(DosChangeDirectory("SUB"), DosOk);
  std::vector<Found> found = FindAll("*.*", DosAttributeDirectory);
  // Guards the indexing of the first two entries below.
  ASSERT_GE(found.size(), 2u);
  EXPECT_EQ(found[0].name, ".");
  EXPECT_EQ(found[0].attribute, 0x10);
  EXPECT_EQ(found[1].name, "..");
  EXPECT_EQ(found[1].attribute, 0x10);
  // Masks.
  std::vector<std::string> ans = NamesOf(FindAll("*.ANS", 0));
  EXPECT_EQ(std::set<std::string>(ans.begin(), ans.end()),
            (std::set<std::string>{"ZETA.ANS", "ALPHA.ANS", "MIDFIL~1.ANS"}));
  EXPECT_EQ(NamesOf(FindAll("B.TXT", 0)), std::vector<std::string>{"B.TXT"});
  // A mask without an extension matches names without one, so the four files drop out.
  EXPECT_EQ(NamesOf(FindAll("*", DosAttributeDirectory)),
            (std::vector<std::string>{".", "..", "INNER"}));
  DosSearchRecord record;
  // No match in an existing folder is "no more files", and going on with that record gives the
  // same; a missing folder and an empty drive have errors of their own.
  EXPECT_EQ(DosFindFirst("*.XYZ", 0, record), DosErrorNoMoreFiles);
  EXPECT_EQ(DosFindNext(record), DosErrorNoMoreFiles);
  EXPECT_EQ(DosFindFirst("NODIR\\*.*", 0, record), DosErrorPathNotFound);
  EXPECT_EQ(DosFindFirst("A:\\*.*", 0, record), DosErrorNotReady);
}

// A pack lists the same on every machine, whatever order its host keeps.
TEST_F(DosSearch, PackListsInByteOrderOfItsHostNames) {
  std::vector<std::string> expected;
  for (int i = 1; i <= 300; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "M%03d.ANS", i);
    expected.push_back(name);
  }
  expected.push_back("a long name.ans");  // aliased, listed by its host name
  // Files are created last name first, so a listing in order of creation would fail.
  for (size_t i = expected.size(); i-- > 0;) Write(C(expected[i]), "x");
  // Replaced only after the files exist, since the loop above needs the host name. It stays last
  // because "a" (0x61) follows "M" (0x4D); ordered by alias, ALONGN~1.ANS would come first.
  expected.back() = "ALONGN~1.ANS";
  EXPECT_EQ(NamesOf(FindAll("*.ANS", 0)), expected);
}

TEST_F(DosSearch, RecordCarriesSizeDateAndTime) {
  Write(C("SIZED.BIN"), std::string(1234, 'b'));
  struct timespec times[2] = {};
  tm when{};
  when.tm_year = 1996 - 1900;
  when.tm_mon = 4;  // May
  when.tm_mday = 17;
  when.tm_hour = 13;
  when.tm_min = 45;
  when.tm_sec = 30;
  // Lets mktime work out whether summer time applies, so that 13:45:30 stays the local time.
  when.tm_isdst = -1;
  times[0].tv_sec = times[1].tv_sec = mktime(&when);
  // Set after the writing, which would itself move the file's time.
  utimensat(AT_FDCWD, C("SIZED.BIN").c_str(), times, 0);
  // A second file a day and a minute later, listed right after it.
  Write(C("SIZED2.BIN"), "");
  times[0].tv_sec = times[1].tv_sec = mktime(&when) + 86400 + 60;
  utimensat(AT_FDCWD, C("SIZED2.BIN").c_str(), times, 0);
  DosSearchRecord record;
  ASSERT_EQ(DosFindFirst("SIZED*.BIN", 0, record), DosOk);
  EXPECT_EQ(record.name, "SIZED.BIN");
  EXPECT_EQ(record.size, 1234u);
  // DOS packs the date as years since 1980, month and day: 1996 gives 16. The time below holds
  // seconds in steps of two, so 30 becomes 15.
  EXPECT_EQ(record.date, (16 << 9) | (5 << 5) | 17);
  EXPECT_EQ(record.time, (13 << 11) | (45 << 5) | 15);
  // "." (0x2E) sorts before "2" (0x32), so SIZED.BIN comes first.
  ASSERT_EQ(DosFindNext(record), DosOk);
  EXPECT_EQ(record.name, "SIZED2.BIN");
  EXPECT_EQ(record.date, (16 << 9) | (5 << 5) | 18);
  EXPECT_EQ(record.time, (13 << 11) | (46 << 5) | 15);
}

TEST_F(DosSearch, InterleavedSearchesKeepTheirOwnPlace) {
  fs::create_directories(C("ONE"));
  fs::create_directories(C("TWO"));
  for (int i = 0; i < 3; ++i) {
    Write(C("ONE/A" + std::to_string(i)), "x");
    Write(C("TWO/B" + std::to_string(i)), "x");
  }
  DosSearchRecord one, two;
  std::vector<std::string> got_one, got_two;
  uint16_t e1 = DosFindFirst("ONE\\*", 0, one);
  uint16_t e2 = DosFindFirst("TWO\\*", 0, two);
  // The two searches advance in turn, so a position shared between them would skip or mix names.
  // Each name is saved before DosFindNext overwrites its record.
  while (e1 == DosOk || e2 == DosOk) {
    if (e1 == DosOk) got_one.push_back(one.name), e1 = DosFindNext(one);
    if (e2 == DosOk) got_two.push_back(two.name), e2 = DosFindNext(two);
  }
  std::sort(got_one.begin(), got_one.end());
  std::sort(got_two.begin(), got_two.end());
  EXPECT_EQ(got_one, (std::vector<std::string>{"A0", "A1", "A2"}));
  EXPECT_EQ(got_two, (std::vector<std::string>{"B0", "B1", "B2"}));
}

TEST_F(DosSearch, OddNamesAreListedOnceAndResolveBack) {
  std::vector<std::string> names = {
      "with space.ans", "semi;colon.ans", "$(touch PWNED).ans", "back`tick`.ans",
      "quote'single.ans", "\xFF\xFE bytes.ans", std::string(250, 'L') + ".ans",
      "caf\xC3\xA9.ans", "UPPER.ANS", "upper.ans", ".dotfile",
  };
  // Each file holds its own host name, so the text read back through an alias tells which file the
  // alias reached.
  for (const std::string& n : names) Write(C(n), n);
  std::vector<std::string> dos = NamesOf(FindAll("*.*", DosAttributeAnyFile));
  ASSERT_EQ(dos.size(), names.size());
  EXPECT_EQ(std::set<std::string>(dos.begin(), dos.end()).size(), names.size());
  std::set<std::string> contents;
  for (const std::string& d : dos) {
    EXPECT_LE(d.size(), 12u) << d;
    uint16_t h = 0, n = 0;
    ASSERT_EQ(DosOpenFile(d, DosAccess::Read, h), DosOk) << d;
    char buffer[512];
    DosReadFile(h, buffer, sizeof buffer, n);
    DosCloseFile(h);
    contents.insert(std::string(buffer, n));
  }
  EXPECT_EQ(contents, std::set<std::string>(names.begin(), names.end()));
  // A shell expanding the name "$(touch PWNED).ans" in this folder would have left this file.
  EXPECT_FALSE(fs::exists(C("PWNED")));
}

TEST_F(DosSearch, TenThousandEntriesAllDistinctAndResolvable) {
  fs::create_directories(C("BIG"));
  for (int i = 0; i < 10000; ++i) {
    Write(C("BIG/long picture name " + std::to_string(i) + ".jpeg"), "");
  }
  std::vector<std::string> dos = NamesOf(FindAll("BIG\\*.*", 0));
  // Attribute 0 leaves out the dot entries, so the count is exact. The names share one long
  // beginning and differ only near the end, so the aliases must be told apart by number.
  ASSERT_EQ(dos.size(), 10000u);
  EXPECT_EQ(std::set<std::string>(dos.begin(), dos.end()).size(), 10000u);
  // Steps of 997 sample 11 names, from index 0 to 9970.
  for (size_t i = 0; i < dos.size(); i += 997) {
    uint8_t attributes = 0;
    EXPECT_EQ(DosGetFileAttributes("BIG\\" + dos[i], attributes), DosOk) << dos[i];
  }
}

TEST_F(DosSearch, UnreadableFolderShowsOnlyItsDotEntries) {
  if (geteuid() == 0) GTEST_SKIP() << "the administrator reads every folder";
  fs::create_directories(C("LOCKED"));
  Write(C("LOCKED/SECRET.TXT"), "x");
  // Execute bits without read bits let the folder be entered but not listed, so the change
  // succeeds while the search finds no file.
  chmod(C("LOCKED").c_str(), 0111);
  ASSERT_EQ(DosChangeDirectory("LOCKED"), DosOk);
  EXPECT_EQ(NamesOf(FindAll("*.*", DosAttributeDirectory)),
            (std::vector<std::string>{".", ".."}));
  EXPECT_EQ(DosChangeDirectory(".."), DosOk);
}

}  // namespace
