// The headless display: no window and no host input. Frames are scanned out
// only for the script's shots; keys come from the key script. In real time
// (VPC_CLOCK=real) its event wait is a plain sleep.
#include <chrono>
#include <thread>

#include "pc/display/display.h"

namespace pc::display {
namespace {

class HeadlessDisplay final : public Display {
 public:
  void Open() override {}
  void Present(const Frame&, const FrameLines&) override {}
  void PollEvents() override {}
  void WaitEvents(uint64_t timeout_us) override {
    std::this_thread::sleep_for(std::chrono::microseconds(timeout_us));
  }
  bool CloseRequested() const override { return false; }
};

}  // namespace

std::unique_ptr<Display> CreateHeadlessDisplay() { return std::make_unique<HeadlessDisplay>(); }

}  // namespace pc::display
