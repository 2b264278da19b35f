// Placeholders for the operations not drawn yet: they accept their
// arguments and draw nothing.
#include "pc/graph/graph.h"

namespace pc::graph {

namespace {
int last_result = GraphOk;
}

int GraphResult() {
  int r = last_result;
  last_result = GraphOk;
  return r;
}
const char* GraphErrorMessage(int) { return "Graphics error"; }
int RegisterEgaVgaDriver() { return EgaDriver; }
int RegisterStrokedFont(int font) { return font; }
void InitGraph(int& driver, int& mode, const char*) {
  if (driver == Detect) {
    driver = VgaDriver;
    mode = VgaHigh;
  }
}
void CloseGraph() {}
void GraphDefaults() {}
bool GraphicsActive() { return false; }
int GetMaxX() { return 639; }
int GetMaxY() { return 349; }
int GetMaxColor() { return 15; }
void GetAspectRatio(int& x_aspect, int& y_aspect) {
  x_aspect = 7750;
  y_aspect = 10000;
}
void SetViewPort(int, int, int, int, bool) {}
ViewPortType GetViewSettings() { return {0, 0, 639, 349, true}; }
void ClearViewPort() {}
void ClearDevice() {}
void SetColor(int) {}
int GetColor() { return 15; }
void SetBkColor(int) {}
int GetBkColor() { return 0; }
void SetPalette(int, int) {}
void SetAllPalette(const PaletteType&) {}
PaletteType GetPalette() { return GetDefaultPalette(); }
PaletteType GetDefaultPalette() { return {16, {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}}; }
void PutPixel(int, int, int) {}
int GetPixel(int, int) { return 0; }
void MoveTo(int, int) {}
void MoveRel(int, int) {}
int GetX() { return 0; }
int GetY() { return 0; }
void SetLineStyle(int, uint16_t, int) {}
LineSettingsType GetLineSettings() { return {SolidLine, 0xFFFF, NormalWidth}; }
void SetWriteMode(int) {}
int GetWriteMode() { return CopyPut; }
void Line(int, int, int, int) {}
void LineTo(int, int) {}
void LineRel(int, int) {}
void Rectangle(int, int, int, int) {}
void DrawPoly(int, const PointType*) {}
void SetFillStyle(int, int) {}
void SetFillPattern(const uint8_t*, int) {}
FillSettingsType GetFillSettings() { return {SolidFill, 15}; }
void GetFillPattern(uint8_t pattern[8]) {
  for (int i = 0; i < 8; ++i) pattern[i] = 0xFF;
}
const uint8_t* PredefinedFillPattern(int) {
  static const uint8_t empty[8] = {};
  return empty;
}
void Bar(int, int, int, int) {}
void FillPoly(int, const PointType*) {}
void FloodFill(int, int, int) {}
void Circle(int, int, int) {}
void Arc(int, int, int, int, int) {}
void PieSlice(int, int, int, int, int) {}
void Ellipse(int, int, int, int, int, int) {}
void FillEllipse(int, int, int, int) {}
void Sector(int, int, int, int, int, int) {}
ArcCoordsType GetArcCoords() { return {}; }
size_t ImageBytes(int, int) { return 0; }
bool ReadImageHeader(const uint8_t*, size_t, int&, int&) { return false; }
size_t ImageSize(int, int, int, int) { return 0; }
bool GetImage(int, int, int, int, uint8_t*, size_t) { return false; }
void PutImage(int, int, const uint8_t*, size_t, int) {}
void SetTextStyle(int, int, int) {}
void SetTextJustify(int, int) {}
void SetUserCharSize(int, int, int, int) {}
TextSettingsType GetTextSettings() { return {DefaultFont, HorizDir, 1, LeftText, TopText}; }
void OutTextXY(int, int, std::string_view) {}
void OutText(std::string_view) {}
int TextWidth(std::string_view) { return 0; }
int TextHeight(std::string_view) { return 0; }

}  // namespace pc::graph
