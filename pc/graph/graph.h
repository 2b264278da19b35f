// The graphics library of the virtual PC: a BGI-style library for the
// 16-colour planar modes (EGA 640x350, VGA 640x480), drawing into the VGA
// planes through the card's ports and A000h window as a device driver does,
// so scan-out, screenshots and the window see its output like any other.
//
// Conventions of the library:
// - Coordinates are pixels relative to the viewport's top-left corner, y
//   downwards; rectangles include both corners. With clipping on, every
//   pixel outside the viewport is dropped; nothing is ever drawn outside the
//   screen, whatever the coordinates.
// - Errors are never thrown: an operation that refuses its arguments leaves
//   the settings unchanged and records a result code, which GraphResult
//   returns (and resets to GraphOk).
// - Colours are pixel values 0..15 (palette indexes); palette entries are
//   6-bit EGA colour values 0..63.
// - Angles are degrees, 0 = 3 o'clock, counter-clockwise.
//
// Names follow the library's operations in verb-object form: initgraph ->
// InitGraph, setviewport -> SetViewPort, outtextxy -> OutTextXY, and so on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pc::graph {

// ---- Result codes and their messages -------------------------------------

enum GraphResultCode : int {
  GraphOk = 0,
  GraphNoInitGraph = -1,
  GraphNotDetected = -2,
  GraphFileNotFound = -3,
  GraphInvalidDriver = -4,
  GraphNoLoadMem = -5,
  GraphNoScanMem = -6,
  GraphNoFloodMem = -7,
  GraphFontNotFound = -8,
  GraphNoFontMem = -9,
  GraphInvalidMode = -10,
  GraphError = -11,
  GraphIoError = -12,
  GraphInvalidFont = -13,
  GraphInvalidFontNum = -14,
  GraphInvalidDeviceNum = -15,
  GraphInvalidVersion = -18,
};

// The last result code, reset to GraphOk by the call.
int GraphResult();
// The library's message text for a result code ("No error", "Graphics
// error", ...); codes without a message give "Graphics error".
const char* GraphErrorMessage(int code);

// ---- Drivers, modes, fonts -----------------------------------------------

// Driver numbers and modes of InitGraph.
constexpr int Detect = 0;     // pick the best driver and mode of the card
constexpr int EgaDriver = 3;  // modes: EgaHigh
constexpr int VgaDriver = 9;  // modes: VgaHigh
constexpr int EgaHigh = 1;    // 640x350, 16 colours (video mode 10h)
constexpr int VgaHigh = 2;    // 640x480, 16 colours (video mode 12h)

// Font numbers.
constexpr int DefaultFont = 0;  // built-in 8x8 bitmap font
constexpr int TriplexFont = 1;
constexpr int SmallFont = 2;
constexpr int SansSerifFont = 3;
constexpr int GothicFont = 4;

// Registers the EGA/VGA device driver held in the program's memory, so that
// InitGraph needs no driver file; returns the driver number (EgaDriver)
// or a negative result code. Without it InitGraph fails with
// GraphFileNotFound (there are no driver files on this machine).
int RegisterEgaVgaDriver();
// Registers stroked font 1..4 from memory; returns the font number or
// GraphInvalidFontNum. A stroked font not registered cannot be selected:
// SetTextStyle then records GraphFontNotFound and keeps the default font.
int RegisterStrokedFont(int font);

// Starts graphics. `driver` Detect picks VgaDriver/VgaHigh on a VGA and
// EgaDriver/EgaHigh on an EGA and writes the choice back into driver and
// mode. `path` is where driver files would be looked for (unused: only
// registered drivers load). On success the video mode is set, the screen
// cleared and every setting takes its default (see GraphDefaults); on
// failure driver becomes the (negative) result code and nothing changes.
void InitGraph(int& driver, int& mode, const char* path);
// Leaves graphics: the video mode that was current before InitGraph comes
// back. Without InitGraph it does nothing.
void CloseGraph();
// Every setting back to its default, as after InitGraph: full-screen
// viewport with clipping, default palette, background 0, colour 15 (the
// highest), solid lines of normal width, copy write mode, solid fill in the
// highest colour with an all-ones user pattern, default font horizontal at
// size 1 justified left/top, current position (0,0). The screen is untouched.
void GraphDefaults();
bool GraphicsActive();

int GetMaxX();      // 639
int GetMaxY();      // 349 (EgaHigh) or 479 (VgaHigh)
int GetMaxColor();  // 15
// The aspect ratio of a pixel: a circle's y radius is radius * x / y
// (EgaHigh: 7750 / 10000; VgaHigh: 10000 / 10000).
void GetAspectRatio(int& x_aspect, int& y_aspect);

// ---- Viewport, clearing ---------------------------------------------------

struct ViewPortType {
  int left, top, right, bottom;  // absolute screen coordinates, inclusive
  bool clip;
};

