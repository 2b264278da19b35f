// A pie slice's row runs found from the change points against testing every pixel:
// random angle ranges (narrow, wide, reflex, at the axes), radii and rows,
// also rows clipped to part of the ellipse.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "pc/graph/angle_sweep.h"

namespace {

using pc::graph::detail::AngleRange;
using pc::graph::detail::Sweep;

using Runs = std::vector<std::pair<int, int>>;

TEST(AngleSweep, RowRunsEqualThePixelByPixelTest) {
  std::mt19937 random(3);
  const int axis_angles[] = {0, 90, 180, 270};
  for (int figure = 0; figure < 4000; ++figure) {
    AngleRange range;
    range.start = random() % 3 == 0 ? axis_angles[random() % 4] : int(random() % 360);
    range.sweep = random() % 4 == 0 ? axis_angles[1 + random() % 3] : 1 + int(random() % 359);
    const int a = 1 + int(random() % 300), b = 1 + int(random() % 200);
    const Sweep sweep(range, a, b);
    const int cx = int(random() % 640) - 100;
    for (int dy = -b; dy <= b; dy += 1 + int(random() % 7)) {
      int x0 = cx - a, x1 = cx + a;
      if (random() % 3 == 0) x0 += int(random() % (a + 1)), x1 -= int(random() % (a + 1));
      Runs found, pixels;
      pc::graph::detail::SliceRowRuns(sweep, cx, dy, x0, x1, [&](int f, int l) { found.push_back({f, l}); });
      pc::graph::detail::SliceRowRunsByPixel(sweep, cx, dy, x0, x1, [&](int f, int l) { pixels.push_back({f, l}); });
      ASSERT_EQ(found, pixels) << "start " << range.start << " sweep " << range.sweep << " radii " << a << "x" << b
                                  << " row " << dy << " x " << x0 << ".." << x1;
    }
  }
}

}  // namespace
