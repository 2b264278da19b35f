#include "pc/display/host_library.h"

#include <dlfcn.h>

namespace pc::host {

void* OpenHostLibrary(const char* file_name) {
  // Lazy binding: only the functions looked up are called.
  return dlopen(file_name, RTLD_LAZY | RTLD_LOCAL);
}

void* FindHostFunction(void* library, const char* name) { return dlsym(library, name); }

}  // namespace pc::host
