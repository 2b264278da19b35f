// Typing into the SAUCE form: the line input of the text and number fields,
// the date input with its automatic slashes, and what a typed text stores.
#include "sauce/sauce_field_input.h"

#include <cstring>

#include "pc/console.h"
#include "pc/key_codes.h"
#include "textui/message_box.h"

namespace {

// A control key arrives as its letter's place in the alphabet: N is the 14th letter, U the 21st
// and X the 24th.
constexpr char CtrlN = 14;
constexpr char CtrlU = 21;
constexpr char CtrlX = 24;

// Shortens the text and the screen together. Stopping at empty text keeps the cursor from backing
// out of the field, and count is a copy, so passing text.size() clears the whole text although it
// shrinks on the way.
void erase_typed(std::string& text, size_t count) {
  for (size_t i = 0; i < count && !text.empty(); ++i) {
    text.pop_back();
    // Backspace only moves the cursor, so the character is overwritten with a blank and the cursor
    // moved back again.
    pc::ConsoleWrite("\b \b");
  }
}

// Record text has no terminator: a short text is padded with blanks and a long one is cut at
// width. "AB" in a field of 5 becomes "AB" and three blanks.
void store_text(char* field, size_t width, std::string_view text) {
  std::memset(field, ' ', width);
  std::memcpy(field, text.data(), text.size() < width ? text.size() : width);
}

}  // namespace

// Enter on an empty line and Esc both return "", which StoreFieldInput takes as "leave the field
// alone". Typing beyond width is dropped without ending the input.
std::string ReadFieldLine(size_t width) {
  SetCursorVisible(true);
  std::string text;
  for (;;) {
    const char key = pc::ReadKey();
    // Compared as unsigned, because characters above 127 would be negative where char is signed
    // and fail the range test below.
    const uint8_t code = static_cast<uint8_t>(key);
    if (code == pc::KeyExtended) {
      pc::ReadKey();  // cursor and function keys type nothing
    } else if (code == pc::KeyEnter || key == CtrlN) {
      break;
    } else if (code == pc::KeyEscape) {
      text.clear();
      break;
    } else if (code == pc::KeyBackspace) {
      erase_typed(text, 1);
    } else if (key == CtrlU || key == CtrlX) {
      erase_typed(text, text.size());
    } else if (code >= 32 && code <= 254 && text.size() < width) {
      text.push_back(key);
      pc::ConsoleWriteChar(key);
    }
  }
  SetCursorVisible(false);
  return text;
}

// Only digits are taken from the keyboard; the slashes come from the loop. Typing 953112 gives
// "95/31/12".
std::string ReadFieldDate() {
  SetCursorVisible(true);
  std::string text;
  for (;;) {
    const char key = pc::ReadKey();
    const uint8_t code = static_cast<uint8_t>(key);
    if (code == pc::KeyExtended) {
      pc::ReadKey();
    } else if (code == pc::KeyEscape) {
      text.clear();
      break;
    } else if (code == pc::KeyEnter) {
      // Enter on an unfinished date is ignored, so the result is either empty or exactly eight
      // characters.
      if (text.size() == 8) break;
    } else if (code == pc::KeyBackspace) {
      // At length 3 or 6 the last character is an automatic slash, so it goes with the digit
      // before it: "95/" becomes "9". Removing the slash alone would leave "95", and the next
      // digit would follow without a slash.
      erase_typed(text, text.size() == 3 || text.size() == 6 ? 2 : 1);
    } else if (key >= '0' && key <= '9' && text.size() < 8) {
      text.push_back(key);
      pc::ConsoleWriteChar(key);
      if (text.size() == 2 || text.size() == 5) {
        text.push_back('/');
        pc::ConsoleWriteChar('/');
      }
    }
  }
  SetCursorVisible(false);
  return text;
}

// Empty text changes nothing. The text is parsed once for whichever field is chosen, and text that
// is no number counts as 0 in the numeric fields.
void StoreFieldInput(SauceRecord& r, SauceField field, std::string_view text) {
  if (text.empty()) return;
  int32_t value = 0;
  const bool whole = ParseWholeNumber(text, value);
  // Going through unsigned makes the narrowing below keep the low bits: -1 is stored as 65535 in a
  // TInfo field, and 70000 as 4464.
  const uint32_t bits = whole ? static_cast<uint32_t>(value) : 0;
  const bool leading_digit = text[0] >= '0' && text[0] <= '9';
  switch (field) {
    case SauceField::Title:
      store_text(r.Title, sizeof r.Title, text);
      break;
    case SauceField::Author:
      store_text(r.Author, sizeof r.Author, text);
      break;
    case SauceField::Group:
      store_text(r.Group, sizeof r.Group, text);
      break;
    case SauceField::Date:
      // "YY/DD/MM" typed; stored as "19" YY DD MM.
      if (text.size() == 8) {
        // Skips the slashes at positions 2 and 5: "95/31/12" is stored as "19953112".
        const char date[8] = {'1', '9', text[0], text[1], text[3], text[4], text[6], text[7]};
        std::memcpy(r.Date, date, 8);
      }
      break;
    case SauceField::DataType:
      // Text that does not start with a digit, such as "$5" or "-1", leaves the type as it was.
      // Only the low byte is kept, so 300 is stored as 44.
      if (leading_digit) r.DataType = static_cast<uint8_t>(bits);
      break;
    case SauceField::FileType:
      if (leading_digit) r.FileType = static_cast<uint8_t>(bits);
      break;
    default:
      // No leading digit is asked for here, so "$50" stores 80 and "abc" stores 0.
      TInfoField(r, field) = static_cast<uint16_t>(bits);
      break;
  }
}

// Returns a reference so that the caller can read or assign the field. Any field other than TInfo2
// to TInfo4 ends up at TInfo1, so pass TInfo fields only.
uint16_t& TInfoField(SauceRecord& r, SauceField field) {
  switch (field) {
    case SauceField::TInfo2:
      return r.TInfo2;
    case SauceField::TInfo3:
      return r.TInfo3;
    case SauceField::TInfo4:
      return r.TInfo4;
    default:
      return r.TInfo1;
  }
}

SauceRecord NewSauceRecord(uint32_t file_size, const pc::DosDate& today) {
  SauceRecord r;
  // Zeroes every number and every text byte, so only the fields that differ from zero are set
  // below.
  std::memset(&r, 0, sizeof r);
  std::memcpy(r.ID, "SAUCE", 5);
  std::memcpy(r.Version, "00", 2);
  const auto two_digits = [](int n, char* out) {
    out[0] = static_cast<char>('0' + n / 10 % 10);
    out[1] = static_cast<char>('0' + n % 10);
  };
  r.Date[0] = r.Date[1] = '0';
  two_digits(today.year % 100, r.Date + 2);
  // The day goes before the month, as in the dates StoreFieldInput writes.
  two_digits(today.day, r.Date + 4);
  two_digits(today.month, r.Date + 6);
  r.FileSize = file_size;
  std::memcpy(r.Group, "TELLIQ PRODUCTIONS", 18);
  return r;
}
