// RunBrowser: the key loop and its commands (see browser.h).
#include "shell/browser.h"

#include <string>

#include "pc/console.h"
#include "pc/dos.h"
#include "pc/key_codes.h"
#include "sauce/sauce.h"
#include "sauce/sauce_editor.h"
#include "shell/config.h"
#include "shell/filelist.h"
#include "shell/screenfx.h"
#include "shell/status_panel.h"
#include "textui/help_screen.h"
#include "textui/message_box.h"

// Kept in step with the Tagged flags by tag_and_move_down, untag_all and rescan; open_or_view sets
// a flag for a moment without counting it.
uint8_t TaggedCount = 0;

// Tests by opening for reading and closing at once, so a file that exists but cannot be read
// counts as missing.
bool file_opens(std::string_view path) {
  uint16_t handle = 0;
  if (pc::DosOpenFile(path, pc::DosAccess::Read, handle) != pc::DosOk) return false;
  pc::DosCloseFile(handle);
  return true;
}

namespace {

constexpr uint8_t KeyNone = 1;  // "no key": after a command that redrew itself

// last_key holds a plain key or the second code of an extended one. RunBrowser reads both fields
// after a command to decide whether to leave or to draw the whole screen, and a command may set
// last_key to KeyNone to change that.
struct BrowserState {
  uint8_t last_key = KeyNone;
  bool leave = false;
};

uint8_t read_upper_key() { return static_cast<uint8_t>(ReadUpperKey()); }

// The keys of the loop; everything else is dropped without a redraw.
bool is_browser_key(uint8_t key) {
  // Letters need only their capital form, because the loop reads through read_upper_key.
  switch (key) {
    case pc::KeyExtended:
    case pc::KeyEnter:
    case pc::KeyEscape:
    case pc::KeySpace:
    case '*':
    case '+':
    case '-':
    case '/':
    case 'U':
      return true;
    default:
      return false;
  }
}

// Enter, Esc, "N" or "Y", with the cursor shown meanwhile.
uint8_t read_yes_no() {
  SetCursorVisible(true);
  uint8_t key;
  // Other keys are swallowed until one of the four comes. Callers test for 'Y' alone, so Enter and
  // Esc mean no.
  do {
    key = read_upper_key();
  } while (key != pc::KeyEnter && key != pc::KeyEscape && key != 'N' && key != 'Y');
  SetCursorVisible(false);
  return key;
}

// Both values count from 1, hence the -1: with TopIndex 11 and CursorRow 3 the entry is 13.
int highlighted_index() { return TopIndex + CursorRow - 1; }
// A reference into the list itself: rescan frees the list, so do not use one obtained before it.
FileEntry& highlighted_entry() { return FileList[highlighted_index()]; }

void draw_gauge() { DrawPositionGauge(static_cast<uint16_t>(TopIndex + CursorRow), EntryCount); }

// For commands whose message box has covered part of the screen; the frame goes first because the
// other parts are drawn onto it.
void full_redraw() {
  DrawBrowserScreen();
  draw_gauge();
  DrawFileList();
  DrawStatusPanel();
}

// Leaves TopIndex and CursorRow alone, so the caller must move them into the new list, which may
// be shorter. The count is reset because the tags went with the old entries.
void rescan() {
  FreeFileList();
  ShowReadingDirectory();
  ScanDirectory();
  TaggedCount = 0;
}

// Into a drive or directory; on failure to the parent, else stay.
void change_into(const FileEntry& entry) {
  // Copied as a string to be handed to DOS; two characters ending in a colon, such as "C:", mean a
  // drive, and anything else is a directory.
  const std::string name = entry.Name.str();
  uint16_t result;
  if (name.size() == 2 && name[1] == ':')
    result = pc::DosSetCurrentDrive(name[0]);
  else
    result = pc::DosChangeDirectory(name);
  if (result != pc::DosOk) pc::DosChangeDirectory("..");
}

// Enter on a directory goes into it, even when files are tagged; on a file it shows the tagged
// files, or just the highlighted one when none is tagged.
void open_or_view() {
  uint8_t top = TopIndex;
  uint8_t row = CursorRow;
  const uint8_t remembered_tag = highlighted_entry().Tagged;
  // Lends the entry a tag so that the viewer finds one file to show. TaggedCount stays 0, and the
  // old flag is put back at the end.
  if (TaggedCount == 0) highlighted_entry().Tagged = 1;
  if (highlighted_entry().IsDirectory) {
    change_into(highlighted_entry());
    rescan();
    // The saved copies are reset as well; otherwise the restore below would bring back a position
    // from the old directory.
    TopIndex = CursorRow = top = row = 1;
    draw_gauge();
  } else {
    ViewTaggedFiles();
  }
  SelectFont(2);
  // The position must be back before highlighted_entry() is called again, or the remembered tag
  // would go to another entry.
  TopIndex = top;
  CursorRow = row;
  highlighted_entry().Tagged = remembered_tag;
}

// On 'Y' last_key is left at KeyEscape on purpose: RunBrowser leaves only when it sees that key
// together with the leave flag.
void ask_exit(BrowserState& state) {
  MessageBox("Do you really want to", "Exit to DOS? [y/N]:  ", 0, false);
  if (read_yes_no() == 'Y') {
    state.leave = true;
    return;
  }
  state.last_key = KeyNone;
  full_redraw();
}

// A directory cannot be tagged, but the highlight still moves on, so holding the key down passes
// over it.
void tag_and_move_down() {
  FileEntry& entry = highlighted_entry();
  if (!entry.IsDirectory) {
    entry.Tagged = entry.Tagged ? 0 : 1;
    if (entry.Tagged)
      ++TaggedCount;
    else
      --TaggedCount;
  }
  MoveDown(TopIndex, CursorRow, EntryCount);
  draw_gauge();
}

void untag_all() {
  for (int i = 1; i <= EntryCount; ++i) FileList[i].Tagged = 0;
  draw_gauge();
  TaggedCount = 0;
}

// The highlight is pulled into the list before anything is drawn, because deleting the last entry
// would leave it beyond the end.
void after_list_change(BrowserState& state) {
  state.last_key = KeyNone;
  KeepHighlightInList(TopIndex, CursorRow, EntryCount);
  full_redraw();
}

void rename_file(BrowserState& state) {
  if (highlighted_entry().IsDirectory) return;
  // A copy, because rescan frees the entry the name comes from.
  const std::string name = highlighted_entry().Name.str();
  MessageBox("What filename do you want to use?", name + ":  ", 0, false);
  SetCursorVisible(true);
  // Twelve characters hold a full DOS name: eight, a dot and three.
  const std::string answer = ReadLine(12);
  SetCursorVisible(false);
  // An empty answer cancels: the disk and the list stay as they are, tags included. After a rename
  // attempt the directory is read again, so the list shows what the disk really holds.
  if (!answer.empty()) {
    pc::DosRenameFile(name, answer);
    rescan();
  }
  after_list_change(state);
}

// Like rename_file, it does nothing on a directory. Any answer but 'Y' skips the rescan and keeps
// the tags, but the screen is still redrawn to remove the box.
void delete_file(BrowserState& state) {
  if (highlighted_entry().IsDirectory) return;
  const std::string name = highlighted_entry().Name.str();
  MessageBox("Do you really want to erase", name + " [y/N]:  ", 0, false);
  if (read_yes_no() == 'Y') {
    pc::DosDeleteFile(name);
    rescan();
  }
  after_list_change(state);
}

// A line typed at `column` of the cursor's row, white on red.
std::string read_console_answer(int column) {
  pc::SetTextColour(15);
  pc::SetTextBackground(4);
  pc::GotoXY(column, pc::WhereY());
  return pc::ReadConsoleLine(255);
}

// Asks for the path until it is empty or names a file that opens, then for parameters if there is
// a path. Both answers go straight into ConfigRecord, so there is no way to cancel back to the old
// values.
void configure_external_viewer() {
  ShortString<255>& path = ConfigRecord.ViewerPath;
  SaveScreen();
  SetCursorVisible(true);
  bool opened;
  do {
    MessageBox("Path+filename of your picture viewer (no parameters) ([ENTER] for none)",
               "(old=" + path.str() + "): ", 0, false);
    // The column depends on the length of the old path shown in the message, so the answer must be
    // read before path is replaced.
    const std::string answer = read_console_answer(static_cast<int>(path.size()) + 13);
    // Stored before it is tested, so after a failed try the next question shows the refused name
    // as the old one.
    path = answer;
    opened = answer.empty() || file_opens(answer);
    if (!opened)
      MessageBox("Couldn't open " + answer + std::string(10, ' '), "be sure the file exists.", 0, true);
    RestoreScreen();
  } while (!opened);
  if (!path.empty()) {
    MessageBox("Enter the parameters of your external viewer ([ENTER] for none)", path.str() + " ", 0, false);
    // Asked only when there is a viewer; with an empty path the earlier parameters stay in the
    // configuration.
    ConfigRecord.ViewerParams = read_console_answer(static_cast<int>(path.size()) + 10);
  }
  RestoreScreen();
  SetCursorVisible(false);
  if (!path.empty())
    MessageBox("External Viewer Configured to:                   ",
               path.str() + " " + ConfigRecord.ViewerParams.str() + " - hit a key -", 0, true);
  else
    MessageBox("External Viewer Configured to: [NONE]", "", 0, true);
  full_redraw();
}

// The default covers a failed removal, and any code without a case of its own would get that text
// too.
const char* sauce_result_message(uint8_t result) {
  switch (result) {
    case SauceSaved:
      return "Sauce Information saved..";
    case SauceRemoved:
      return "Sauce Information removed..";
    case SauceNotSaved:
      return "Sauce Information not saved..";
    case SauceNotFound:
      return "Sauce not found..";
    case SauceSaveFailed:
      return "Sauce Information could not be saved - file unchanged..";
    default:
      return "Sauce could not be removed - file unchanged..";
  }
}

// The browser slides down under a white area, the editor takes the screen,
// and the entry shows the file's title and author as they are now.
void edit_sauce_of_highlighted() {
  FileEntry& entry = highlighted_entry();
  if (entry.IsDirectory) return;
  const std::string name = entry.Name.str();
  pc::SetTextColour(143);
  pc::SetTextBackground(7);
  // Each insertion at row 1 pushes the screen down by one line, so twelve of them cover the top
  // twelve rows.
  for (int i = 0; i < 12; ++i) {
    pc::GotoXY(1, 1);
    pc::InsertLine();
    pc::ClearToEndOfLine();
  }
  // The editor runs first, as the argument; the box then reports its result.
  MessageBox(sauce_result_message(EditSauce(name)), "", 0, true);
  // Reads the file again rather than using the edited record, so the entry shows what is on disk
  // even if the save failed or was declined.
  TypeFile(name);
  entry.Description = CurrentFileInfo.Title.view();
  entry.Author = CurrentFileInfo.Author.view();
  pc::SetTextColour(0);
  pc::SetTextBackground(0);
  // Deleting row 1 moves the screen up by one line, and row 25 is cleared each time to blank the
  // line that comes in. RunBrowser's full redraw after F10 restores the rest.
  for (int i = 0; i < 11; ++i) {
    pc::GotoXY(1, 1);
    pc::DeleteLine();
    pc::GotoXY(1, 25);
    pc::ClearToEndOfLine();
  }
}

// Goes round Text25, Text50, Vga350, Vga480 and back. A mode of 0 counts as Text25 and is not
// returned to; an unknown mode stays as it is.
void next_display_mode() {
  int16_t& mode = ConfigRecord.DisplayMode;
  switch (mode) {
    case 0:
    case DisplayText25:
      mode = DisplayText50;
      break;
    case DisplayText50:
      mode = DisplayVga350;
      break;
    case DisplayVga350:
      mode = DisplayVga480;
      break;
    case DisplayVga480:
      mode = DisplayText25;
      break;
    default:
      break;
  }
}

void run_single_code_key(uint8_t key, BrowserState& state) {
  ConfigData& config = ConfigRecord;
  switch (key) {
    case pc::KeyEnter:
      open_or_view();
      break;
    case pc::KeyEscape:
      ask_exit(state);
      break;
    case pc::KeySpace:
      tag_and_move_down();
      break;
    case 'U':
    case '*':
      untag_all();
      break;
    case '+':
      // Wraps within 0 to 9: 9 goes to 0 here, and 0 goes to 9 below. A value above 9 is brought
      // back into the range by either key.
      config.Delay = config.Delay >= 9 ? 0 : static_cast<uint8_t>(config.Delay + 1);
      break;
    case '-':
      config.Delay = (config.Delay == 0 || config.Delay > 9) ? 9 : static_cast<uint8_t>(config.Delay - 1);
      break;
    case '/':
      next_display_mode();
      break;
    default:
      break;
  }
}

// Kept apart from run_single_code_key because scan codes share numbers with plain characters:
// Home's scan code is also the letter 'G'.
void run_two_code_key(uint8_t key, BrowserState& state) {
  ConfigData& config = ConfigRecord;
  switch (key) {
    case pc::ScanAltR:
      rename_file(state);
      break;
    case pc::ScanAltD:
    case pc::ScanDel:
      delete_file(state);
      break;
    case pc::ScanAltC:
      configure_external_viewer();
      break;
    case pc::ScanF1:
      // Help covers the screen, but only the frame and gauge are needed here, as RunBrowser draws
      // the list and status panel on every pass.
      ShowHelp();
      DrawBrowserScreen();
      draw_gauge();
      break;
    case pc::ScanF2:
      config.ScrollbackOff = config.ScrollbackOff == 0 ? 1 : 0;
      break;
    case pc::ScanF3:
    case pc::ScanRight:
      // Goes round 0, 1, 2; anything higher returns to 0.
      config.ColourMode = config.ColourMode >= 2 ? 0 : static_cast<uint8_t>(config.ColourMode + 1);
      break;
    case pc::ScanF4:
      next_display_mode();
      break;
    case pc::ScanF5:
      config.ReadMode = config.ReadMode == 0 ? 1 : 0;
      break;
    case pc::ScanF6:
    case pc::ScanLeft:
      config.Palette = config.Palette >= 6 ? 0 : static_cast<uint8_t>(config.Palette + 1);
      break;
    case pc::ScanF10:
      edit_sauce_of_highlighted();
      break;
    case pc::ScanHome:
      // Like the other moves, this may change the list's top as well as the row, so the gauge is
      // drawn after it; the list itself follows on RunBrowser's next pass.
      MoveHome(TopIndex, CursorRow);
      draw_gauge();
      break;
    case pc::ScanUp:
      MoveUp(TopIndex, CursorRow);
      draw_gauge();
      break;
    case pc::ScanPgUp:
      MovePageUp(TopIndex, CursorRow);
      draw_gauge();
      break;
    case pc::ScanEnd:
      MoveEnd(TopIndex, CursorRow, EntryCount);
      draw_gauge();
      break;
    case pc::ScanDown:
      MoveDown(TopIndex, CursorRow, EntryCount);
      draw_gauge();
      break;
    case pc::ScanPgDn:
      MovePageDown(TopIndex, CursorRow, EntryCount);
      draw_gauge();
      break;
    case pc::ScanIns:
      tag_and_move_down();
      break;
    default:
      break;
  }
}

}  // namespace

