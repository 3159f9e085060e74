#pragma once

// A second model of activation, by channel masks. No tool makes use of it; it is here for saved objects and
// for mods.

#include "core/prelude.h"

namespace game::Activations {

/// Flags, and so not the numbers of a signal's channels.
enum class Channel : uint8_t { None = 0, Green = 1, Red = 2, Blue = 4, All = 255 };

/// Every body has one.
class NodeBehaviour : public Component {
 public:
  float DelaySeconds = 0.1f;
  Channel Started = Channel::None;
  Channel Ended = Channel::None;
};

}  // namespace game::Activations
