// kwazapp's one straight run: music from "thrash.dat", the title picture
// with its "..pause.." animation, the form of eight questions, the
// initials, the closing picture with its cycling texts, the application
// file, and the music played out.
#pragma once

namespace appgen {

// The whole program; its result is the exit code (0, or the DOS error
// code when the application file cannot be written).
int RunApplicationGenerator();

}  // namespace appgen
