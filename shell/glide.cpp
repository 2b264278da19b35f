// The glide pattern of the opening, closing and help scrolls (see
// screenfx.h). It only computes positions; `show` puts them on the screen.
#include "shell/screenfx.h"

namespace {

bool passed(int position, int bound, int direction) {
  return direction > 0 ? position >= bound : position <= bound;
}

}  // namespace

int GlideScroll(const GlidePlan& plan, GlideHook between_phases, ShowScanLine show) {
  const int d = plan.direction;
  int p = plan.start;
  int v = 0;
  do {
    show(static_cast<uint16_t>(p));
    v += d;
    p += v / 7;
  } while (!passed(p, plan.first_bound, d));
  if (between_phases) between_phases();
  do {
    show(static_cast<uint16_t>(p));
    p += v / 7;
  } while (!passed(p, plan.second_bound, d));
  do {
    show(static_cast<uint16_t>(p));
    v -= d;
    p += v / 7;
  } while (!passed(p, plan.last_bound, d) && v != 0);
  return p;
}
