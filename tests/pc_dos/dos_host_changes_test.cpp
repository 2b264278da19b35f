// Changes made on the host between two DOS calls show in the second call,
// however the DOS unit keeps its folders; and names looked up without
// listing their folder agree with the listing.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "tests/pc_dos/dos_tree.h"

namespace {

using namespace pc;

struct Seen {
  uint32_t size = 0;
  uint8_t attribute = 0;
  uint16_t date = 0;
  bool operator==(const Seen&) const = default;
};
using Listing = std::map<std::string, Seen>;

Listing Scan() {
  Listing seen;
  DosSearchRecord record;
  for (uint16_t e = DosFindFirst("*.*", DosAttributeArchive | DosAttributeReadOnly, record);
       e == DosOk; e = DosFindNext(record)) {
    seen[record.name] = {record.size, record.attribute, record.date};
  }
  return seen;
}

std::string ReadDos(const std::string& name) {
  uint16_t handle = 0, got = 0;
  if (DosOpenFile(name, DosAccess::Read, handle) != DosOk) return "(cannot open)";
  char buffer[256];
  DosReadFile(handle, buffer, sizeof buffer, got);
  DosCloseFile(handle);
  return std::string(buffer, got);
}

void Append(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

class DosHostChanges : public DosTree {
 protected:
  // C:\PACK as a pack is: two plain files, a long name, a file with a
  // second name in C:\OTHER and a link to a file there.
  void MakePack() {
    fs::remove_all(C("PACK"));
    fs::remove_all(C("OTHER"));
    fs::create_directories(C("PACK"));
    fs::create_directories(C("OTHER"));
    Write(C("PACK/A.ANS"), "0123456789");
    Write(C("PACK/B.ANS"), std::string(20, 'b'));
    Write(C("PACK/long name one.ans"), "one");
    Write(C("OTHER/SAME.ANS"), "same");
    ASSERT_EQ(link(C("OTHER/SAME.ANS").c_str(), C("PACK/LINKED.ANS").c_str()), 0);
    Write(C("OTHER/TARGET.ANS"), "target");
    fs::create_symlink(C("OTHER/TARGET.ANS"), C("PACK/LINK.ANS"));
  }
};

TEST_F(DosHostChanges, EveryKindOfChangeShowsInTheNextCall) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<void(const Listing& before, const Listing& after)> check;
  };
  const std::vector<Case> cases = {
      {"a file written to",
       [this] { Append(C("PACK/A.ANS"), "abcde"); },
       [](const Listing&, const Listing& after) { EXPECT_EQ(after.at("A.ANS").size, 15u); }},
      {"a file cut short",
       [this] { ASSERT_EQ(truncate(C("PACK/B.ANS").c_str(), 3), 0); },
       [](const Listing&, const Listing& after) { EXPECT_EQ(after.at("B.ANS").size, 3u); }},
      {"a file made read-only",
       [this] { chmod(C("PACK/B.ANS").c_str(), 0444); },
       [](const Listing&, const Listing& after) {
         EXPECT_EQ(after.at("B.ANS").attribute, DosAttributeReadOnly);
       }},
      {"a file's time set back",
       [this] {
         struct timespec times[2] = {{315532800 + 86400 * 400, 0}, {315532800 + 86400 * 400, 0}};
         utimensat(AT_FDCWD, C("PACK/A.ANS").c_str(), times, 0);
       },
       [](const Listing& before, const Listing& after) {
         EXPECT_NE(after.at("A.ANS").date, before.at("A.ANS").date);
         EXPECT_EQ(after.at("A.ANS").date >> 9, 1);  // 1981
       }},
      {"a file added",
       [this] { Write(C("PACK/C.ANS"), "new"); },
       [](const Listing&, const Listing& after) {
         EXPECT_EQ(after.count("C.ANS"), 1u);
         EXPECT_EQ(ReadDos("C.ANS"), "new");
       }},
      {"a file removed",
       [this] { fs::remove(C("PACK/A.ANS")); },
       [](const Listing&, const Listing& after) {
         EXPECT_EQ(after.count("A.ANS"), 0u);
         EXPECT_EQ(ReadDos("A.ANS"), "(cannot open)");
       }},
      {"a file replaced by another under its name",
       [this] {
         Write(C("PACK/new.tmp"), "replaced");
         fs::rename(C("PACK/new.tmp"), C("PACK/A.ANS"));
       },
       [](const Listing&, const Listing& after) {
         EXPECT_EQ(after.at("A.ANS").size, 8u);
         EXPECT_EQ(ReadDos("A.ANS"), "replaced");
       }},
      {"a long name added that takes the first alias",
       [this] { Write(C("PACK/long name a.ans"), "a"); },
       [](const Listing&, const Listing& after) {
         EXPECT_EQ(after.count("LONGNA~2.ANS"), 1u);
         EXPECT_EQ(ReadDos("LONGNA~1.ANS"), "a");
         EXPECT_EQ(ReadDos("LONGNA~2.ANS"), "one");
       }},
      {"a file written through its other name",
       [this] { Append(C("OTHER/SAME.ANS"), "!"); },
       [](const Listing&, const Listing& after) { EXPECT_EQ(after.at("LINKED.ANS").size, 5u); }},
      {"a link's target written to",
       [this] { Append(C("OTHER/TARGET.ANS"), "!!"); },
       [](const Listing&, const Listing& after) { EXPECT_EQ(after.at("LINK.ANS").size, 8u); }},
      {"the folder made unreadable",
       [this] { chmod(C("PACK").c_str(), 0111); },
       [](const Listing&, const Listing& after) {
         if (geteuid() != 0) {
           EXPECT_TRUE(after.empty());
         }
       }},
  };
  // Folders the host reports changes of, and folders it cannot watch.
  for (const bool watched : {true, false}) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (watched ? ", watched" : ", not watched"));
    MakePack();
    detail::reset_dos_state();
    detail::dos_state().cache.watch_folders = watched;
    ASSERT_EQ(DosChangeDirectory("C:\\PACK"), DosOk);
    Scan();
    const Listing before = Scan();  // from what the unit keeps
    ASSERT_EQ(before.at("A.ANS").size, 10u);
    ASSERT_EQ(ReadDos("LONGNA~1.ANS"), "one");
    c.change();
    c.check(before, Scan());
    ASSERT_EQ(DosChangeDirectory("C:\\"), DosOk);
    chmod(C("PACK").c_str(), 0755);
  }
  }
}

