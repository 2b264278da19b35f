// Starting and ending a program on the virtual PC.
//
// A program's main calls RunProgram with its own entry point. The machine is
// set up from the VPC_* settings of the environment (display, key script,
// capture folder, sound, drives...), the program runs, and at its end the
// exit handlers run, the headless capture files and the terminal copy of the
// screen are written, and the exit code is returned.
//
//   VPC_DISPLAY=headless|window  which display (default: window when a
//                                display server is reachable)
//   VPC_SCRIPT=FILE              key script of a headless run
//   VPC_CAPTURE=DIR              where shots, texts and last.* go
#pragma once

namespace pc {

using ProgramMain = int (*)(int argc, char** argv);

int RunProgram(int argc, char** argv, ProgramMain program_main);

// End the program now with `exit_code` (the exit handlers run first).
[[noreturn]] void Halt(int exit_code);

// Exit handlers run, last registered first, whichever way the program ends.
using ExitHandler = void (*)();
void AddExitHandler(ExitHandler handler);

}  // namespace pc
