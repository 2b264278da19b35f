// The SAUCE form's help panel: what each field means and, for DataType and
// FileType, the codes the standard defines.
#include "sauce/sauce_editor.h"

namespace {

// Rows given from row 1 of the panel; "" rows stay blank.
SauceHelpPanel panel(std::initializer_list<std::string_view> rows) {
  // Value-initialising leaves the rows past the list empty. The index is not checked, so a list
  // must not be longer than SauceHelpPanel; the Sounds list below, with 14 rows, is the longest.
  SauceHelpPanel p{};
  size_t i = 0;
  for (std::string_view row : rows) p[i++] = row;
  return p;
}

// A FileType code has a meaning only together with its DataType, so the record's current DataType
// picks the list. A DataType without a case gives a blank panel.
SauceHelpPanel file_type_help(uint8_t data_type) {
  switch (data_type) {
    case SauceNone:
      return panel({"File Type", "", "", "0 : None"});
    case SauceCharacter:
      return panel({"File Type", "Character File", "", "0 : ASCII", "1 : ANSi", "2 : ANSiMation", "3 : RIP",
                    "4 : PCBoard", "5 : AVATAR", "6 : HTML", "7 : SOURCE", "8 : IceDrawFormat"});
    case SauceGfx:
      return panel({"File Type", "GFX File", "", "0 : GIF", "1 : PCX", "2 : LBM", "3 : TGA", "4 : FLI",
                    "5 : FLC", "6 : BMP", "7 : GL", "8 : DL", "9 : WPG"});
    case SauceVector:
      return panel({"File Type", "Vector File", "", "0 : DXF", "1 : ACAD_DWG", "2 : DrawPerfect"});
    case SauceSounds:
      // Codes 0 to 15 go two to a row and the blank row under the heading is left out, which keeps
      // twenty codes within 14 rows.
      return panel({"File Type", "Sound file", "0 : MOD    1 : 669", "2 : STM    3 : S3M", "4 : MTM    5 : FAR",
                    "6 : ULT    7 : AMF", "8 : DMF    9 : OKT", "10: ROL    11: CMF", "12: MIDI   13: SADT",
                    "14: VOC    15: WAV", "16: Sample8", "17: Sample8Stereo", "18: Sample16",
                    "19: Sample16Stereo"});
    // For binary files FileType is no code but half the column count: 160 columns are entered as
    // 80.
    case SauceBinary:
      return panel({"Columns of BIN file", "Divided in two"});
    default:
      return panel({});
  }
}

// Character FileTypes whose TInfo1/TInfo2 are a width and a line count.
bool is_text_kind(uint8_t file_type) {
  // Codes 0, 1, 2, 4 and 5 pass; 3 (RIP) and everything from 6 up do not. The type is unsigned, so
  // the first test needs no lower bound.
  return file_type <= 2 || file_type == 4 || file_type == 5;
}

// The third row stays empty for a DataType that is neither Character nor GFX, so only the heading
// shows.
SauceHelpPanel tinfo1_help(const SauceRecord& r) {
  std::string_view line3;
  if (r.DataType == SauceCharacter)
    line3 = is_text_kind(r.FileType) ? "File Width" : r.FileType == CharacterRip ? "Width (640)" : "(Unused)";
  else if (r.DataType == SauceGfx)
    line3 = "Image Width";
  return panel({"Tinfo1", "", line3});
}

// Uses the same split as tinfo1_help: text kinds have lines where RIP has a fixed height, and the
// other character types have nothing. Keep the two in step when a FileType is added.
SauceHelpPanel tinfo2_help(const SauceRecord& r) {
  if (r.DataType == SauceCharacter) {
    if (is_text_kind(r.FileType)) return panel({"Tinfo2", "", "Number of Ansi", "Screen lines"});
    return panel({"Tinfo2", "", r.FileType == CharacterRip ? "Height (350)" : "(Unused)"});
  }
  if (r.DataType == SauceGfx) return panel({"Tinfo2", "", "Image Height"});
  return panel({"Tinfo2"});
}

// The viewing mode depends on DataType alone; FileType plays no part here, unlike in the two
// functions above.
SauceHelpPanel tinfo3_help(const SauceRecord& r) {
  if (r.DataType == SauceCharacter || r.DataType == SauceBinary)
    return panel({"Tinfo3", "", "Default viewing Mode", "", "0=80x25", "1=80x25", "2=80x50"});
  if (r.DataType == SauceGfx) return panel({"Tinfo3", "", "Number of bits per", "Pixel"});
  return panel({"Tinfo3", "", "(Unused)"});
}

}  // namespace

// Only FileType and TInfo1 to TInfo3 look at the record, so their help must be fetched again after
// DataType or FileType changes.
SauceHelpPanel SauceHelpFor(SauceField field, const SauceRecord& record) {
  switch (field) {
    case SauceField::Title:
      return panel({"Title"});
    case SauceField::Author:
      return panel({"Author"});
    case SauceField::Group:
      return panel({"Group Name"});
    case SauceField::Date:
      // The order shown must match the one StoreFieldInput takes apart, with the day before the
      // month.
      return panel({"Date", "", "(YY/DD/MM)"});
    case SauceField::DataType:
      return panel({"Data Type", "", "", "0 : None", "1 : Character", "2 : GFX", "3 : Vector", "4 : Sounds",
                    "5 : Binary"});
    case SauceField::FileType:
      return file_type_help(record.DataType);
    case SauceField::TInfo1:
      return tinfo1_help(record);
    case SauceField::TInfo2:
      return tinfo2_help(record);
    case SauceField::TInfo3:
      return tinfo3_help(record);
    case SauceField::TInfo4:
      return panel({"Tinfo4", "", "(Unused)"});
  }
  // Reached only by a field value that has no case above; the panel is then blank.
  return panel({});
}
