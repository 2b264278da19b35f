#include "ansi/picture_loading.h"

#include <cstdint>
#include <string>

#include "pc/console.h"
#include "pc/dos.h"
#include "pc/video_memory.h"
#include "textui/message_box.h"

namespace {

// The spinner of the loading box: the last character of its title.
constexpr int SpinnerColumn = 51;
constexpr int SpinnerRow = 13;
constexpr int SpinnerFirst = 2560;  // j div 20 runs through codes 128..135
constexpr int SpinnerLast = 2700;

// Inside a line longer than this many pieces the loading also looks for a
// waiting key, so a file without line ends can still be stopped.
constexpr int PiecesBetweenKeyChecks = 64;

}  // namespace

bool LoadPictureWithSpinner(TextFileReader& reader, BufferAnsiDevice& device, KeyStopsLoading stop) {
  MessageBox("Loading ANSI Screen..  ", "", 0, false);
  const uint32_t spinner_offset = ((SpinnerRow - 1) * 80 + (SpinnerColumn - 1)) * 2;
  int j = SpinnerFirst;
  uint8_t piece[MaxLinePiece];
  while (!reader.AtEnd()) {
    pc::PokeText(spinner_offset, static_cast<uint8_t>(j / 20));
    if (++j > SpinnerLast) j = SpinnerFirst;
    bool stopped = false;
    for (int pieces = 1;; ++pieces) {
      device.Write(piece, reader.ReadPiece(piece));
      if (reader.AtLineEnd()) break;
      if (stop == KeyStopsLoading::Yes && pieces % PiecesBetweenKeyChecks == 0 && pc::KeyPressed()) {
        stopped = true;
        break;
      }
    }
    if (stopped) break;
    reader.SkipLineEnd();
    device.Write("\r\n");
    if (reader.AtEnd() || (stop == KeyStopsLoading::Yes && pc::KeyPressed())) break;
  }
  return reader.IoError();
}


void ShowScrollbackMemoryMessage() {
  MessageBox("Not enough memory (needed=" + std::to_string(sizeof(ScrollbackBuffer)) +
                 ", now=" + std::to_string(pc::DosGetFreeMemory()) + ")",
             "for scrollback.", 0, true);
}
