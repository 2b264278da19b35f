// ormu, the art-pack viewer, on the virtual PC.
#include "pc/machine.h"
#include "shell/startup.h"

int main(int argc, char** argv) { return pc::RunProgram(argc, argv, OrmuMain); }
