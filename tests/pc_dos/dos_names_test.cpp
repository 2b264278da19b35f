// 8.3 names and aliases, CP437 conversion and DOS wildcards (pure).
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pc/dos/dos_names.h"

namespace {

using pc::detail::assign_dos_names;

// Runs tables of names through the pure functions of pc::detail, with no file system involved.
// assign_dos_names takes the names of one directory together, because an alias depends on the
// names beside it, and answers by index: dos_names[i] belongs to host_names[i]. The later tests
// take single names, masks or bytes: validity and cutting to 8.3, matching, CP437 conversion and
// upper-casing. The label or input streamed after a comparison tells which row failed.
struct AliasCase {
  const char* what;
  std::vector<std::string> host_names;
  std::vector<std::string> dos_names;
};

TEST(DosNames, AliasesOfOneDirectory) {
  const std::string long300(300, 'q');
  // Numbers follow the byte order of the host names, not their place in the list. In the last row
  // the blank (0x20) sorts before the dot (0x2E), so " " gets _~1 and "..." gets _~2.
  const AliasCase cases[] = {
      {"valid 8.3 in lower case", {"readme.txt", "a"}, {"README.TXT", "A"}},
      {"upper-case twin keeps the name", {"readme.txt", "README.TXT"}, {"README~1.TXT", "README.TXT"}},
      {"lower-case twins: byte order", {"readMe.txt", "readme.txt"}, {"README.TXT", "README~1.TXT"}},
      {"long name", {"longfilename.ansi"}, {"LONGFI~1.ANS"}},
      {"collisions count up", {"longfilename2.ans", "longfilename1.ans"}, {"LONGFI~2.ANS", "LONGFI~1.ANS"}},
      {"an existing alias-like name is skipped", {"LONGFI~1.ANS", "longfilename.ans"}, {"LONGFI~1.ANS", "LONGFI~2.ANS"}},
      {"dot name", {".bashrc"}, {"BASHRC~1"}},
      {"shell metacharacters", {"x;touch PWNED.ans"}, {"X_TOUC~1.ANS"}},
      {"spaces dropped", {"my file.ans"}, {"MYFILE~1.ANS"}},
      {"several dots", {"a.b.c"}, {"AB~1.C"}},
      {"trailing dot", {"noext."}, {"NOEXT~1"}},
      {"device name", {"con", "nul.txt"}, {"CON~1", "NUL~1.TXT"}},
      {"CP437 letter kept, upper case", {"caf\xC3\xA9.ans"}, {"CAF\x90.ANS"}},
      {"outside CP437", {"\xE6\x97\xA5\xE6\x9C\xAC.txt"}, {"__~1.TXT"}},
      {"not UTF-8", {"\xFF\xFEname.ans"}, {"__NAME~1.ANS"}},
      {"300 characters", {long300}, {"QQQQQQ~1"}},
      {"only dots and blanks", {"...", " "}, {"_~2", "_~1"}},
  };
  for (const AliasCase& c : cases) {
    EXPECT_EQ(assign_dos_names(c.host_names), c.dos_names) << c.what;
  }
}

TEST(DosNames, AliasesDependOnTheSetNotTheOrderAndAreUnique) {
  std::vector<std::string> names;
  // These 120 names share the basis PICTUR and the extension JPE, so their numbers must run past 9
  // and past 99.
  for (int i = 0; i < 120; ++i) names.push_back("picture number " + std::to_string(i) + ".jpeg");
  names.push_back("PICTUR~1.JPE");
  names.push_back("Picture.jpe");
  std::vector<std::string> forward = assign_dos_names(names);
  std::vector<std::string> reversed_names(names.rbegin(), names.rend());
  std::vector<std::string> backward = assign_dos_names(reversed_names);
  // Answers come in the order of the input, so the reversed run is turned round again before index
  // i means the same host name in both.
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(forward, backward);

  std::set<std::string> unique(forward.begin(), forward.end());
  EXPECT_EQ(unique.size(), names.size());
  for (const std::string& n : forward) {
    EXPECT_TRUE(pc::detail::is_valid_8_3(n) || n.find('~') != std::string::npos) << n;
    EXPECT_LE(n.size(), 12u) << n;
  }
  // A name already in 8.3 form keeps it: the long names must step over PICTUR~1.JPE, and
  // Picture.jpe is merely upper-cased.
  EXPECT_EQ(forward[names.size() - 2], "PICTUR~1.JPE");
  EXPECT_EQ(forward[names.size() - 1], "PICTURE.JPE");
  // Aliases past ~9 shorten the basis to stay at 8 characters.
  EXPECT_TRUE(unique.count("PICTU~10.JPE"));
  EXPECT_TRUE(unique.count("PICT~100.JPE"));
}

TEST(DosNames, CutTo83AndValidity) {
  struct Case {
    const char* name;
    bool valid;
    const char* cut;
  } cases[] = {
      {"README.TXT", true, "README.TXT"},   {"LONGFILENAME.TEXT", false, "LONGFILE.TEX"},
      {"A", true, "A"},                     {"A.", false, "A"},
      {".PROFILE", false, ""},              {"A*B", false, ""},
      {"A;B.ANS", false, ""},               {"NUL", false, "NUL"},
      {"$TEMP$QZ!.QZP", false, "$TEMP$QZ.QZP"}, {"ORMUSWAP.$$$", true, "ORMUSWAP.$$$"},
      {"X-KWAZ.APP", true, "X-KWAZ.APP"},  {"MY FILE", false, ""},
  };
  // The two answers are independent: NUL is not valid yet cuts to itself. Cutting keeps eight and
  // three characters, so $TEMP$QZ!.QZP loses its ninth, the "!". An empty result marks names that
  // cutting does not mend, such as A*B or .PROFILE.
  for (const Case& c : cases) {
    EXPECT_EQ(pc::detail::is_valid_8_3(c.name), c.valid) << c.name;
    EXPECT_EQ(pc::detail::cut_to_8_3(c.name), c.cut) << c.name;
  }
}

TEST(DosNames, WildcardsMatchInFcbForm) {
  struct Case {
    const char* mask;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "README.TXT", true}, {"*.*", "README", true},    {"*.*", ".", true},
      {"*.*", "..", true},         {"*", "README", true},      {"*", "README.TXT", false},
      {"*.ANS", "X.ANS", true},    {"*.ans", "X.ANS", true},   {"*.ANS", "X.ASC", false},
      {"?.ANS", "AB.ANS", false},  {"A?.ANS", "A.ANS", true},  {"*.AN?", "X.AN", true},
      {"R*.TXT", "README.TXT", true}, {"R*ME.TXT", "RX.TXT", true},  // "*" fills the part
      {"README.TXT", "readme.txt", true}, {"README.TXT", "README.TX", false},
      {"*.ANS", ".", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc::detail::match_dos_mask(pc::detail::make_dos_mask(c.mask), c.name), c.match)
        << c.mask << " vs " << c.name;
  }
}

