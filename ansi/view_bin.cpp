// The BIN viewer: the width, then the picture.
#include "ansi/view_bin.h"

#include "pc/console.h"
#include "textui/message_box.h"

// 80 gives 160, while 79 gives 0, which makes ViewBin ask the user.
uint16_t BinWidthFromRecord(uint16_t file_type) {
  return file_type < 80 ? 0 : static_cast<uint16_t>(file_type * 2);
}

namespace {

uint16_t ask_bin_width() {
  MessageBox(" SAUCE Stamp Invalid ", " Enter BIN Width: ", 0, false);
  pc::SetTextBackground(4);
  pc::SetTextColour(15);
  SetCursorVisible(true);
  // Starts at 0, a width too small to show anything.
  int16_t answer = 0;
  ReadNumber(answer);
  SetCursorVisible(false);
  // Later text would otherwise keep the prompt's background colour.
  pc::SetTextBackground(0);
  return static_cast<uint16_t>(answer);
}

}  // namespace

void ViewBin(const ViewRequest& request) {
  uint16_t width = BinWidthFromRecord(request.Info.FileType);
  // The typed width is tested once below; under 80 the picture is skipped without a second
  // question.
  if (width == 0) width = ask_bin_width();
  if (width >= 80) ViewBin(request.FileName, width, request.Settings.ColourMode, request.Settings);
  ShowReadingDirectory();
}
