// The music of kwazapp, composed as data: drum lines as step strings, the
// melodies as note:length lists, the bass and the chord arpeggios made from
// each bar's chord.
#pragma once
#include "tools/modcompose/mod_writer.h"

namespace modcompose {

ModSong ComposeThrash();

}  // namespace modcompose
