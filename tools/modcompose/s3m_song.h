// The demo pack's S3M module, composed as data.
#pragma once
#include "tools/modcompose/s3m_writer.h"

namespace modcompose {

S3mSong ComposeDemoS3m();

}  // namespace modcompose
