// FindDefaultViewer (see default_viewer.h).
#include "extview/default_viewer.h"

#include <string_view>

#include "pc/dos.h"

// Names form the outer loop, so an earlier name in the last PATH folder beats a later name in the
// first.
std::string FindDefaultViewer() {
  const std::string path = pc::DosGetEnvironment("PATH");
  for (const char* name : DefaultViewerNames) {
    for (size_t at = 0; at < path.size();) {
      size_t end = path.find(';', at);
      if (end == std::string::npos) end = path.size();
      std::string candidate = path.substr(at, end - at);
      // Past the separator; after the last entry this exceeds path.size() and ends the loop.
      at = end + 1;
      if (candidate.empty()) continue;
      if (candidate.back() != '\\') candidate += '\\';
      candidate += name;
      uint8_t attributes = 0;
      if (pc::DosGetFileAttributes(candidate, attributes) == pc::DosOk &&
          !(attributes & pc::DosAttributeDirectory))
        return candidate;
    }
  }
  return {};
}
