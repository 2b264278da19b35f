// The viewer table.
//
// Adding a viewer: write its file with one entry point
// `void ViewX(const ViewRequest&)` (see shell/view_request.h), include its
// header here and add its row below, and its loader's fuzz target to
// shell/viewer_fuzz_targets.cmake under the row's name. A kind of file
// without a row shows nothing. Rows are tried in order; the first that
// takes the DataType and FileType wins.
#include "shell/viewer_table.h"

#include "ansi/view_ansi_text.h"
#include "ansi/view_bin.h"
#include "ansi/view_idf.h"
#include "extview/view_with_external_viewer.h"
#include "music/view_module.h"
#include "rip/view_rip.h"
#include "sauce/sauce.h"

namespace {

const ViewerRow Rows[] = {
    {"text viewer", SauceCharacter,
     FileTypes({CharacterAscii, CharacterAnsi, CharacterAnsimation, CharacterHtml, CharacterSource}),
     ViewAnsiText},
    {"RIPscrip viewer", SauceCharacter, FileTypes({CharacterRip}), ViewRip},
    {"IDF viewer", SauceCharacter, FileTypes({CharacterIdf}), ViewIdf},
    {"external picture viewer", SauceGfx, AnyFileType, ViewWithExternalViewer},
    {"module player", SauceSounds, FileTypes({SoundsMod, SoundsS3m}), ViewModule},
    {"BIN viewer", SauceBinary, AnyFileType, ViewBin},
};

}  // namespace

const std::span<const ViewerRow> ViewerTable(Rows);

const ViewerRow* FindViewer(uint8_t data_type, uint16_t file_type) {
  for (const ViewerRow& row : ViewerTable) {
    if (row.DataType != data_type) continue;
    if (row.Types == AnyFileType || (file_type < 32 && (row.Types >> file_type & 1u))) return &row;
  }
  return nullptr;
}
