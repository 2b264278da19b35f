// The window's picture: 4:3 geometry with whole vertical scales, area
// sampling of columns, and repainting only what changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "pc/display/sharp_scaler.h"

namespace {

using pc::Frame;
using pc::MaxFrameWidth;
using pc::display::ChangedBands;
using pc::display::FindChangedArea;
using pc::display::FindChangedBands;
using pc::display::FitPicture;
using pc::display::PixelRect;
using pc::display::SharpScaler;

// The height is the largest whole multiple of the line count that fits, the width 4/3 of it
// rounded down, and the rest is split evenly. For 400 lines on 1920x1080 the scale is 2, since 3
// would need 1200 lines: 800 high, 800 * 4 / 3 = 1066 wide, at x (1920 - 1066) / 2 = 427 and y
// 140.
TEST(FitPicture, KeepsFourToThreeWithWholeScalesOfTheLineCount) {
  struct Case {
    int output_w, output_h, lines;
    PixelRect expected;
  };
  const Case cases[] = {
      {1066, 800, 400, {0, 0, 1066, 800}},     // 720x400 or 640x400 text, twice
      {1066, 800, 350, {66, 50, 933, 700}},    // 640x350 twice
      {1066, 800, 480, {213, 160, 640, 480}},  // 640x480 once
      {1280, 960, 480, {0, 0, 1280, 960}},
      {1920, 1080, 400, {427, 140, 1066, 800}},  // desktop fullscreen
      {1920, 1200, 400, {160, 0, 1600, 1200}},
      {300, 200, 400, {17, 0, 266, 200}},  // too small for one: the largest 4:3
      {2000, 400, 400, {733, 0, 533, 400}},
  };
  for (const Case& c : cases) {
    const PixelRect r = FitPicture(c.output_w, c.output_h, c.lines);
    EXPECT_EQ(r.x, c.expected.x) << c.output_w << "x" << c.output_h << " " << c.lines;
    EXPECT_EQ(r.y, c.expected.y) << c.output_w << "x" << c.output_h << " " << c.lines;
    EXPECT_EQ(r.w, c.expected.w) << c.output_w << "x" << c.output_h << " " << c.lines;
    EXPECT_EQ(r.h, c.expected.h) << c.output_w << "x" << c.output_h << " " << c.lines;
  }
}

// Fills only the visible width and height. Rows start MaxFrameWidth apart whatever the width, and
// the tests index pixels the same way.
std::unique_ptr<Frame> make_frame(int width, int height, uint32_t colour = 0) {
  auto frame = std::make_unique<Frame>();
  frame->width = width;
  frame->height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) frame->pixels[y * MaxFrameWidth + x] = colour;
  }
  return frame;
}