// Each pass draws, waits for one key and runs its command. Commands change the shared position,
// list and configuration, and the next pass shows the result, so most need no drawing of their
// own.
void RunBrowser() {
  TopIndex = 1;
  CursorRow = 1;
  TaggedCount = 0;
  BrowserState state;
  bool full = true;
  for (;;) {
    // The frame and gauge are drawn only when asked for, to spare a redraw on every key; the list
    // and panel always are.
    if (full) {
      DrawBrowserScreen();
      draw_gauge();
    }
    DrawFileList();
    DrawStatusPanel();

    uint8_t key;
    do {
      key = read_upper_key();
    } while (!is_browser_key(key));
    if (key == pc::KeyExtended) {
      // An extended key sends two codes. The second must be read here, or the next pass would take
      // it for a key of its own.
      state.last_key = static_cast<uint8_t>(pc::ReadKey());
      run_two_code_key(state.last_key, state);
    } else {
      state.last_key = key;
      run_single_code_key(key, state);
    }

    // Both are needed: Esc alone may have been answered with no.
    if (state.last_key == pc::KeyEscape && state.leave) return;
    // Viewing and the SAUCE editor take over the screen, so everything is drawn again after them.
    // The exit, rename, delete and viewer commands have already redrawn it themselves.
    full = state.last_key == pc::KeyEnter || state.last_key == pc::ScanF10;
  }
}
