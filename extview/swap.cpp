// PrepareSwap, RunSwapped, ReleaseSwap (see swap.h).
#include "extview/swap.h"

#include <vector>

#include "pc/dos.h"
#include "pc/machine.h"
#include "pc/video_memory.h"

SwapState Swap;

namespace {

constexpr uint16_t SwapBlockBytes = 32768;

// No expanded memory manager is a file-like device here unless the machine
// has one; opening it is the standard presence test.
bool ems_present() {
  uint16_t handle = 0;
  if (pc::DosOpenFile("EMMXXXX0", pc::DosAccess::ReadWrite, handle) != pc::DosOk) return false;
  pc::DosCloseFile(handle);
  return true;
}

char drive_of(std::string_view name) {
  if (name.size() >= 2 && name[1] == ':') {
    const char d = name[0];
    return d >= 'a' && d <= 'z' ? static_cast<char>(d - 'a' + 'A') : d;
  }
  return pc::DosGetCurrentDrive();
}

bool swap_out(const std::vector<uint8_t>& region) {
  const int32_t size = Swap.SwapSize;
  uint32_t position = 0;
  if (pc::DosSeekFile(Swap.SwapFileHandle, 0, pc::DosSeekOrigin::Start, position) != pc::DosOk) return false;
  for (int32_t done = 0; done < size;) {
    const uint16_t count = static_cast<uint16_t>(size - done < SwapBlockBytes ? size - done : SwapBlockBytes);
    uint16_t written = 0;
    if (pc::DosWriteFile(Swap.SwapFileHandle, region.data() + done, count, written) != pc::DosOk ||
        written != count)
      return false;
    done += count;
  }
  // Closing a duplicate handle makes DOS commit the file.
  uint16_t duplicate = 0;
  if (pc::DosDuplicateHandle(Swap.SwapFileHandle, duplicate) != pc::DosOk) return false;
  return pc::DosCloseFile(duplicate) == pc::DosOk;
}

void swap_in(std::vector<uint8_t>& region) {
  const int32_t size = Swap.SwapSize;
  uint32_t position = 0;
  if (pc::DosSeekFile(Swap.SwapFileHandle, 0, pc::DosSeekOrigin::Start, position) != pc::DosOk)
    pc::Halt(ExitFileSwapInFailed);
  for (int32_t done = 0; done < size;) {
    const uint16_t count = static_cast<uint16_t>(size - done < SwapBlockBytes ? size - done : SwapBlockBytes);
    uint16_t read = 0;
    if (pc::DosReadFile(Swap.SwapFileHandle, region.data() + done, count, read) != pc::DosOk || read != count)
      pc::Halt(ExitFileSwapInFailed);
    done += count;
  }
}

}  // namespace

bool PrepareSwap(int32_t size, std::string_view name) {
  if (Swap.EmsInUse || Swap.SwapFileInUse) return false;
  if (size <= 0) return false;
  Swap.SwapSize = size;
  // With an EMS driver, ceil(size / 16384) pages would be allocated here.
  // This machine offers no page allocation, so even where the device
  // answers the swap goes on with the file, as after a failed allocation.
  if (Swap.UseEms && ems_present()) Swap.EmsInUse = false;
  if (name.empty()) return false;
  Swap.SwapFileName = name;
  pc::DosDiskSpace space;
  if (pc::DosGetDiskSpace(drive_of(name), space) != pc::DosOk || space.free_bytes <= static_cast<uint64_t>(size))
    return false;
  constexpr uint8_t HiddenSystem = pc::DosAttributeHidden | pc::DosAttributeSystem;
  if (pc::DosCreateFile(name, HiddenSystem, Swap.SwapFileHandle) != pc::DosOk) return false;
  Swap.SwapFileInUse = true;
  return true;
}

uint16_t RunSwapped(std::string_view program, std::string_view command_tail) {
  if (!Swap.SwapFileInUse) return 1;
  std::vector<uint8_t> region(static_cast<size_t>(Swap.SwapSize));
  pc::ReadTextBlock(0, region.data(), region.size());
  if (!swap_out(region)) return 1;
  // DOS cuts the tail at 126 characters; the program runs and is waited for.
  const uint16_t result = pc::DosExecProgram(program, command_tail.substr(0, 126));
  swap_in(region);
  pc::WriteTextBlock(0, region.data(), region.size());
  return result;
}

void ReleaseSwap() {
  if (Swap.EmsInUse) {
    Swap.EmsInUse = false;
    return;
  }
  if (!Swap.SwapFileInUse) return;
  pc::DosCloseFile(Swap.SwapFileHandle);
  pc::DosSetFileAttributes(Swap.SwapFileName.view(), 0);
  pc::DosDeleteFile(Swap.SwapFileName.view());
  Swap.SwapFileInUse = false;
}

void RegisterSwapRelease() { pc::AddExitHandler(ReleaseSwap); }
