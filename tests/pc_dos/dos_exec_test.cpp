// Program execution: the command interpreter, quoting of names, errors.
#include "pc/dos/dos_exec_words.h"
#include "tests/pc_dos/dos_tree.h"

namespace {

using namespace pc;

class DosExec : public DosTree {
 protected:
  void SetUp() override {
    // The base class goes first, since C() below needs the folder tree it makes.
    DosTree::SetUp();
    // A program that writes its arguments, one a line, into ARGS.TXT of the
    // folder it runs in, and ends with exit code 3.
    Write(C("SHOW.SH"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > ARGS.TXT\nexit 3\n");
    // Without the execute bit the script would be refused with access denied, as PLAIN.TXT is
    // further down.
    chmod(C("SHOW.SH").c_str(), 0755);
    // Kept from the start because one case below changes COMSPEC and later needs the original
    // interpreter again.
    comspec_ = DosGetEnvironment("COMSPEC");
  }
  std::string comspec_;
};

TEST_F(DosExec, FileNamesReachTheShellQuoted) {
  Write(C("x;touch PWNED.ans"), "art");
  Write(C("it's.ans"), "art");
  ASSERT_EQ(DosExecProgram(comspec_, " /C C:\\SHOW.SH X_TOUC~1.ANS IT'S.ANS"), DosOk);
  // Words that name existing files arrive as full host paths, each as one argument despite the
  // semicolon, space or apostrophe. The alias turns back into the long name and IT'S.ANS finds the
  // lower-case file.
  EXPECT_EQ(Read(C("ARGS.TXT")), C("x;touch PWNED.ans") + "\n" + C("it's.ans") + "\n");
  // The script's own exit code passes through the interpreter.
  EXPECT_EQ(DosGetReturnCode(), 3);
  EXPECT_FALSE(fs::exists(C("PWNED.ans")));
  EXPECT_FALSE(fs::exists(C("PWNED")));
}

TEST_F(DosExec, NothingInACommandIsShellSyntax) {
  const std::vector<std::string> hostile = {
      "x;touch",  "PWNED.ans", "$(touch", "PWNED)", "`touch", "PWNED`",
      "a'b",      ">OUT",      "|",       "touch",  "PWNED",  "&&",
      "$HOME",    "*",         "~",       "\\n",
  };
  std::string command = " /C C:\\SHOW.SH";
  for (const std::string& w : hostile) command += " " + w;
  // The tail has to stay within 126 characters, or it would be cut and the comparison below would
  // fail for the wrong reason.
  ASSERT_LE(command.size(), 126u);
  ASSERT_EQ(DosExecProgram(comspec_, command), DosOk);
  std::string expected;
  for (const std::string& w : hostile) expected += w + "\n";
  // Each word must come out unchanged on its own line: no expansion of $HOME or *, no pipe, no
  // redirection.
  EXPECT_EQ(Read(C("ARGS.TXT")), expected);
  // These are the files that would appear if the shell acted on the semicolon, the substitutions
  // or the redirection.
  for (const char* made : {"PWNED", "PWNED.ans", "OUT", "touch"}) {
    EXPECT_FALSE(fs::exists(C(made))) << made;
  }
}

TEST_F(DosExec, ProgramsRunInTheCurrentDirectory) {
  fs::create_directories(C("Sub Dir"));
  Write(C("Sub Dir/picture.gif"), "gif");
  ASSERT_EQ(DosChangeDirectory("SUBDIR~1"), DosOk);
  // The viewer command as the browser builds it: path, parameters, name.
  ASSERT_EQ(DosExecProgram(comspec_, " /C C:\\SHOW.SH -fullscreen PICTURE.GIF"), DosOk);
  // ARGS.TXT turns up in the DOS current directory, showing where the program ran. PICTURE.GIF
  // becomes a host path because the file exists there, while -fullscreen names nothing and passes
  // as typed.
  EXPECT_EQ(Read(C("Sub Dir/ARGS.TXT")), "-fullscreen\n" + C("Sub Dir/picture.gif") + "\n");

  // A program run without the interpreter gets the words as arguments.
  ASSERT_EQ(DosExecProgram("C:\\SHOW.SH", " \"two words\" PICTURE.GIF"), DosOk);
  EXPECT_EQ(Read(C("Sub Dir/ARGS.TXT")), "two words\n" + C("Sub Dir/picture.gif") + "\n");
}

TEST_F(DosExec, ErrorsWhenTheProgramCannotStart) {
  fs::create_directories(C("FOLDER"));
  Write(C("PLAIN.TXT"), "not a program");
  chmod(C("PLAIN.TXT").c_str(), 0644);
  struct Case {
    const char* program;
    uint16_t error;
  } cases[] = {
      {"C:\\NOPE.COM", DosErrorFileNotFound},
      {"C:\\NODIR\\X.COM", DosErrorPathNotFound},
      {"Q:\\X.COM", DosErrorInvalidDrive},
      {"C:\\FOLDER", DosErrorAccessDenied},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosExecProgram(c.program, " /C C:\\SHOW.SH"), c.error) << c.program;
  }
  // Checked for ordinary users, as root is not bound by permission bits in the same way.
  if (geteuid() != 0) {
    EXPECT_EQ(DosExecProgram("C:\\PLAIN.TXT", ""), DosErrorAccessDenied);
  }
  // None of the refused starts may have run the script named in its tail.
  EXPECT_FALSE(fs::exists(C("ARGS.TXT")));
  // A COMSPEC that names no file: DOS's "file not found".
  setenv("COMSPEC", "C:\\NOSHELL.COM", 1);
  EXPECT_EQ(DosExecProgram(DosGetEnvironment("COMSPEC"), " /C C:\\SHOW.SH"), DosErrorFileNotFound);
  // One that names another program still runs commands through /bin/sh.
  setenv("COMSPEC", "C:\\SHOW.SH", 1);
  // The name matches COMSPEC regardless of case, so it is treated as the interpreter. Had SHOW.SH
  // been started as a plain program, ARGS.TXT would also list /C and the script's path.
  EXPECT_EQ(DosExecProgram("c:\\show.sh", " /C C:\\SHOW.SH via-comspec"), DosOk);
  EXPECT_EQ(Read(C("ARGS.TXT")), "via-comspec\n");
  unsetenv("COMSPEC");
  fs::remove(C("ARGS.TXT"));
  // A command that the shell cannot find still ran the interpreter.
  EXPECT_EQ(DosExecProgram(comspec_, " /C no-such-program-anywhere"), DosOk);
  // The start itself succeeded, so the failure appears in the return code: 127 is the shell's
  // "command not found".
  EXPECT_EQ(DosGetReturnCode(), 127);
}

TEST_F(DosExec, LongTailsAreCut) {
  std::string command = " /C C:\\SHOW.SH ";
  command += std::string(200, 'w');
  ASSERT_EQ(DosExecProgram(comspec_, command), DosOk);
  // The tail is cut to 126 characters. The part before the w's, with its leading and trailing
  // spaces, takes 15, so 111 of the 200 remain.
  EXPECT_EQ(Read(C("ARGS.TXT")), std::string(126 - 15, 'w') + "\n");
}

TEST_F(DosExec, TheHostShellIsTheInterpreterWhenADriveHoldsIt) {
  unsetenv("VPC_DRIVES");
  detail::reset_dos_state();
  std::string comspec = DosGetEnvironment("COMSPEC");
  ASSERT_EQ(comspec, "C:\\BIN\\SH");
  // C: is now the host root, so a host path becomes a DOS path by adding the drive and turning the
  // slashes round.
  std::string show = "C:" + C("SHOW.SH");
  for (char& ch : show) {
    if (ch == '/') ch = '\\';
  }
  ASSERT_EQ(DosExecProgram(comspec, " /C " + show + " a;b"), DosOk);
  EXPECT_EQ(Read(C("ARGS.TXT")), "a;b\n");
}

TEST(DosCommandWords, SplitAndQuote) {
  using pc::detail::split_command_words;
  // Runs of blanks separate words, quotes keep blanks and join the text next to them (e"f g"
  // becomes ef g), and an empty pair still makes a word.
  EXPECT_EQ(split_command_words(" /C a  b\t\"c d\" e\"f g\" \"\""),
            (std::vector<std::string>{"/C", "a", "b", "c d", "ef g", ""}));
  // A carriage return ends the command, so "three" is dropped.
  EXPECT_EQ(split_command_words("one two\rthree"), (std::vector<std::string>{"one", "two"}));
  // An apostrophe cannot stand inside single quotes, so the quoting closes, adds an escaped
  // apostrophe and opens again.
  EXPECT_EQ(pc::detail::shell_quote("a'b"), "'a'\\''b'");
  EXPECT_EQ(pc::detail::shell_quote(""), "''");
}

}  // namespace
