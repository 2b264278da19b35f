/*
 * Builds the escape sequences that show or delete a picture. Pixels become red, green, blue bytes,
 * which are packed if asked and possible, turned into base64 and cut into chunks. The first chunk
 * carries the picture's size and format, the later ones only the continuation flag.
 */
#include "pc/display/terminal_kitty_graphics.h"

#include "pc/display/zlib_library.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pc::display {
namespace {

constexpr size_t ChunkBytes = 4096;  // of base64 text, the most a chunk may hold

std::string base64(const std::vector<uint8_t>& data) {
  static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < data.size(); i += 3) {
    const uint32_t v = static_cast<uint32_t>(data[i]) << 16 | static_cast<uint32_t>(data[i + 1]) << 8 | data[i + 2];
    out += Digits[v >> 18];
    out += Digits[v >> 12 & 63];
    out += Digits[v >> 6 & 63];
    out += Digits[v & 63];
  }
  // One or two bytes are left over: the missing ones count as zero and '=' fills the group, so the
  // single byte 4Dh gives "TQ==".
  if (i < data.size()) {
    const bool two = i + 1 < data.size();
    const uint32_t v = static_cast<uint32_t>(data[i]) << 16 | (two ? static_cast<uint32_t>(data[i + 1]) << 8 : 0);
    out += Digits[v >> 18];
    out += Digits[v >> 12 & 63];
    out += two ? Digits[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

// zlib's fastest level: a frame is packed every time it changes.
// Without zlib the picture goes unpacked.
bool pack(std::vector<uint8_t>& data) {
  const host::ZlibLibrary* zlib = host::LoadZlib();
  if (zlib == nullptr) return false;
  uLongf size = zlib->compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> packed(size);
  // A failure leaves data as it was, so the caller can still send it unpacked.
  if (zlib->compress2(packed.data(), &size, data.data(), static_cast<uLong>(data.size()), 1) != Z_OK) return false;
  packed.resize(size);
  data.swap(packed);
  return true;
}

}  // namespace

std::string EncodeKittyPicture(const PixelPicture& picture, bool packed) {
  std::vector<uint8_t> rgb;
  rgb.reserve(picture.pixels.size() * 3);
  for (uint32_t p : picture.pixels) {
    rgb.push_back(static_cast<uint8_t>(p >> 16));
    rgb.push_back(static_cast<uint8_t>(p >> 8));
    rgb.push_back(static_cast<uint8_t>(p));
  }
  // Cleared when packing fails, so that o=z is announced only for bytes that really are packed.
  packed = packed && pack(rgb);
  const std::string text = base64(rgb);
  std::string out = "\x1b_Ga=T,f=24,s=" + std::to_string(picture.width) + ",v=" + std::to_string(picture.height) +
                    (packed ? ",o=z" : "") + ",i=1,p=1,C=1,q=2";
  size_t at = 0;
  // Runs at least once, so an empty picture still gets a complete, closed sequence.
  do {
    const size_t n = std::min(ChunkBytes, text.size() - at);
    if (at > 0) out += "\x1b_G";
    // m=1 says more follows: 10000 characters go as 4096 and 4096 with m=1, then 1808 with m=0. A
    // picture that fits one chunk carries no m.
    out += at + n < text.size() ? (at > 0 ? "m=1,q=2;" : ",m=1;") : (at > 0 ? "m=0,q=2;" : ";");
    out.append(text, at, n);
    out += "\x1b\\";
    at += n;
  } while (at < text.size());
  return out;
}

std::string DeleteKittyPicture() { return "\x1b_Ga=d,d=i,i=1,q=2\x1b\\"; }

}  // namespace pc::display
