// ViewTaggedFiles: every tagged entry, typed and handed to the viewer of
// its row in the viewer table.
#include "pc/console.h"
#include "sauce/sauce.h"
#include "shell/browser.h"
#include "shell/config.h"
#include "shell/filelist.h"
#include "shell/viewer_table.h"
#include "textui/message_box.h"

void ViewTaggedFiles() {
  for (int i = 1; i <= EntryCount; ++i) {
    const FileEntry& entry = FileList[i];
    if (entry.Tagged != 1) continue;
    pc::SetTextAttr(7);
    if (ConfigRecord.DisplayMode == 0) ConfigRecord.DisplayMode = DisplayText25;
    TypeFile(entry.Name.view());
    if (const ViewerRow* viewer = FindViewer(CurrentFileInfo.DataType, CurrentFileInfo.FileType))
      viewer->View(ViewRequest{entry.Name.view(), CurrentFileInfo, ConfigRecord});
    SetCursorVisible(false);
  }
}
