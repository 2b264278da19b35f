/*
 * Cuts a file into line pieces from a 4096-byte buffer. The reading methods all go through fill(),
 * which reads a new block only when the buffered bytes are used up, so a piece or a line end may
 * straddle two blocks. Closing the handle is left to the caller.
 */
#include "ansi/text_file_reader.h"

#include <algorithm>
#include <cstring>

#include "pc/dos.h"

namespace {
constexpr uint8_t EndOfFileMark = 0x1A;
constexpr uint8_t CarriageReturn = 0x0D;
constexpr uint8_t LineFeed = 0x0A;
}  // namespace

bool TextFileReader::fill() {
  if (position_ < length_) return true;
  if (finished_) return false;
  uint16_t got = 0;
  if (pc::DosReadFile(handle_, buffer_, sizeof(buffer_), got) != pc::DosOk) {
    io_error_ = true;
    got = 0;
  }
  position_ = 0;
  length_ = got;
  if (const void* mark = std::memchr(buffer_, EndOfFileMark, length_)) {
    // Cutting the block at the mark hides what follows it, and finished_ keeps later calls from
    // reading on.
    length_ = static_cast<size_t>(static_cast<const uint8_t*>(mark) - buffer_);
    finished_ = true;
  }
  if (got == 0) finished_ = true;
  return position_ < length_;
}

bool TextFileReader::AtEnd() { return !fill(); }

bool TextFileReader::AtLineEnd() { return !fill() || buffer_[position_] == CarriageReturn; }

size_t TextFileReader::ReadPiece(uint8_t piece[MaxLinePiece]) {
  size_t count = 0;
  while (count < MaxLinePiece && fill()) {
    // A 300-byte line comes out as 255 and then 45 bytes.
    const size_t available = std::min(length_ - position_, MaxLinePiece - count);
    const uint8_t* from = buffer_ + position_;
    const void* cr = std::memchr(from, CarriageReturn, available);
    const size_t taken = cr ? static_cast<size_t>(static_cast<const uint8_t*>(cr) - from) : available;
    std::memcpy(piece + count, from, taken);
    count += taken;
    position_ += taken;
    if (cr) break;
  }
  return count;
}

void TextFileReader::SkipLineEnd() {
  if (!fill() || buffer_[position_] != CarriageReturn) return;
  ++position_;
  // Needs fill() again: a CR in the buffer's last byte has its LF in the next block.
  if (fill() && buffer_[position_] == LineFeed) ++position_;
}
