#pragma once

#include "core/prelude.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

struct LaserArgs;

/// Signals on every channel when a laser starts to shine on it, and, set to double trigger, when the laser
/// has gone; while one shines, a continuous signal flows.
class LaserReceiverBehaviour : public Component {
 public:
  bool DoubleTrigger = false;
  /// Lit while a laser is on it.
  Ref<SpriteRenderer> Light;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnLasered(const LaserArgs&) { Lasered(); }
  /// A laser shines on it in this frame.
  void Lasered();

  bool IsLit() const { return laserTime > threshold; }

 private:
  /// Seconds that a hit keeps the contact, and the level below which it has ended.
  static constexpr float kContactSeconds = 0.2f;
  static constexpr float threshold = 0.1f;

  void Send(bool continuous) const;

  float laserTime = 0;
  float lastLaserTime = 0;
};

}  // namespace game