TEST(DosNames, Cp437RoundTrip) {
  std::string all;
  for (int c = 0x20; c < 0x100; ++c) {
    if (c != 0x7F) all += static_cast<char>(c);
  }
  EXPECT_EQ(pc::detail::host_name_to_cp437(pc::detail::cp437_to_utf8(all)), all);
  // A two-byte and a three-byte UTF-8 sequence become one CP437 byte each, whereas the malformed
  // pair below gives one underscore per byte.
  EXPECT_EQ(pc::detail::host_name_to_cp437("\xC3\xA9\xE2\x96\x91"), "\x82\xB0");
  EXPECT_EQ(pc::detail::host_name_to_cp437("\xC0\xAF"), "__");  // overlong: not UTF-8
}


TEST(DosNames, UpperCaseTableOfCp437) {
  struct Case {
    uint8_t lower, upper;
  } cases[] = {
      {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'1', '1'},
      {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},  // letters with a capital form
      {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5},
      {0x83, 'A'},  {0x85, 'A'},  {0xA0, 'A'},  {0x88, 'E'},   // and those without: plain capital
      {0x89, 'E'},  {0x8A, 'E'},  {0x8B, 'I'},  {0x8C, 'I'},
      {0x8D, 'I'},  {0xA1, 'I'},  {0x93, 'O'},  {0x95, 'O'},
      {0xA2, 'O'},  {0x96, 'U'},  {0x97, 'U'},  {0xA3, 'U'},
      {0x98, 'Y'},  {0xE1, 0xE1}, {0xB0, 0xB0}, {0x9A, 0x9A},  // not letters, or capitals
  };
  for (const Case& c : cases) {
    // int() makes the message show a hex number; a uint8_t would be streamed as a character.
    EXPECT_EQ(pc::detail::dos_upper(c.lower), c.upper) << std::hex << int(c.lower);
  }
}

}  // namespace
