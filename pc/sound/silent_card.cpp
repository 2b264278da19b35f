// The silent card: it consumes samples in time and plays nothing, so music
// advances exactly as it would on a real card.
#include "pc/sound/card_backends.h"

namespace pc::sound {
namespace {

class SilentCard final : public CardBackend {
 public:
  void push(const int16_t*, size_t) override {}
};

}  // namespace

std::unique_ptr<CardBackend> make_silent_card() { return std::make_unique<SilentCard>(); }

}  // namespace pc::sound
