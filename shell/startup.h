// The program's run from start to end: checks, settings, the opening
// glide, the browser, the closing glide, the settings written back and the
// start directory made current again.
#pragma once

// The program's entry on the virtual PC; returns the exit code.
int OrmuMain(int argc, char** argv);

// The usage text of "-?" and "/?", on the console.
void ShowUsage();

// Make the drive and directory of `StartDirectory` current again.
void ReturnToStartDirectory();

// Free memory the program needs, in bytes.
constexpr unsigned RequiredFreeMemory = 69000;
