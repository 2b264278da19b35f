// The real ormu-render: a picture equal to the viewer's own screenshot,
// a golden picture per format from fixtures of ours, the exit codes and
// messages of its command line, and no partial file on a failure.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/ansi_e2e/png_pixels.h"
#include "tests/render/render_fixtures.h"
#include "tests/shell_e2e/shell_fixture.h"
#include "tests/support/e2e_support.h"

namespace {

namespace fs = std::filesystem;

// The folder is left in place so a test can read the output picture from it; the test that called
// render() removes it afterwards.
struct Rendered {
  e2e::RunResult run;
  std::string folder;
};

// ormu-render with `args` in a fresh folder that holds `files`.
Rendered render(const std::vector<std::pair<std::string, std::string>>& files, std::vector<std::string> args) {
  Rendered r;
  r.folder = e2e::MakeTempDir("render");
  for (const auto& [name, content] : files) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program starts. Binary mode keeps bytes such as CR LF as given.
    std::ofstream(r.folder + "/" + name, std::ios::binary) << content;
  }
  e2e::HeadlessRun run;
  run.program = e2e::BinaryPath("render/ormu-render");
  run.args = std::move(args);
  // Running inside the folder lets the arguments use bare file names, and a relative output such
  // as out.png lands beside the inputs.
  run.working_dir = r.folder;
  r.run = e2e::RunHeadless(run);
  return r;
}

PngPixels read_png(const std::string& path) { return DecodePng(e2e::ReadFile(path)); }

// Leftover temporary files of the PNG writer in `folder`.
int temporary_files(const std::string& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // A leading dot is what marks a leftover. The iterator never returns "." and "..", and no
    // input file of these tests starts with a dot, so a folder without leftovers gives 0.
    if (entry.path().filename().string()[0] == '.') ++count;
  }
  return count;
}

// The viewer's screenshot of `name` (Delay 0), `wait_ms` after Enter, and
// ormu-render's picture of the same file.
struct BothPictures {
  PngPixels shot;
  PngPixels rendered;
};

// Shows the same bytes in both programs, one after the other, and decodes both pictures into
// memory, so the folders can go before the caller compares anything.
BothPictures viewer_and_renderer(const std::string& name, const std::string& content, int wait_ms) {
  BothPictures both;
  shell_e2e::OrmuFixture ormu;
  ormu.AddFile(name, content);
  ConfigData config = DefaultConfig();
  config.Delay = 0;
  uint8_t bytes[ConfigRecordSize];
  EncodeConfig(config, bytes);
  // The encoded record may hold zero bytes, so the string is built with an explicit length instead
  // of ending at the first zero.
  ormu.WriteConfigBytes(std::string(reinterpret_cast<const char*>(bytes), ConfigRecordSize));
  const e2e::RunResult viewer =
      ormu.Run("until Scrollback\nkey End\nkey Enter\nwait " + std::to_string(wait_ms) + "\nshot shown\n");
  both.shot = DecodePng(viewer.ReadCapture("shown.png"));
  fs::remove_all(ormu.drive_c);
  const Rendered r = render({{name, content}}, {name, "-o", "out.png"});
  // A function that returns a value can't use gtest's ASSERT macros, so a failed run is only
  // recorded here and the callers' ASSERTs on the picture size stop the test.
  EXPECT_EQ(r.run.exit_code, 0) << r.run.stderr_text;
  both.rendered = read_png(r.folder + "/out.png");
  fs::remove_all(r.folder);
  return both;
}

TEST(RenderE2e, OneScreenEqualsTheViewersScreenshotPixelForPixel) {
  // 24 rows, each ending in CR LF: the viewer's 25th line is the empty one
  // after the last line end.
  const BothPictures both = viewer_and_renderer("COLOURS.ANS", render_fixtures::ScreenOfColours(), 1000);
  // The sizes are fatal checks because the loops below index both pictures. 80 columns of 9 dots
  // are 720 wide; the viewer's 25 rows of 16 are 400 high, the renderer's 24 rows 384.
  ASSERT_EQ(both.shot.width, 720);
  ASSERT_EQ(both.shot.height, 400);
  ASSERT_EQ(both.rendered.width, 720);
  ASSERT_EQ(both.rendered.height, 24 * 16);
  int differences = 0;
  for (int y = 0; y < both.rendered.height; ++y)
    for (int x = 0; x < both.rendered.width; ++x) differences += both.rendered.At(x, y) != both.shot.At(x, y);
  EXPECT_EQ(differences, 0);
  for (int x = 0; x < 720; x += 7) EXPECT_EQ(both.shot.At(x, 24 * 16 + 5), 0u);
}

