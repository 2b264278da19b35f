#include "pc/display/sdl_library.h"

#include <dlfcn.h>

namespace pc::host {
namespace {

SdlLibrary* load() {
  static SdlLibrary library;
  // Lazy binding: of the thousands of symbols SDL's fifty-odd libraries
  // import, a run calls few; those built for immediate binding bind now
  // anyway. Every function used here is looked up below, so a missing one
  // still shows at once.
  void* handle = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  bool complete = true;
#define VPC_SDL_RESOLVE(name)                                                            \
  library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, "SDL_" #name)); \
  complete = complete && library.name != nullptr;
  VPC_SDL_FUNCTIONS(VPC_SDL_RESOLVE)
  VPC_SDL_RESOLVE(GetWindowWMInfo)
#undef VPC_SDL_RESOLVE
  return complete ? &library : nullptr;
}

}  // namespace

const SdlLibrary* LoadSdl() {
  static const SdlLibrary* library = load();
  return library;
}

}  // namespace pc::host
