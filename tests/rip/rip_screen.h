// The RIPscrip tests' view of the graphics screen: RIPscrip text drawn
// in-process on the real virtual PC, and the 640x350 pixel values read
// straight from the four planes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rip_test {

using Screen = std::vector<uint8_t>;  // 640 x 350 pixel values, row by row
constexpr int Width = 640;
constexpr int Height = 350;

// Graphics started (once per process), the library's defaults, a cleared
// screen and an empty clipboard: the state at the start of a view.
void StartView();
// Scans `text` as a file's contents and executes the pending command at
// its end.
void DrawRip(const std::string& text);
Screen ReadScreen();
inline uint8_t At(const Screen& s, int x, int y) { return s[static_cast<size_t>(y * Width + x)]; }
// Pixels that differ, and where the first one is ("" when none).
int CountDifferences(const Screen& a, const Screen& b, std::string* first = nullptr);
int CountColour(const Screen& s, uint8_t colour);

}  // namespace rip_test
