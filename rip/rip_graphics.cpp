// Graphics set-up and teardown of the RIPscrip viewer.
#include "rip/rip_graphics.h"

#include "pc/console.h"
#include "pc/graph/graph.h"
#include "pc/machine.h"

namespace graph = pc::graph;

// Has to run before the first StartRipGraphics, whose InitGraph asks for the EGA driver registered
// here.
void RegisterGraphics() {
  graph::RegisterEgaVgaDriver();
  for (int font : {graph::GothicFont, graph::SansSerifFont, graph::SmallFont, graph::TriplexFont})
    graph::RegisterStrokedFont(font);
}

void StartRipGraphics() {
  int driver = graph::EgaDriver;
  int mode = graph::EgaHigh;
  graph::InitGraph(driver, mode, "");
  const int result = graph::GraphResult();
  if (result != graph::GraphOk) {
    // The messages go through the text console, and Halt keeps ClearDevice from running without
    // graphics.
    pc::ClearScreen();
    pc::ConsoleWriteLine("Graphics error:");
    pc::ConsoleWriteLine(graph::GraphErrorMessage(result));
    pc::ConsoleWriteLine("Program aborted...");
    pc::Halt(1);
  }
  graph::ClearDevice();
}

void EndRipGraphics() {
  graph::CloseGraph();
  // Set after CloseGraph, so the caller gets mode 3 whichever text mode was active before.
  pc::SetConsoleTextMode(3);
}
