// RunExternalViewer: a command run through the command interpreter (COMSPEC)
// with the program's state swapped out meanwhile. Failures are reported in
// a message box: no swap ("Couldn't initialize swap - External application
// not ran." / "Hit a key.."), or the DOS error that kept the interpreter
// from starting ("Hit a key.. (error=N)"). The viewer's own exit code is
// not looked at. The swap file exists only while the command runs.
#pragma once
#include <string_view>

void RunExternalViewer(std::string_view command);
