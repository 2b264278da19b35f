/*
 * Decodes a picture in one pass, or in two when it is short. The first pass reads cells without a
 * bound; if they reach the cell limit, font and palette follow from the same buffered stream. If
 * the source ends first, it is rewound and a second pass stops the cells ahead of the trailer.
 * Both passes fill the same canvas, which each clears first, and a first pass that runs out has
 * not yet touched the font.
 */
#include "ansi/idf_picture.h"

#include <algorithm>
#include <cstring>

#include "common/little_endian.h"

const uint8_t StandardTextPalette[IdfPaletteBytes] = {
    0,  0,  0,  0,  0,  42, 0,  42, 0,  0,  42, 42, 42, 0,  0,  42, 0,  42, 42, 21, 0,  42, 42, 42,
    21, 21, 21, 21, 21, 63, 21, 63, 21, 21, 63, 63, 63, 21, 21, 63, 21, 63, 63, 63, 21, 63, 63, 63,
};

namespace {

constexpr uint16_t RunWord = 0x0001;
constexpr uint32_t TrailerBytes = IdfFontBytes + IdfPaletteBytes;
constexpr uint32_t NoLimit = 0xFFFFFFFF;

// The file's bytes, buffered, with a limit on how far the cell data may go.
class Reader {
 public:
  // A Reader fetches ahead of what it hands out, so after a rewind the old one would still give
  // stale bytes; each pass needs its own.
  explicit Reader(ByteSource& source) : source_(source) {}

  // Up to `size` bytes; fewer at the end of the file.
  size_t Read(uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
      // A source may deliver short pieces, so the loop refills until the request is met; a read of
      // 0 bytes ends it.
      if (position_ == length_ && !fill()) break;
      const size_t n = std::min(size - done, length_ - position_);
      std::memcpy(data + done, buffer_ + position_, n);
      position_ += n;
      done += n;
    }
    // Counts bytes handed out, not bytes fetched, so header included it is the offset in the file
    // that decode_cells compares with data_end.
    consumed_ += done;
    return done;
  }
  bool ReadWord(uint16_t& word) {
    uint8_t bytes[2];
    if (Read(bytes, 2) != 2) return false;
    word = ReadLe16(bytes);
    return true;
  }
  uint32_t Consumed() const { return consumed_; }

 private:
  bool fill() {
    length_ = source_.Read(buffer_, sizeof buffer_);
    position_ = 0;
    return length_ > 0;
  }

  ByteSource& source_;
  uint8_t buffer_[4096];
  size_t position_ = 0;
  size_t length_ = 0;
  uint32_t consumed_ = 0;
};

// Cell 163 goes to column 3 of row 2; the last one, 15918, to column 78 of row 198, inside the
// canvas.
void put_cell(IdfCanvas& canvas, int number, uint16_t value) {
  const int x = number % IdfColumns;
  const int y = number / IdfColumns;
  canvas.cells[x][y][0] = static_cast<uint8_t>(value & 0xFF);
  canvas.cells[x][y][1] = static_cast<uint8_t>(value >> 8);
}

// Cells until the limit, or until the cell data would reach `data_end`.
int decode_cells(Reader& reader, uint32_t data_end, IdfCanvas& canvas) {
  int number = 0;
  uint16_t word = 0;
  // ReadWord must stay last: when another test fails, no word is consumed and the font begins
  // right here. With data_end 20, a word is read at 18 consumed but not at 20.
  while (number < IdfCellLimit && (data_end == NoLimit || reader.Consumed() + 2 <= data_end) && reader.ReadWord(word)) {
    if (word != RunWord) {
      put_cell(canvas, number++, word);
      continue;
    }
    uint16_t count = 0;
    uint16_t value = 0;
    if (!reader.ReadWord(count) || !reader.ReadWord(value)) break;
    // Clips a run at the limit: at cell 15910 a count of 20 fills 9 cells. A count of 0 fills
    // none.
    const int fill = std::min<int>(count, IdfCellLimit - number);
    for (int i = 0; i < fill; ++i) put_cell(canvas, number++, value);
  }
  return number;
}

}  // namespace

namespace {

// Header, cells (not past `data_end`), font, palette.
IdfDecodeResult decode_file(Reader& reader, uint32_t data_end, IdfCanvas& canvas, uint8_t font[IdfFontBytes]) {
  canvas = IdfCanvas{};
  IdfDecodeResult result;
  uint8_t header[IdfHeaderBytes] = {};
  reader.Read(header, sizeof header);
  std::memcpy(canvas.ID, header, 4);
  canvas.X1 = ReadLe16(header + 4);
  canvas.Y1 = ReadLe16(header + 6);
  canvas.X2 = ReadLe16(header + 8);
  canvas.Y2 = ReadLe16(header + 10);
  result.cells = decode_cells(reader, data_end, canvas);
  // Stopping early is expected in the bounded pass, so only the unbounded one reports it.
  if (data_end == NoLimit && result.cells < IdfCellLimit) {
    result.ran_out = true;
    return result;
  }
  uint8_t file_font[IdfFontBytes];
  const size_t font_bytes = reader.Read(file_font, sizeof file_font);
  // Copies just the bytes that came: 1600 of them replace glyphs 0 to 99.
  std::memcpy(font, file_font, font_bytes);
  uint8_t palette[IdfPaletteBytes];
  const size_t palette_bytes = reader.Read(palette, sizeof palette);
  result.palette_from_file = canvas.ID[3] >= '3' && palette_bytes == IdfPaletteBytes;
  std::memcpy(canvas.palette, result.palette_from_file ? palette : StandardTextPalette, IdfPaletteBytes);
  return result;
}

}  // namespace

// For a short picture of 5000 bytes data_end is 856, leaving 844 bytes of cell data after the
// header.
IdfDecodeResult DecodeIdf(ByteSource& source, uint32_t file_size, IdfCanvas& canvas, uint8_t font[IdfFontBytes]) {
  {
    Reader reader(source);
    IdfDecodeResult result = decode_file(reader, NoLimit, canvas, font);
    if (!result.ran_out) return result;
  }
  // The cells ran into the end of the file: a short picture whose font and
  // palette are its last 4144 bytes.
  const uint32_t data_end = file_size > IdfHeaderBytes + TrailerBytes ? file_size - TrailerBytes
                                                                      : static_cast<uint32_t>(IdfHeaderBytes);
  Reader reader(source);
  if (!source.Rewind()) {
    // Drops the cells of the first pass, in keeping with the returned count of 0.
    canvas = IdfCanvas{};
    std::memcpy(canvas.palette, StandardTextPalette, IdfPaletteBytes);
    return {};
  }
  return decode_file(reader, data_end, canvas, font);
}
