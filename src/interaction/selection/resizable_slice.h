#pragma once

#include "core/prelude.h"

namespace game {

class PhysicalBehaviour;

/// Tells the material of its body's sprite how far the body is stretched, as "_ObjectScale", so
/// that it can repeat the picture instead of stretching it.
class ResizableSliceBehaviour final : public Component {
 public:
  void OnFirstFrame() override;
  void OnBeforeDraw() override;

 private:
  Ref<PhysicalBehaviour> body;
  Vec2 shownScale{kLargestFloat, 0};
};

}  // namespace game
