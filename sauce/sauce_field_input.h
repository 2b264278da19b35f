// The SAUCE form's two input kinds, read at the cursor with the cursor
// shown: a line of at most `width` characters (Esc gives ""), and a date
// typed as YY/DD/MM with the slashes added automatically (Esc gives "";
// Enter only once all eight characters are there).
#pragma once
#include <cstddef>
#include <string>

#include "sauce/sauce_editor.h"

std::string ReadFieldLine(size_t width);
std::string ReadFieldDate();
