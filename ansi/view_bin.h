// ViewBin: a BIN file, a raw dump of character/attribute pairs of a fixed
// width.
//
// The width comes from the request's FileType, which holds half the width
// when it is 80 or more; a smaller value counts as missing and the user is
// asked (" SAUCE Stamp Invalid " / " Enter BIN Width: "), the answer taken as
// it stands. A width that stays below 80 shows nothing. In every case the
// viewer ends with the "Reading Directory" notice.
#pragma once
#include <cstdint>

#include "shell/view_request.h"

void ViewBin(const ViewRequest& request);

// The width of the picture from the record's FileType, or 0 when the
// record's value is too small to be half a width.
uint16_t BinWidthFromRecord(uint16_t file_type);
