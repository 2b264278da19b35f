/*
 * Binds zlib's compress2 and compressBound at run time from libz.so.1, so callers must handle a
 * null result.
 */
#include "pc/display/zlib_library.h"

namespace pc::host {

const ZlibLibrary* LoadZlib() { VPC_LOAD_HOST_LIBRARY(ZlibLibrary, "libz.so.1", VPC_ZLIB_FUNCTIONS) }

}  // namespace pc::host
