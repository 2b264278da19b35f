/*
 * Binds the listed libxmp functions through the shared host library loader.
 */
#include "pc/sound/xmp_library.h"

namespace pc::host {

const XmpLibrary* LoadXmp() { VPC_LOAD_HOST_LIBRARY(XmpLibrary, "libxmp.so.4", VPC_XMP_FUNCTIONS) }

}  // namespace pc::host