// A RIPscrip scene: the graphics screen the viewer leaves on show.
TEST(RenderE2e, RipSceneEqualsTheViewersScreenshot) {
  const std::string scene = e2e::ReadFile(e2e::SourcePath("data/demo/rip/HARBOUR.RIP"));
  ASSERT_FALSE(scene.empty());
  const BothPictures both = viewer_and_renderer("HARBOUR.RIP", scene, 3000);
  ASSERT_EQ(both.shot.width, 640);
  ASSERT_EQ(both.shot.height, 350);
  ASSERT_EQ(both.rendered.width, 640);
  ASSERT_EQ(both.rendered.height, 350);
  // Compared with == inside EXPECT_TRUE, since EXPECT_EQ would try to print both pixel arrays on a
  // mismatch.
  EXPECT_TRUE(both.rendered.rgb == both.shot.rgb);
}

// Every format against its golden picture. ORMU_UPDATE_GOLDEN=1 writes
// the goldens instead (look at them before committing).
TEST(RenderE2e, EachFormatMatchesItsGoldenPicture) {
  // Only the presence of the variable counts: setting it to 0 or to nothing also rewrites the
  // goldens.
  const bool update = std::getenv("ORMU_UPDATE_GOLDEN") != nullptr;
  for (const render_fixtures::Fixture& fixture : render_fixtures::AllFormats()) {
    std::vector<std::string> args = fixture.args;
    // The file and output names go in front of the fixture's own options, so this also runs the
    // command line with options after FILE.
    args.insert(args.begin(), {fixture.name, "-o", "out.png"});
    const Rendered r = render({{fixture.name, fixture.content}}, args);
    ASSERT_EQ(r.run.exit_code, 0) << fixture.name << ": " << r.run.stderr_text;
    const std::string golden = e2e::SourcePath("tests/render/golden/" + fixture.golden + ".png");
    if (update) {
      // Nothing is compared in this mode; the test then fails only when a render or a copy does.
      // Without overwrite_existing, copy_file would report an error for a golden that already
      // exists.
      fs::copy_file(r.folder + "/out.png", golden, fs::copy_options::overwrite_existing);
    } else {
      const PngPixels expected = read_png(golden);
      const PngPixels got = read_png(r.folder + "/out.png");
      // Stops the whole test at a golden that gives no picture, so the fixtures after it are not
      // tried in that run.
      ASSERT_GT(expected.width, 0) << "no golden picture " << golden;
      EXPECT_EQ(got.width, expected.width) << fixture.golden;
      EXPECT_EQ(got.height, expected.height) << fixture.golden;
      EXPECT_TRUE(got.rgb == expected.rgb) << fixture.golden << " differs from its golden picture";
    }
    fs::remove_all(r.folder);
  }
}

TEST(RenderE2e, SauceFlagsAndOptionsChangeTheLook) {
  // The line opens with two spaces, so the first cell shows nothing but its background and the dot
  // at (1, 1) gives that colour. The 5 is either blink or a bright background, depending on the
  // options.
  const std::string art = "\x1b[5;44m  BRIGHT\x1b[0m\r\n";
  struct Case {
    std::vector<std::string> args;
    // One row of text is 80 * 9 = 720 by 16. Eight dots make it 640 wide, the 8x8 font makes it 8
    // high, and a 180 wide thumbnail is a quarter of 720, so 16 / 4 = 4 high.
    int width, height;
    uint32_t background;  // at the first cell
  } cases[] = {
      {{}, 720, 16, 0x0055FF},                      // bright backgrounds unless told
      {{"--blink"}, 720, 16, 0x0000AA},
      {{"--dots", "8"}, 640, 16, 0x0055FF},
      {{"--font", "8x8"}, 720, 8, 0x0055FF},
      {{"--columns", "40"}, 720, 16, 0x0055FF},     // narrower lines, the screen stays 80 wide
      {{"--thumbnail", "180"}, 180, 4, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), {"A.ANS", "-o", "a.png"});
    const Rendered r = render({{"A.ANS", art}}, args);
    ASSERT_EQ(r.run.exit_code, 0) << r.run.stderr_text;
    const PngPixels png = read_png(r.folder + "/a.png");
    EXPECT_EQ(png.width, c.width) << c.args.size();
    EXPECT_EQ(png.height, c.height);
    // A background of 0 means "not checked", used for the thumbnail, whose dots are scaled.
    if (c.background != 0) {
      EXPECT_EQ(png.At(1, 1), c.background) << std::hex << png.At(1, 1);
    }
    fs::remove_all(r.folder);
  }
  // SAUCE: non-blink off, 8-pixel letter spacing, legacy aspect (16 -> 22 rows).
  const std::string with_record = art + render_fixtures::SauceRecord(1, 1, 80, /*flags=*/0x02 | 0x08);
  const Rendered r = render({{"A.ANS", with_record}}, {"A.ANS", "-o", "a.png"});
  ASSERT_EQ(r.run.exit_code, 0) << r.run.stderr_text;
  const PngPixels png = read_png(r.folder + "/a.png");
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 22);
  EXPECT_EQ(png.At(1, 1), 0x0000AAu) << std::hex << png.At(1, 1);
  fs::remove_all(r.folder);
}