// Folders whose names differ only in case, or need aliases: going into each
// by its DOS name, in any case, without the folder above having been listed,
// reaches the folder the listing gives that name, and the current directory
// reads back as the listing's names.
TEST_F(DosHostChanges, NamesFoundWithoutAListingAgreeWithTheListing) {
  const std::vector<std::string> host = {"DATA", "Data", "Abc", "aBC", "tmp", "work",
                                         "Mixed.Txt", "long folder name", "X~1", "caf\xC3\xA9"};
  for (const std::string& h : host) {
    fs::create_directories(C("BOX/" + h + "/IN"));
    Write(C("BOX/" + h + "/ID"), h);
  }
  DosSearchRecord record;
  std::map<std::string, std::string> host_of;  // DOS name -> host name, from the listing
  for (uint16_t e = DosFindFirst("C:\\BOX\\*.*", DosAttributeDirectory, record); e == DosOk;
       e = DosFindNext(record)) {
    if (record.name == "." || record.name == "..") continue;
    ASSERT_EQ(DosChangeDirectory("C:\\BOX\\" + record.name), DosOk) << record.name;
    host_of[record.name] = ReadDos("ID");
  }
  ASSERT_EQ(host_of.size(), host.size());
  EXPECT_EQ(host_of.at("DATA"), "DATA");
  EXPECT_EQ(host_of.at("ABC"), "Abc");  // first in byte order
  EXPECT_EQ(host_of.at("TMP"), "tmp");

  for (const auto& [dos, h] : host_of) {
    for (const std::string& spelled : {dos, std::string(dos).replace(0, 1, 1, static_cast<char>(std::tolower(dos[0])))}) {
      SCOPED_TRACE(spelled);
      detail::reset_dos_state();
      ASSERT_EQ(DosChangeDirectory("C:\\BOX\\" + spelled + "\\IN"), DosOk);
      std::string current;
      ASSERT_EQ(DosGetCurrentDirectory('C', current), DosOk);
      EXPECT_EQ(current, "BOX\\" + dos + "\\IN");
      EXPECT_EQ(ReadDos("..\\ID"), h);
    }
  }

  // A plain name is found by looking at its spellings only: the folder that
  // holds it is not listed on the way.
  detail::reset_dos_state();
  ASSERT_EQ(DosChangeDirectory("C:\\BOX\\tmp\\IN"), DosOk);
  std::string current;
  ASSERT_EQ(DosGetCurrentDirectory('C', current), DosOk);
  EXPECT_EQ(current, "BOX\\TMP\\IN");
  EXPECT_EQ(detail::dos_state().cache.kept(C("BOX")), nullptr);
  EXPECT_EQ(DosChangeDirectory("C:\\BOX\\NONE"), DosErrorPathNotFound);
  EXPECT_EQ(DosChangeDirectory("C:\\NOBOX\\TMP"), DosErrorPathNotFound);
}

}  // namespace
