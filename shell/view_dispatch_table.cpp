// The browser's dispatch table (see view_dispatch.h).
#include "sauce/sauce.h"
#include "shell/view_dispatch.h"

// Maps a file's SAUCE typing to a viewer kind by DataType first; only characters and sounds then
// depend on FileType. Unlisted combinations give None.
ViewerKind ChooseViewer(uint8_t data_type, uint16_t file_type) {
  switch (data_type) {
    case SauceCharacter:
      switch (file_type) {
        case CharacterAscii:
        case CharacterAnsi:
        case CharacterHtml:
        case CharacterSource:
          return ViewerKind::AnsiText;
        case CharacterAnsimation:
          return ViewerKind::AnsiAnimation;
        case CharacterRip:
          return ViewerKind::Rip;
        case CharacterIdf:
          return ViewerKind::Idf;
        default:
          return ViewerKind::None;
      }
    case SauceGfx:
      return ViewerKind::External;
    case SauceSounds:
      return file_type == SoundsMod || file_type == SoundsS3m ? ViewerKind::Module : ViewerKind::None;
    // Every file_type is accepted, since BIN files carry a width there and not a format.
    case SauceBinary:
      return ViewerKind::Bin;
    default:
      return ViewerKind::None;
  }
}