// A window surface whose pitch equals its width. The fill 0xDEAD00 marks pixels that no Paint has
// reached.
struct Output {
  int width, height;
  std::vector<uint32_t> pixels;
  Output(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0xDEAD00) {}
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

TEST(SharpScaler, ColumnsAreSampledByAreaAndRowsRepeatWhole) {
  // One white dot column in a black 720x400 frame, shown 1066x800.
  auto frame = make_frame(720, 400);
  // Each dot is 1066 / 720, about 1.48, output pixels wide. Dot 300 spans 444.17 to 445.65, so
  // pixel 444 is about 0.83 white and pixel 445 about 0.65: two mixed pixels and no full one.
  for (int y = 0; y < 400; ++y) frame->pixels[y * MaxFrameWidth + 300] = 0xFFFFFF;
  SharpScaler scaler;
  Output out(1066, 800);
  scaler.Configure(720, 400, {0, 0, 1066, 800});
  scaler.Paint(*frame, {0, 0, 720, 400}, out.pixels.data(), out.width);
  // The picture is grey, so the blue byte stands for the brightness. Summed along a row it should
  // be near 255 * 1066 / 720 = 377; the few units of tolerance leave room for rounding.
  int light = 0;
  int mixed = 0;
  for (int x = 0; x < out.width; ++x) {
    const uint32_t blue = out.at(x, 123) & 0xFF;
    light += static_cast<int>(blue);
    if (blue != 0 && blue != 0xFF) ++mixed;
    EXPECT_EQ(out.at(x, 122), out.at(x, 123)) << x;  // rows 122/123 both show line 61
  }
  // The dot's light is kept (1066 / 720 of a dot), spread over at most one
  // mixed edge pixel on each side.
  EXPECT_NEAR(light, 255 * 1066 / 720, 4);
  EXPECT_LE(mixed, 2);
  // Black in the first and last corner also shows that the paint reached them, as the fill is not
  // black.
  EXPECT_EQ(out.at(0, 0), 0u);
  EXPECT_EQ(out.at(1065, 799), 0u);
}

TEST(SharpScaler, RepaintingTheChangedAreaEqualsAWholeRepaint) {
  struct Case {
    int width, height;
    PixelRect picture;
    PixelRect change;  // in frame pixels
  };
  // The pictures cover enlarging, shrinking, and one output pixel per dot. The cursor is the last
  // two lines of the cell at column 37, row 12: x 9 * 37 = 333, y 16 * 12 + 14 = 206.
  const Case cases[] = {
      {720, 400, {0, 0, 1066, 800}, {9 * 37, 16 * 12 + 14, 9, 2}},  // a cursor
      {720, 400, {17, 0, 266, 200}, {0, 0, 1, 1}},
      {640, 480, {213, 160, 640, 480}, {600, 470, 40, 10}},
      {640, 350, {66, 50, 933, 700}, {100, 0, 200, 350}},
  };
  for (const Case& c : cases) {
    auto before = make_frame(c.width, c.height, 0x102030);
    auto after = make_frame(c.width, c.height, 0x102030);
    for (int y = c.change.y; y < c.change.y + c.change.h; ++y) {
      for (int x = c.change.x; x < c.change.x + c.change.w; ++x) {
        // The pattern varies from dot to dot, so a column or row painted from the wrong place
        // shows. The exclusive-or reaches only the low 16 bits, leaving 0xF0 on top against the
        // background's 0x10: every dot of the rectangle really differs, and the area found must
        // match it exactly.
        after->pixels[y * MaxFrameWidth + x] = 0xF0E0D0 ^ static_cast<uint32_t>(x * 7 + y);
      }
    }
    const PixelRect changed = FindChangedArea(*after, *before);
    EXPECT_EQ(changed.x, c.change.x);
    EXPECT_EQ(changed.y, c.change.y);
    EXPECT_EQ(changed.w, c.change.w);
    EXPECT_EQ(changed.h, c.change.h);

    // The picture is centred, so the margin counts twice: 17 * 2 + 266 = 300.
    const int output_w = c.picture.x * 2 + c.picture.w;
    const int output_h = c.picture.y * 2 + c.picture.h;
    SharpScaler scaler;
    scaler.Configure(c.width, c.height, c.picture);
    Output partial(output_w, output_h);
    Output whole(output_w, output_h);
    // The partial output starts with the whole old picture and then gets only the changed area of
    // the new one. Output pixels that mix a changed dot with an unchanged neighbour must be
    // repainted too, or the two outputs differ at the edges.
    scaler.Paint(*before, {0, 0, c.width, c.height}, partial.pixels.data(), output_w);
    const PixelRect painted = scaler.Paint(*after, changed, partial.pixels.data(), output_w);
    scaler.Paint(*after, {0, 0, c.width, c.height}, whole.pixels.data(), output_w);
    EXPECT_EQ(partial.pixels, whole.pixels) << c.width << "x" << c.height;
    // Painting stays inside the picture and the painted rectangle.
    EXPECT_GE(painted.x, c.picture.x);
    EXPECT_LE(painted.x + painted.w, c.picture.x + c.picture.w);
    for (int y = 0; y < output_h; ++y) {
      for (int x = 0; x < output_w; ++x) {
        const bool inside = x >= c.picture.x && x < c.picture.x + c.picture.w &&
                            y >= c.picture.y && y < c.picture.y + c.picture.h;
        if (!inside) {
          // The margins belong to the caller: even a whole repaint must leave the fill there.
          ASSERT_EQ(whole.at(x, y), 0xDEAD00u) << x << "," << y;
        }
      }
    }
  }
  // Equal frames give an area of width 0, which is how a caller sees that nothing changed.
  auto same = make_frame(720, 400, 5);
  EXPECT_EQ(FindChangedArea(*same, *same).w, 0);
}

TEST(FindChangedBands, SeparateChangesAreSeparateNarrowBands) {
  struct Change {
    int x, y, w, h;
  };
  struct Case {
    const char* what;
    std::vector<Change> changes;
    std::vector<PixelRect> bands;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"a meter at the top and a counter at the bottom",
       {{0, 64, 720, 64}, {54, 368, 18, 16}},
       {{0, 64, 720, 64}, {54, 368, 18, 16}}},
      {"changes fewer lines apart than the gap share a band",
       {{10, 100, 5, 1}, {300, 108, 9, 2}},
       {{10, 100, 299, 10}}},
      {"a gap of exactly the gap's lines separates",
       {{10, 100, 5, 1}, {300, 109, 9, 2}},
       {{10, 100, 5, 1}, {300, 109, 9, 2}}},
      {"more bands than kept: the last takes the rest",
       {{0, 0, 1, 1},   {1, 20, 1, 1},  {2, 40, 1, 1},  {3, 60, 1, 1},  {4, 80, 1, 1},
        {5, 100, 1, 1}, {6, 120, 1, 1}, {7, 140, 1, 1}, {8, 160, 1, 1}, {700, 399, 1, 1}},
       {{0, 0, 1, 1},
        {1, 20, 1, 1},
        {2, 40, 1, 1},
        {3, 60, 1, 1},
        {4, 80, 1, 1},
        {5, 100, 1, 1},
        {6, 120, 1, 1},
        {7, 140, 694, 260}}},
  };
  for (const Case& c : cases) {
    auto before = make_frame(720, 400, 0x203040);
    auto after = make_frame(720, 400, 0x203040);
    for (const Change& change : c.changes) {
      for (int y = change.y; y < change.y + change.h; ++y) {
        for (int x = change.x; x < change.x + change.w; ++x) after->pixels[y * MaxFrameWidth + x] = 0xFFFFFF;
      }
    }
    const ChangedBands found = FindChangedBands(*after, *before);
    // Must stop the test on a mismatch, since the loop below uses the found count to index the
    // expected bands.
    ASSERT_EQ(found.count, static_cast<int>(c.bands.size())) << c.what;
    for (int i = 0; i < found.count; ++i) {
      const PixelRect& got = found.band[i];
      const PixelRect& want = c.bands[static_cast<size_t>(i)];
      EXPECT_TRUE(got.x == want.x && got.y == want.y && got.w == want.w && got.h == want.h)
          << c.what << ", band " << i << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    }
    // Only the lines the caller names are looked at.
    pc::FrameLines middle;
    // No case changes a line from 200 to 299, so a search limited to these finds nothing.
    middle.Add(200, 100);
    EXPECT_EQ(FindChangedBands(*after, *before, middle).count, 0) << c.what;
  }
}

