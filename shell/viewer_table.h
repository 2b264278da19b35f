// The viewer table: which viewer shows a file typed as DataType/FileType.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>

#include "shell/view_request.h"

// The FileTypes of a row, one bit per FileType 0..31; every FileType
// (including the 16-bit BIN widths) with AnyFileType.
using FileTypeSet = uint32_t;
constexpr FileTypeSet AnyFileType = 0xFFFFFFFFu;
constexpr FileTypeSet FileTypes(std::initializer_list<uint8_t> types) {
  FileTypeSet set = 0;
  for (uint8_t type : types) set |= FileTypeSet{1} << type;
  return set;
}

struct ViewerRow {
  const char* Name;  // what the viewer is called in tests and reports
  uint8_t DataType;
  FileTypeSet Types;
  ViewerEntry View;
};

// Every viewer of the program, one row each.
extern const std::span<const ViewerRow> ViewerTable;

// The row that takes the file, or null: such a file shows nothing.
const ViewerRow* FindViewer(uint8_t data_type, uint16_t file_type);
