// libxmp, loaded when the first module is loaded: a program that plays
// nothing does not map it.
#pragma once
#include <xmp.h>

#include "pc/display/host_library.h"

namespace pc::host {

#define VPC_XMP_FUNCTIONS(X)                                                                  \
  X(xmp_create_context) X(xmp_free_context) X(xmp_load_module_from_memory)                   \
  X(xmp_release_module) X(xmp_get_module_info) X(xmp_start_player) X(xmp_end_player)         \
  X(xmp_set_player) X(xmp_set_position) X(xmp_play_frame) X(xmp_get_frame_info)

struct XmpLibrary {
  VPC_XMP_FUNCTIONS(VPC_HOST_FUNCTION_MEMBER)
};

// The loaded library, or null when libxmp is not installed.
const XmpLibrary* LoadXmp();

}  // namespace pc::host
