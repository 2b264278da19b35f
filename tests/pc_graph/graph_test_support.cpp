/*
 * Starts the 640x350 screen for a test and reads the result back through the VGA ports and video
 * memory, so that drawing is not judged by the library's own GetPixel. A pixel's four bits lie in
 * four planes, which the readers select in turn, leaving plane 0 selected afterwards. Text
 * pictures are built pixel by pixel and compared with stored files, while counting works on a copy
 * of the whole screen.
 */
#include "graph_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "pc/frame_png.h"
#include "pc/graph/graph.h"
#include "pc/ports.h"
#include "pc/vga/vga.h"
#include "pc/vga_ports.h"
#include "pc/video_memory.h"

namespace graph_test {

namespace g = pc::graph;

void StartGraphics() {
  g::RegisterEgaVgaDriver();
  for (int font : {g::GothicFont, g::SansSerifFont, g::SmallFont, g::TriplexFont}) g::RegisterStrokedFont(font);
  int driver = g::EgaDriver, mode = g::EgaHigh;
  g::InitGraph(driver, mode, "");
  // A failed assertion returns from this helper only; the calling test goes on.
  ASSERT_EQ(g::GraphResult(), g::GraphOk);
}

int ScreenPixel(int x, int y) {
  int value = 0;
  for (int plane = 0; plane < 4; ++plane) {
    pc::OutPort(pc::GraphicsIndexPort, 0x04);
    pc::OutPort(pc::GraphicsDataPort, uint8_t(plane));
    // Eight pixels share a byte, leftmost in bit 7: pixel (9, 1) is at offset 81, mask 0x40. The
    // coordinates are not checked, so they must be on the screen.
    if (pc::PeekGraphics(uint32_t(y * 80 + x / 8)) & (0x80 >> (x % 8))) value |= 1 << plane;
  }
  pc::OutPort(pc::GraphicsIndexPort, 0x04);
  pc::OutPort(pc::GraphicsDataPort, 0);
  return value;
}

std::vector<uint8_t> ReadScreen() {
  std::vector<uint8_t> pixels(640 * 350, 0);
  for (int plane = 0; plane < 4; ++plane) {
    pc::OutPort(pc::GraphicsIndexPort, 0x04);
    pc::OutPort(pc::GraphicsDataPort, uint8_t(plane));
    for (uint32_t offset = 0; offset < 80 * 350; ++offset) {
      const uint8_t bits = pc::PeekGraphics(offset);
      // Nothing to add, as the pixels start at 0.
      if (bits == 0) continue;
      for (int b = 0; b < 8; ++b)
        if (bits & (0x80 >> b)) pixels[offset * 8 + uint32_t(b)] |= uint8_t(1 << plane);
    }
  }
  pc::OutPort(pc::GraphicsIndexPort, 0x04);
  pc::OutPort(pc::GraphicsDataPort, 0);
  return pixels;
}

std::string Picture(int x0, int y0, int x1, int y1) {
  std::string out;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      int v = ScreenPixel(x, y);
      out += v == 0 ? '.' : "0123456789ABCDEF"[v];
    }
    out += '\n';
  }
  return out;
}

int CountPixels(int colour) {
  int count = 0;
  for (uint8_t v : ReadScreen()) count += v == colour;
  return count;
}

void ExpectGolden(const std::string& name, int x0, int y0, int x1, int y1) {
  const std::string path = std::string(ORMU_SOURCE_DIR) + "/tests/pc_graph/golden/" + name + ".txt";
  const std::string actual = Picture(x0, y0, x1, y1);
  const char* update = std::getenv("UPDATE_GOLDEN");
  // An update run stores the picture and returns without comparing anything.
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path) << actual;
    return;
  }
  std::ifstream in(path);
  ASSERT_TRUE(in.good()) << "missing " << path << " (UPDATE_GOLDEN=1 makes it)";
  std::stringstream stored;
  stored << in.rdbuf();
  if (stored.str() != actual) {
    const std::string out = std::string(ORMU_BINARY_DIR) + "/" + name + ".txt";
    std::ofstream(out) << actual;
    // This failure is not fatal, so a test with several pictures still checks the rest.
    ADD_FAILURE() << name << " differs from the stored picture; this run's: " << out;
  }
}

void SaveScreenshot(const std::string& name) {
  auto frame = std::make_unique<pc::Frame>();
  pc::vga::ScanOutFrame(*frame, 0);
  pc::WriteFramePng(*frame, std::string(ORMU_BINARY_DIR) + "/" + name + ".png");
}

}  // namespace graph_test
