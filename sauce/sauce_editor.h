// The SAUCE editor (F10 in the browser): a full-screen form over the shared
// record with a help panel for the field under the cursor; F10 saves the
// record into the file, Del removes it, Esc leaves the file alone.
//
// The file operations never leave an art file half-written: a save that
// cannot complete puts the file back byte for byte, and a removal writes
// the shortened copy to a temporary file in the file's own folder and puts
// it in the art file's place in one step (or, where the folder takes no new
// files, cuts the art file in place), so the art is never without a copy.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "pc/dos.h"
#include "sauce/sauce.h"

// Result codes of EditSauce, SaveSauce and RemoveSauce.
constexpr uint8_t SauceSaved = 0;
constexpr uint8_t SauceRemoved = 1;
constexpr uint8_t SauceNotSaved = 2;      // left with Esc, file untouched
constexpr uint8_t SauceSaveFailed = 3;    // the file could not be written; unchanged
constexpr uint8_t SauceRemoveFailed = 4;  // the file could not be shortened; unchanged
constexpr uint8_t SauceNotFound = 99;     // removal asked for a file without a record

// The copy RemoveSauce writes before it replaces the art file, in the
// current directory (the art file's folder, so the replacing is one rename).
constexpr std::string_view SauceTempFileName = "$TEMP$QZ!.QZP";

// The form's fields, top to bottom (screen rows 4..13).
enum class SauceField : uint8_t { Title, Author, Group, Date, DataType, FileType, TInfo1, TInfo2, TInfo3, TInfo4 };
constexpr int SauceFieldCount = 10;

// Edits `SharedSauce` for the file (relative to the current directory) and
// returns one of the result codes above.
uint8_t EditSauce(std::string_view file_name);

// F10: writes `SharedSauce` over the file's record, or appends 1Ah and the
// record to a file without one. SauceSaved or SauceSaveFailed.
uint8_t SaveSauce(std::string_view file_name);
// Del: cuts the record, its comment block and the 1Ah before them off the
// file. SauceRemoved, SauceNotFound or SauceRemoveFailed.
uint8_t RemoveSauce(std::string_view file_name);

// The record a file without one starts from: ID, version, the date
// "00" YY DD MM, the file's length and the default group.
SauceRecord NewSauceRecord(uint32_t file_size, const pc::DosDate& today);

// A whole number as the form takes it: optional leading blanks, an optional
// sign, then decimal digits or '$' and hexadecimal digits, nothing after,
// within 32 bits. False when the text is none.
bool ParseWholeNumber(std::string_view text, int32_t& value);

// What the form stores for a typed text (non-empty). Numbers follow the
// rules of their fields (DataType and FileType only from a leading digit).
void StoreFieldInput(SauceRecord& record, SauceField field, std::string_view text);

// The TInfo field (TInfo1..TInfo4) that `field` names.
uint16_t& TInfoField(SauceRecord& record, SauceField field);

// The help panel's 14 rows (at column 55, 23 characters wide) for a field;
// empty rows are blank.
using SauceHelpPanel = std::array<std::string_view, 14>;
SauceHelpPanel SauceHelpFor(SauceField field, const SauceRecord& record);
