// Direct pixel, Bezier, polygons, clipboard, region copy, icons and reset.
#include "rip/rip_drawing.h"

#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "pc/dos.h"
#include "pc/graph/graph.h"
#include "pc/ports.h"
#include "pc/vga_ports.h"
#include "pc/video_memory.h"
#include "rip/meganum.h"
#include "rip/rip_clipboard.h"
#include "rip/rip_command.h"

namespace graph = pc::graph;

uint16_t CurrentColour = 0;

namespace {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 350;
constexpr uint8_t GraphicsReadMapSelect = 0x04;

// Heap memory that may not be there: null instead of an exception.
std::unique_ptr<uint8_t[]> reserve(size_t bytes) {
  if (bytes == 0) return nullptr;
  return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[bytes]);
}

// The rectangle as a library image, or null when it is too big for one or
// memory is short.
std::unique_ptr<uint8_t[]> get_image(int x0, int y0, int x1, int y1, size_t& length) {
  length = graph::ImageSize(x0, y0, x1, y1);
  std::unique_ptr<uint8_t[]> image = reserve(length);
  if (image && !graph::GetImage(x0, y0, x1, y1, image.get(), length)) image.reset();
  if (!image) length = 0;
  return image;
}

int round_half_away(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

void DrawDirectPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return;
  const uint32_t offset = static_cast<uint32_t>(y * (ScreenWidth / 8) + x / 8);
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
  pc::DisableInterrupts();
  for (uint8_t plane = 0; plane < 4; ++plane) {
    pc::OutPort(pc::GraphicsIndexPort, GraphicsReadMapSelect);
    pc::OutPort(pc::GraphicsDataPort, plane);
    uint8_t byte = pc::PeekGraphics(offset);
    pc::OutPort(pc::SequencerIndexPort, pc::SequencerMapMask);
    pc::OutPort(pc::SequencerDataPort, static_cast<uint8_t>(1 << plane));
    byte = (CurrentColour >> plane & 1) ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
    pc::PokeGraphics(offset, byte);
  }
  pc::OutPort(pc::SequencerIndexPort, pc::SequencerMapMask);
  pc::OutPort(pc::SequencerDataPort, 0x0F);
  // Plane 0 for reading again: the register default the library's driver
  // keeps between its own operations.
  pc::OutPort(pc::GraphicsIndexPort, GraphicsReadMapSelect);
  pc::OutPort(pc::GraphicsDataPort, 0);
  pc::EnableInterrupts();
}

void DrawBezier(const int p[8], int count) {
  if (count < 1) return;
  // The curve's points, each segment a line from the one before.
  static std::vector<graph::PointType> points;  // scratch, kept for its capacity
  points.assign(1, {p[0], p[1]});
  const double step = 1.0 / count;
  for (double t = 0; t < 1; t += step) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
    points.push_back({round_half_away(a * p[0] + b * p[2] + c * p[4] + d * p[6]),
                      round_half_away(a * p[1] + b * p[3] + c * p[5] + d * p[7])});
  }
  points.push_back({p[6], p[7]});
  // As one polyline the segments are drawn in one pass, as they are line
  // by line, unless a point after the second comes back to the first: a
  // polyline would end a figure there.
  bool returns = false;
  for (size_t i = 2; i < points.size() && !returns; ++i)
    returns = points[i].x == points[0].x && points[i].y == points[0].y;
  if (!returns) {
    graph::DrawPoly(int(points.size()), points.data());
    return;
  }
  for (size_t i = 1; i < points.size(); ++i) graph::Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

void DrawRipPolygon(PolygonKind kind, int count, std::string_view digits) {
  const bool closed = kind != PolygonKind::Open;
  const int limit = closed ? MaxPolygonVertices - 1 : MaxPolygonVertices;
  if (count > limit) count = limit;
  if (count < 1) return;
  graph::PointType vertices[MaxPolygonVertices];
  for (int i = 0; i < count; ++i) {
    vertices[i].x = LowWord(RipParameter(digits, 4 * i + 1, 2));
    vertices[i].y = LowWord(RipParameter(digits, 4 * i + 3, 2));
  }
  int total = count;
  if (closed) vertices[total++] = vertices[0];
  if (kind == PolygonKind::Filled) {
    graph::FillPoly(total, vertices);
  } else {
    graph::DrawPoly(total, vertices);
  }
}

void CopyToClipboard(int x0, int y0, int x1, int y1) {
  ReleaseRipClipboard();
  size_t length = 0;
  std::unique_ptr<uint8_t[]> image = get_image(x0, y0, x1, y1, length);
  StoreRipClipboard(std::move(image), length);
}

void PasteClipboard(int x, int y, int mode) {
  if (RipClipboard.Image) graph::PutImage(x, y, RipClipboard.Image.get(), RipClipboard.Length, mode);
}

void CopyRegion(int x0, int y0, int x1, int y1, int line) {
  x0 &= ~7;            // down to a multiple of 8
  x1 = (x1 + 7) & ~7;  // up to a multiple of 8
  size_t length = 0;
  std::unique_ptr<uint8_t[]> image = get_image(x0, y0, x1, y1, length);
  if (image) graph::PutImage(x0, line, image.get(), length, graph::CopyPut);
}

bool IsPlainIconName(std::string_view name) {
  if (name.empty()) return false;
  if (name.find_first_of(":\\/") != std::string_view::npos) return false;
  return name.find("..") == std::string_view::npos;
}

void DrawIcon(int x, int y, int mode, bool keep, std::string_view name) {
  if (!IsPlainIconName(name)) return;
  uint16_t handle = 0;
  if (pc::DosOpenFile(name, pc::DosAccess::Read, handle) != pc::DosOk) return;
  uint32_t size = 0;
  std::unique_ptr<uint8_t[]> image;
  if (pc::DosGetFileSize(handle, size) == pc::DosOk && size > 0 && size <= MaxIconFileBytes)
    image = reserve(size);
  uint32_t have = 0;
  while (image && have < size) {
    uint16_t got = 0;
    const uint32_t want = size - have < 0xFFFF ? size - have : 0xFFFF;
    if (pc::DosReadFile(handle, image.get() + have, static_cast<uint16_t>(want), got) != pc::DosOk || got == 0)
      break;
    have += got;
  }
  pc::DosCloseFile(handle);
  if (!image || have == 0) return;
  graph::PutImage(x, y, image.get(), have, mode);
  if (keep) StoreRipClipboard(std::move(image), have);
}

void ResetRipScreen() {
  graph::SetViewPort(0, 0, graph::GetMaxX(), graph::GetMaxY(), true);
  graph::ClearDevice();
  ReleaseRipClipboard();
}
