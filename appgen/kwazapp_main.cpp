// kwazapp: the KWAZ bulletin-board application generator.
#include "appgen/application_generator.h"
#include "pc/machine.h"

namespace {

int kwazapp_main(int, char**) { return appgen::RunApplicationGenerator(); }

}  // namespace

int main(int argc, char** argv) { return pc::RunProgram(argc, argv, kwazapp_main); }