TEST(FindChangedBands, FindsTheEdgesOfAChangeAtEveryColumn) {
  auto before = make_frame(720, 400, 0x102030);
  auto after = make_frame(720, 400, 0x102030);
  for (int x = 0; x < 720; ++x) {
    for (int width : {1, 2, 17}) {
      // Near the right edge the change is cut off at the frame: at x 719 a width of 17 leaves 1
      // dot.
      const int end = std::min(720, x + width);
      for (int i = x; i < end; ++i) after->pixels[200 * MaxFrameWidth + i] = 0xFFFFFF;
      const ChangedBands found = FindChangedBands(*after, *before);
      ASSERT_EQ(found.count, 1) << x;
      EXPECT_EQ(found.band[0].x, x);
      EXPECT_EQ(found.band[0].w, end - x) << x << " " << width;
      // Puts the background back, so the next round again has a single change.
      for (int i = x; i < end; ++i) after->pixels[200 * MaxFrameWidth + i] = 0x102030;
    }
  }
}

TEST(FindChangedBands, PaintingEachBandEqualsAWholeRepaint) {
  auto before = make_frame(720, 400, 0x102030);
  auto after = make_frame(720, 400, 0x102030);
  for (int x = 0; x < 720; ++x) after->pixels[70 * MaxFrameWidth + x] = 0xF0E0D0 ^ static_cast<uint32_t>(x);
  for (int x = 100; x < 130; ++x) after->pixels[371 * MaxFrameWidth + x] = 0x00FF00;
  // The very last dot of the frame. Output pixel 1064 mixes dots 718 and 719, so painting this
  // one-dot band has to include that pixel as well as 1065.
  after->pixels[399 * MaxFrameWidth + 719] = 0xFF0000;
  const ChangedBands bands = FindChangedBands(*after, *before);
  ASSERT_EQ(bands.count, 3);
  const PixelRect picture{0, 0, 1066, 800};
  SharpScaler scaler;
  scaler.Configure(720, 400, picture);
  Output partial(picture.w, picture.h);
  Output whole(picture.w, picture.h);
  scaler.Paint(*before, {0, 0, 720, 400}, partial.pixels.data(), picture.w);
  // The bands are painted over the old picture one by one; what lies between them is never touched
  // and must already be right.
  for (int i = 0; i < bands.count; ++i) scaler.Paint(*after, bands.band[i], partial.pixels.data(), picture.w);
  scaler.Paint(*after, {0, 0, 720, 400}, whole.pixels.data(), picture.w);
  EXPECT_EQ(partial.pixels, whole.pixels);
}

}  // namespace
