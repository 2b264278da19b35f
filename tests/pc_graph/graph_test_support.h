// Helpers of the graphics library's tests: start graphics in a known
// state, read pixels straight from the planes, and compare regions with
// pictures written as text (one character a pixel: '.' for 0, then the
// hex digit of the value).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace graph_test {

// Registers the driver and fonts, starts 640x350 and asserts success.
void StartGraphics();
// The value of a screen pixel, read plane by plane through the ports.
int ScreenPixel(int x, int y);
// The whole 640x350 screen, one value a pixel, row by row.
std::vector<uint8_t> ReadScreen();
// Rows y0..y1 of columns x0..x1, each row ended by '\n'.
std::string Picture(int x0, int y0, int x1, int y1);
// Number of pixels of value `colour` on the whole screen.
int CountPixels(int colour);
// Compares the region with the stored text picture `name` (tests/pc_graph/
// golden/); UPDATE_GOLDEN=1 writes it anew.
void ExpectGolden(const std::string& name, int x0, int y0, int x1, int y1);
// Writes the screen as a PNG into the build folder, for looking at.
void SaveScreenshot(const std::string& name);

}  // namespace graph_test
