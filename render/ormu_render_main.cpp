// ormu-render: art files to PNG pictures from the command line.
#include <cstdio>
#include <filesystem>
#include <string>

#include "pc/host_files.h"
#include "render/render_art_file.h"
#include "render/render_options.h"

namespace {

// Drops the folder but keeps the old extension, so "art/logo.ans" gives "logo.ans.png" and a
// "logo.xb" beside it gets a picture of its own.
std::string picture_name(const std::string& input) {
  return std::filesystem::path(input).filename().string() + ".png";
}

}  // namespace

int main(int argc, char** argv) {
  // The memory one picture gives back is kept for the next.
  pc::KeepFreedMemory();
  RenderOptions options;
  std::string error;
  if (!ParseRenderOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "ormu-render: %s\nTry 'ormu-render --help' for more information.\n", error.c_str());
    return RenderBadUsage;
  }
  if (options.Help) {
    std::fputs(RenderUsageText, stdout);
    return RenderOk;
  }
  namespace fs = std::filesystem;
  // With an error code passed in, is_directory answers false for a path it cannot examine instead
  // of throwing.
  std::error_code ec;
  // Several inputs need a folder, as one file name cannot hold them all. A trailing slash asks for
  // one even where none exists, so the check below stops the run before anything is rendered.
  const bool output_is_folder =
      !options.Output.empty() && (options.Inputs.size() > 1 || fs::is_directory(options.Output, ec) ||
                                  options.Output.back() == '/');
  if (output_is_folder && !fs::is_directory(options.Output, ec)) {
    std::fprintf(stderr, "ormu-render: %s: no such folder for the pictures\n", options.Output.c_str());
    return RenderUnwritableOutput;
  }
  int exit_code = RenderOk;
  for (const std::string& input : options.Inputs) {
    std::string output;
    if (options.Output.empty()) {
      output = input + ".png";
    } else if (output_is_folder) {
      output = (fs::path(options.Output) / picture_name(input)).string();
    } else {
      output = options.Output;
    }
    error.clear();
    const RenderExitCode code = RenderArtFile(input, output, options, error);
    if (code != RenderOk) {
      const bool about_output = code == RenderUnwritableOutput;
      std::fprintf(stderr, "ormu-render: %s: %s\n", (about_output ? output : input).c_str(), error.c_str());
      // The first failure sets the exit code and later ones are only printed; the remaining inputs
      // are still rendered.
      if (exit_code == RenderOk) exit_code = code;
    }
  }
  return exit_code;
}
