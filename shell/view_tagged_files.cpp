// ViewTaggedFiles: every tagged entry, typed and handed to its viewer.
//
// The viewers are called from view_file below, the one place that knows
// them; a viewer not in the program yet simply shows nothing.
#include <string>

#include "ansi/view_ansi_text.h"
#include "ansi/view_bin.h"
#include "ansi/view_idf.h"
#include "pc/console.h"
#include "sauce/sauce.h"
#include "shell/browser.h"
#include "shell/config.h"
#include "shell/filelist.h"
#include "shell/view_dispatch.h"
#include "textui/message_box.h"

namespace {

void view_with_external_viewer(const FileEntry& entry) {
  if (ConfigRecord.ViewerPath.empty()) {
    MessageBox("Use ALT-C to configure your external Viewer", "Hit any key.", 0, true);
    return;
  }
  pc::GotoXY(1, 25);
  pc::SetTextColour(15);
  pc::SetTextBackground(0);
  if (!file_opens(ConfigRecord.ViewerPath.view())) {
    MessageBox("Can't find " + ConfigRecord.ViewerPath.str() + std::string(19, ' '),
               "Use ALT-C to configure. Hit a key..", 0, true);
    return;
  }
  const std::string command =
      ConfigRecord.ViewerPath.str() + " " + ConfigRecord.ViewerParams.str() + " " + entry.Name.str();
  (void)command;  // RunExternalViewer(command) once the external viewer is in
}

// A BIN record's FileType is half the width; a smaller value is taken as
// missing and the user is asked.
void view_bin(const FileEntry& entry) {
  uint16_t width = CurrentFileInfo.FileType;
  if (width < 80) {
    MessageBox(" SAUCE Stamp Invalid ", " Enter BIN Width: ", 0, false);
    pc::SetTextBackground(4);
    pc::SetTextColour(15);
    SetCursorVisible(true);
    int16_t answer = 0;
    ReadNumber(answer);
    width = static_cast<uint16_t>(answer);
    SetCursorVisible(false);
    pc::SetTextBackground(0);
  } else {
    width = static_cast<uint16_t>(width * 2);
  }
  if (width >= 80) {
    ViewBin(entry.Name.view(), width, ConfigRecord.ColourMode);
  }
  show_reading_directory();
}

void view_file(const FileEntry& entry) {
  const ViewerKind kind = ChooseViewer(CurrentFileInfo.DataType, CurrentFileInfo.FileType);
  switch (kind) {
    case ViewerKind::AnsiText:
    case ViewerKind::AnsiAnimation:
      ViewAnsiText(entry.Name.view(), kind == ViewerKind::AnsiAnimation || ConfigRecord.ScrollbackOff != 0,
                   ConfigRecord.DisplayMode, ConfigRecord.ColourMode,
                   static_cast<uint8_t>(CurrentFileInfo.TInfo1 & 0xFF), ConfigRecord.ReadMode != 0);
      break;
    case ViewerKind::Rip:
      // ViewRip(name)
      show_reading_directory();
      break;
    case ViewerKind::Idf:
      MessageBox("Loading .IDF file", "Please Wait..", 0, false);
      ViewIdf(entry.Name.view());
      break;
    case ViewerKind::External:
      view_with_external_viewer(entry);
      break;
    case ViewerKind::Module:
      // ViewModule(name)
      break;
    case ViewerKind::Bin:
      view_bin(entry);
      break;
    case ViewerKind::None:
      break;
  }
}

}  // namespace

void ViewTaggedFiles() {
  for (int i = 1; i <= EntryCount; ++i) {
    const FileEntry& entry = FileList[i];
    if (entry.Tagged != 1) continue;
    pc::SetTextAttr(7);
    if (ConfigRecord.DisplayMode == 0) ConfigRecord.DisplayMode = DisplayText25;
    TypeFile(entry.Name.view());
    view_file(entry);
    SetCursorVisible(false);
  }
}
