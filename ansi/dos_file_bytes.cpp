/*
 * Each read is cut to 65535 bytes, the most its 16-bit count holds, and a DOS error gives 0 like
 * the file's end.
 */
#include "ansi/dos_file_bytes.h"

#include "pc/dos.h"

size_t DosFileBytes::Read(uint8_t* data, size_t size) {
  uint16_t got = 0;
  const uint16_t want = static_cast<uint16_t>(size > 0xFFFF ? 0xFFFF : size);
  if (pc::DosReadFile(handle_, data, want, got) != pc::DosOk) return 0;
  return got;
}

bool DosFileBytes::Rewind() {
  uint32_t position = 0;
  return pc::DosSeekFile(handle_, 0, pc::DosSeekOrigin::Start, position) == pc::DosOk;
}