TEST(RenderE2e, ExitCodesMessagesAndNoPartialFiles) {
  const Rendered help = render({}, {"--help"});
  EXPECT_EQ(help.run.exit_code, 0);
  EXPECT_NE(help.run.stdout_text.find("Usage: ormu-render [OPTION]... FILE..."), std::string::npos);
  fs::remove_all(help.folder);

  struct Case {
    const char* what;
    std::vector<std::string> args;
    // 2 stands for a bad command line, 1 for an input that can't be read, 3 for a file of unknown
    // type, 4 for an output that can't be written.
    int exit_code;
    const char* message;
  } cases[] = {
      {"no file", {}, 2, "no FILE given"},
      {"bad option", {"--frobnicate", "A.ANS"}, 2, "unknown option --frobnicate"},
      {"bad columns", {"--columns", "0", "A.ANS"}, 2, "--columns takes a number from 1 to 320"},
      {"missing file", {"NOPE.ANS"}, 1, "NOPE.ANS: No such file or directory"},
      {"a folder", {"DIR.ANS"}, 1, "DIR.ANS: is a folder"},
      {"a FIFO", {"PIPE.ANS"}, 1, "PIPE.ANS: is not a regular file"},
      {"a picture", {"PIC.GIF"}, 3, "PIC.GIF: is a unknown file"},
      {"no output folder", {"A.ANS", "-o", "nowhere/"}, 4, "nowhere/: no such folder"},
      {"unwritable output", {"A.ANS", "-o", "/proc/a.png"}, 4, "/proc/a.png:"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh folder with the same contents, so a leftover file can only come from
    // that case. render() is not used because it makes neither folders nor FIFOs and sets no time
    // limit.
    std::string folder = e2e::MakeTempDir("render");
    std::ofstream(folder + "/A.ANS") << "hello\r\n";
    std::ofstream(folder + "/PIC.GIF") << "GIF89a";
    fs::create_directory(folder + "/DIR.ANS");
    // Nothing ever writes to this FIFO, so an ordinary blocking open for reading would wait for
    // ever.
    mkfifo((folder + "/PIPE.ANS").c_str(), 0644);
    e2e::HeadlessRun run;
    run.program = e2e::BinaryPath("render/ormu-render");
    run.args = c.args;
    run.working_dir = folder;
    run.time_limit_s = 20;  // a FIFO must not block
    const e2e::RunResult result = e2e::RunHeadless(run);
    EXPECT_EQ(result.exit_code, c.exit_code) << c.what << ": " << result.stderr_text;
    // The message only has to occur somewhere in the text. The /proc case relies on this: it names
    // the path and leaves the reason after the colon open.
    EXPECT_NE(result.stderr_text.find(c.message), std::string::npos) << c.what << ": " << result.stderr_text;
    EXPECT_EQ(temporary_files(folder), 0) << c.what;
    fs::remove_all(folder);
  }
}

TEST(RenderE2e, SeveralFilesIntoAFolderTheGoodOnesStillRendered) {
  const Rendered r = render({{"ONE.ANS", "one\r\n"}, {"BAD.GIF", "GIF89a"}, {"TWO WITH 'QUOTES' $(x).ANS", "two\r\n"}},
                            {"ONE.ANS", "BAD.GIF", "MISSING.ANS", "TWO WITH 'QUOTES' $(x).ANS", "-o", "."});
  // BAD.GIF fails with 3 and MISSING.ANS after it with 1, so 3 shows that a later failure doesn't
  // replace an earlier one.
  EXPECT_EQ(r.run.exit_code, 3);  // the first failure's code
  EXPECT_TRUE(fs::exists(r.folder + "/ONE.ANS.png"));
  // A shell anywhere on the way would expand $(x) or strip the quotes, so this output name proves
  // that the file name passes through unchanged.
  EXPECT_TRUE(fs::exists(r.folder + "/TWO WITH 'QUOTES' $(x).ANS.png"));
  EXPECT_FALSE(fs::exists(r.folder + "/BAD.GIF.png"));
  int lines = 0;
  for (char c : r.run.stderr_text) lines += c == '\n';
  // One line for each of the two failures, and none for the files that were rendered.
  EXPECT_EQ(lines, 2) << r.run.stderr_text;
  fs::remove_all(r.folder);
}

TEST(RenderE2e, AWholePictureTallerThanTheScrollbackUpToTheLimit) {
  std::string tall;
  // 5000 rows are 905 more than the 4095 the picture may have; the run still succeeds, with a
  // picture 65520 dots high.
  for (int i = 0; i < 5000; ++i) tall += "row " + std::to_string(i) + "\r\n";
  const Rendered r = render({{"TALL.ANS", tall}}, {"TALL.ANS", "-o", "t.png"});
  ASSERT_EQ(r.run.exit_code, 0) << r.run.stderr_text;
  const PngPixels png = read_png(r.folder + "/t.png");
  EXPECT_EQ(png.height, 4095 * 16);
  fs::remove_all(r.folder);
}

// A picture wider and taller than a screen is drawn screen by screen and
// 80 columns at a time: each of those pieces, cut out of the file as a
// picture of its own, is the same as its place in the whole. 161 columns
// of 9 dots end in half a byte; 30 rows leave a short last screen.
TEST(RenderE2e, APictureWiderAndTallerThanAScreenIsItsScreensSideBySide) {
  // 161 = 80 + 80 + 1 leaves a last piece one column wide, and 30 = 25 + 5 a last screen of five
  // rows.
  constexpr int Columns = 161, Rows = 30;
  std::string cells;
  uint32_t seed = 7;
  const uint8_t characters[] = {0xDB, 0xDF, 0xDC, 0xB1, 0xC4, 0xC5, 'A', ' '};
  for (int i = 0; i < Columns * Rows; ++i) {
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same cells on
    // every run, so a failure can be repeated.
    seed = seed * 1103515245u + 12345u;
    // Bits 16 to 18 pick one of the eight characters and bits 20 to 27 the attribute; the two
    // don't overlap, and the attribute can take any value.
    cells += static_cast<char>(characters[seed >> 16 & 7]);
    cells += static_cast<char>(seed >> 20 & 0xFF);
  }
  // Cuts a rectangle out of the cells, two bytes to a cell. For top 25 and left 80 the first row
  // starts at byte (25 * 161 + 80) * 2 = 8210, and each row gives 160 bytes.
  auto piece = [&](int top, int rows, int left, int columns) {
    std::string bytes;
    for (int r = top; r < top + rows; ++r) bytes += cells.substr(static_cast<size_t>((r * Columns + left) * 2), static_cast<size_t>(columns * 2));
    return bytes;
  };
  // A BIN file without a SAUCE record doesn't state its width, so --columns has to.
  const Rendered whole = render({{"WHOLE.BIN", cells}}, {"--columns", std::to_string(Columns), "WHOLE.BIN", "-o", "w.png"});
  ASSERT_EQ(whole.run.exit_code, 0) << whole.run.stderr_text;
  const PngPixels picture = read_png(whole.folder + "/w.png");
  ASSERT_EQ(picture.width, Columns * 9);
  ASSERT_EQ(picture.height, Rows * 16);
  fs::remove_all(whole.folder);
  for (int top : {0, 25}) {
    for (int left : {0, 80, 160}) {
      // At top 25 only 5 rows are left, and at left 160 only 1 column.
      const int rows = std::min(25, Rows - top), columns = std::min(80, Columns - left);
      const Rendered part =
          render({{"PART.BIN", piece(top, rows, left, columns)}}, {"--columns", std::to_string(columns), "PART.BIN", "-o", "p.png"});
      ASSERT_EQ(part.run.exit_code, 0) << part.run.stderr_text;
      const PngPixels expected = read_png(part.folder + "/p.png");
      fs::remove_all(part.folder);
      ASSERT_EQ(expected.width, columns * 9);
      ASSERT_EQ(expected.height, rows * 16);
      int differences = 0;
      // The piece's dot (0, 0) lies at (left * 9, top * 16) in the whole picture: for row 25,
      // column 160 that is (1440, 400).
      for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
          differences += expected.At(x, y) != picture.At(left * 9 + x, top * 16 + y);
      EXPECT_EQ(differences, 0) << "the piece at row " << top << ", column " << left;
    }
  }
}

}  // namespace
