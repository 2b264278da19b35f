// The browser: the program's main loop over the file list.
//
// RunBrowser reads one key at a time, moves the highlight, tags files,
// changes the settings of `ConfigRecord`, renames and deletes files,
// configures the external viewer, changes drive and directory, and hands
// every tagged file to the viewer its type calls for (ViewTaggedFiles). It
// returns only when the user has confirmed leaving.
#pragma once
#include <cstdint>
#include <string_view>

// Files tagged with Space or Ins.
extern uint8_t TaggedCount;

void RunBrowser();
// View every tagged entry, in list order.
void ViewTaggedFiles();

// Whether `path` opens for reading.
bool file_opens(std::string_view path);

// Window movements on `TopIndex`/`CursorRow` for a list of `count` entries.
void MoveHome(uint8_t& top, uint8_t& row);
void MoveUp(uint8_t& top, uint8_t& row);
void MoveDown(uint8_t& top, uint8_t& row, uint8_t count);
void MovePageUp(uint8_t& top, uint8_t& row);
void MovePageDown(uint8_t& top, uint8_t& row, uint8_t count);
void MoveEnd(uint8_t& top, uint8_t& row, uint8_t count);
// After a rename or delete: a highlight on or past the last entry goes to
// the last entry, as End does.
void KeepHighlightInList(uint8_t& top, uint8_t& row, uint8_t count);
