// The text viewers' way of reading a file: line by line, each line's
// content in pieces of at most 255 bytes. A line ends at CR, and an LF right
// after the CR belongs to the line end; a lone LF is content. Reading ends
// at the end of the file or at the first 1Ah byte, so a SAUCE record behind
// its end-of-file mark is never shown. The last line ends at the end of the
// file when it has no CR.
//
//   while (!reader.AtEnd()) {
//     do { n = reader.ReadPiece(piece); ... } while (!reader.AtLineEnd());
//     reader.SkipLineEnd();  // and write CR LF
//   }
//
// A read error ends the file like its end and is remembered (IoError).
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t MaxLinePiece = 255;

class TextFileReader {
 public:
  explicit TextFileReader(uint16_t handle) : handle_(handle) {}

  // The file is used up: nothing more to read, not even an empty line.
  bool AtEnd();
  // Up to 255 bytes of the current line into `piece`; 0 at its end.
  size_t ReadPiece(uint8_t piece[MaxLinePiece]);
  // The current line's content is used up (at its CR or the file's end).
  bool AtLineEnd();
  // Past the CR and an LF right after it.
  void SkipLineEnd();

  bool IoError() const { return io_error_; }

 private:
  // At least one byte buffered, unless the file is used up.
  bool fill();

  uint16_t handle_;
  uint8_t buffer_[4096];
  size_t position_ = 0;
  size_t length_ = 0;
  bool finished_ = false;  // end of file, 1Ah or an error reached
  bool io_error_ = false;
};
