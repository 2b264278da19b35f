// zlib, loaded when the first picture is packed for a terminal.
#pragma once
#include <zlib.h>

#include "pc/display/host_library.h"

namespace pc::host {

#define VPC_ZLIB_FUNCTIONS(X) X(compress2) X(compressBound)

struct ZlibLibrary {
  VPC_ZLIB_FUNCTIONS(VPC_HOST_FUNCTION_MEMBER)
};

// The loaded library, or null when zlib is not installed.
const ZlibLibrary* LoadZlib();

}  // namespace pc::host