// Corners in absolute screen coordinates. Corners off the screen or
// inverted (right < left, bottom < top) are refused with GraphError and the
// old viewport stays. Moves the current position to (0,0).
void SetViewPort(int left, int top, int right, int bottom, bool clip);
ViewPortType GetViewSettings();
// The whole viewport in the background colour (pixel value 0), current
// position to (0,0); write mode and fill settings play no part.
void ClearViewPort();
// The whole screen in the background colour, current position to (0,0);
// the viewport setting stays.
void ClearDevice();

// ---- Colours and palette -------------------------------------------------

void SetColor(int colour);  // low 4 bits kept, as the planes keep them
int GetColor();
// Background colour: palette entry 0 takes the EGA value of entry `colour`.
void SetBkColor(int colour);
int GetBkColor();

constexpr int PaletteSize = 16;
struct PaletteType {
  uint8_t size;              // 16
  int8_t colors[PaletteSize];  // EGA values 0..63; -1 leaves the entry
};
// Entry 0..15 takes EGA value 0..63 (attribute controller palette register);
// every pixel of that value changes colour at once. Out of range: GraphError.
void SetPalette(int entry, int value);
// Entries 0..size-1 from colors; -1 leaves an entry. Any other value out of
// 0..63, or size out of 1..16: GraphError and nothing changes.
void SetAllPalette(const PaletteType& palette);
PaletteType GetPalette();
PaletteType GetDefaultPalette();  // 0..5, 20, 7, 56..63

// ---- Pixels and the current position --------------------------------------

void PutPixel(int x, int y, int colour);  // copy, clipped; no write mode
int GetPixel(int x, int y);               // 0 outside the screen
void MoveTo(int x, int y);
void MoveRel(int dx, int dy);
int GetX();
int GetY();

// ---- Lines ------------------------------------------------------------------

enum LineStyle : int {
  SolidLine = 0,
  DottedLine = 1,
  CenterLine = 2,
  DashedLine = 3,
  UserBitLine = 4,
};
constexpr int NormalWidth = 1;
constexpr int ThickWidth = 3;

enum WriteMode : int {
  CopyPut = 0,
  XorPut = 1,
  OrPut = 2,   // images only
  AndPut = 3,  // images only
  NotPut = 4,  // images only
};

struct LineSettingsType {
  int style;
  uint16_t pattern;  // the user pattern (kept whatever the style)
  int thickness;
};

// Style 0..4 (pattern used only by UserBitLine, bit 15 = first pixel),
// thickness NormalWidth or ThickWidth; anything else: GraphError, unchanged.
void SetLineStyle(int style, uint16_t pattern, int thickness);
LineSettingsType GetLineSettings();
// CopyPut or XorPut for lines, rectangles and polylines.
void SetWriteMode(int mode);
int GetWriteMode();

// Line between two points, both included, in colour, style, thickness and
// write mode. The current position does not move.
void Line(int x0, int y0, int x1, int y1);
void LineTo(int x, int y);      // from the current position, which moves
void LineRel(int dx, int dy);
// The four edges, each corner pixel drawn once (corners in any order).
void Rectangle(int left, int top, int right, int bottom);

struct PointType {
  int x, y;
};
// Lines between `count` consecutive points (a closed figure repeats its
// first point). Fewer than 2 points draw nothing.
void DrawPoly(int count, const PointType* points);

// ---- Fills -------------------------------------------------------------------

enum FillPattern : int {
  EmptyFill = 0,
  SolidFill,
  LineFill,
  LtSlashFill,
  SlashFill,
  BkSlashFill,
  LtBkSlashFill,
  HatchFill,
  XHatchFill,
  InterleaveFill,
  WideDotFill,
  CloseDotFill,
  UserFill,
};

struct FillSettingsType {
  int pattern;  // 0..12
  int colour;
};

// Pattern 0..12 (12 = the stored user pattern) in colour 0..15; anything
// else: GraphError, unchanged. Patterns align to screen coordinates; clear
// bits are drawn in the background colour.
void SetFillStyle(int pattern, int colour);
// The 8 rows of a user pattern (bit 7 = leftmost pixel) and its colour;
// selects UserFill.
void SetFillPattern(const uint8_t pattern[8], int colour);
FillSettingsType GetFillSettings();
void GetFillPattern(uint8_t pattern[8]);  // the stored user pattern
// The 8 rows of a predefined pattern 0..11 (EmptyFill for other numbers).
const uint8_t* PredefinedFillPattern(int pattern);

// Filled rectangle including its edges, no outline, always copy.
void Bar(int left, int top, int right, int bottom);
// Filled polygon (even-odd rule, closed implicitly), then its outline with
// DrawPoly's style, thickness and write mode. Any count is accepted;
// fewer than 2 points draw nothing.
void FillPoly(int count, const PointType* points);
// Border fill from the seed: every pixel 4-connected to it whose value is
// not `border` takes the fill pattern, up to the border or the viewport's
// edges. A seed outside the viewport or on a border pixel fills nothing.
void FloodFill(int x, int y, int border);

