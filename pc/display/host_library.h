// Host libraries loaded on first use rather than at program start, so a
// run that never plays a module, writes a capture or sends a picture to a
// terminal does not pay the loader for them (mapping, relocating). Each
// library is a table of its functions, listed once in an X-macro:
//   #define VPC_ZLIB_FUNCTIONS(X) X(compress2) X(compressBound)
//   struct ZlibLibrary { VPC_ZLIB_FUNCTIONS(VPC_HOST_FUNCTION_MEMBER) };
// and filled by VPC_LOAD_HOST_LIBRARY in the loader's body.
#pragma once

namespace pc::host {

// The library's handle, or null when it is not installed.
void* OpenHostLibrary(const char* file_name);

// The function `name` of the library, or null.
void* FindHostFunction(void* library, const char* name);

}  // namespace pc::host

// A member of a table: the pointer of the function, typed by its header.
#define VPC_HOST_FUNCTION_MEMBER(name) decltype(&::name) name = nullptr;

#define VPC_HOST_FUNCTION_RESOLVE(name)                                                           \
  table.name = reinterpret_cast<decltype(table.name)>(::pc::host::FindHostFunction(handle, #name)); \
  complete = complete && table.name != nullptr;

// The body of a loader: the table of `Library` filled from `file_name` on
// the first call, or null for good when the library or one of its
// functions is missing.
#define VPC_LOAD_HOST_LIBRARY(Library, file_name, FUNCTIONS)      \
  static const Library* const loaded = []() -> const Library* {   \
    static Library table;                                         \
    void* const handle = ::pc::host::OpenHostLibrary(file_name);  \
    if (handle == nullptr) return nullptr;                        \
    bool complete = true;                                         \
    FUNCTIONS(VPC_HOST_FUNCTION_RESOLVE)                          \
    return complete ? &table : nullptr;                           \
  }();                                                            \
  return loaded;