// ---- Circles and arcs -----------------------------------------------------------
// Outlines are always solid, in the drawing colour and thickness. Circular
// figures use the aspect ratio (y radius = radius * x_aspect / y_aspect,
// truncated); elliptical ones take both radii as given. A negative radius
// counts as its absolute value.

void Circle(int x, int y, int radius);
void Arc(int x, int y, int start_angle, int end_angle, int radius);
// Arc plus the two radii from its ends to the centre, filled with the fill
// pattern and outlined.
void PieSlice(int x, int y, int start_angle, int end_angle, int radius);
void Ellipse(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius);
void FillEllipse(int x, int y, int x_radius, int y_radius);
void Sector(int x, int y, int start_angle, int end_angle, int x_radius, int y_radius);

struct ArcCoordsType {
  int x, y;            // centre
  int x_start, y_start;
  int x_end, y_end;
};
// The centre and end points of the last arc, circle, ellipse or slice.
ArcCoordsType GetArcCoords();

// ---- Images ----------------------------------------------------------------------
// Image format: a 4-byte header of two little-endian 16-bit words, width-1
// and height-1, then for each pixel row, top to bottom, four rows of
// ceil(width/8) bytes: plane 3, 2, 1, 0 (bit k of the pixel value in plane
// k), bit 7 of each byte the leftmost pixel; then 2 trailing bytes. This is
// also the icon file format.

constexpr size_t ImageHeaderBytes = 4;
constexpr size_t ImageTrailerBytes = 2;
// Bytes of one plane row of an image `width` pixels wide.
constexpr size_t ImagePlaneRowBytes(int width) { return size_t(width + 7) / 8; }
// Bytes of a whole image of width x height (header, planes, trailer); 0 for
// sizes the header cannot hold (< 1 or > 65536).
size_t ImageBytes(int width, int height);
// The width and height a buffer's header announces; false when the buffer
// is shorter than a header.
bool ReadImageHeader(const uint8_t* image, size_t length, int& width, int& height);

// Bytes needed by GetImage for the rectangle (corners in any order). The
// whole size is returned, even beyond 64 KB, as the buffers here are not
// segment-bound. 0 when the rectangle is too big for the header.
size_t ImageSize(int left, int top, int right, int bottom);
// Copies the rectangle (corners in any order, relative to the viewport,
// not clipped; pixels off the screen read as 0) into `buffer`. Writes
// nothing and returns false (GraphError) when `capacity` is less than
// ImageSize.
bool GetImage(int left, int top, int right, int bottom, uint8_t* buffer, size_t capacity);
// Draws an image with its top-left corner at (x, y) with write mode
// CopyPut, XorPut, OrPut, AndPut or NotPut (other values: CopyPut).
// Clipped to the viewport (when clipping is on) and the screen. Only the
// rows that `length` holds completely are drawn, so a truncated or odd
// buffer never reads past its end.
void PutImage(int x, int y, const uint8_t* image, size_t length, int op);

// ---- Text --------------------------------------------------------------------------

constexpr int HorizDir = 0;
constexpr int VertDir = 1;
enum TextJustify : int {
  LeftText = 0,
  CenterText = 1,
  RightText = 2,
  BottomText = 0,
  TopText = 2,
};

struct TextSettingsType {
  int font;
  int direction;
  int char_size;
  int horiz;
  int vert;
};

// Font 0..4, direction HorizDir/VertDir (others count as horizontal),
// size 1..10 (0 is the user size of SetUserCharSize for stroked fonts and
// 1 for the bitmap font; below 0: 1; above 10: 10). Fonts 5..10 (which
// would need font files) and unregistered stroked fonts record
// GraphFontNotFound, other numbers GraphInvalidFontNum; both select the
// default font at the size given.
void SetTextStyle(int font, int direction, int size);
// Horizontal LeftText/CenterText/RightText, vertical BottomText/CenterText/
// TopText; other values: GraphError, unchanged.
void SetTextJustify(int horiz, int vert);
// Scale of stroked fonts at size 0: x by mult_x/div_x, y by mult_y/div_y
// relative to size 4.
void SetUserCharSize(int mult_x, int div_x, int mult_y, int div_y);
TextSettingsType GetTextSettings();
// Text at (x, y) placed by the justification, in the drawing colour and
// the write mode; the current position does not move. Bytes are code page
// 437 (stroked fonts draw 32..126 and skip the rest). Bitmap characters
// not wholly inside the clip rectangle are left out; stroked text is
// clipped pixel by pixel.
void OutTextXY(int x, int y, std::string_view text);
// Text at the current position, which moves by the text's width when
// justified left and horizontal.
void OutText(std::string_view text);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);

}  // namespace pc::graph
