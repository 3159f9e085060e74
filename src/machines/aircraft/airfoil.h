#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PhysicalBehaviour;

/// A wing panel that turns its motion through the air into lift along its normal and drag against the
/// motion across it. Its shape, picked from the context menu, decides whether it lifts.
class AirfoilBehaviour : public Component {
 public:
  struct WingType {
    std::string Name;
    Asset<engine::Sprite> Sprite;
    bool Lifts = false;
    float LiftMultiplier = 0;
    float DragMultiplier = 0;
  };

  Ref<engine::SpriteRenderer> SpriteRenderer;
  std::vector<WingType> WingTypes;
  /// The one thing of it that is saved.
  std::string CurrentWingTypeName;
  WingType CurrentWingType;
  Ref<game::PhysicalBehaviour> PhysicalBehaviour;

  /// The first type of that name, or one without name or sprite.
  WingType GetWingType(std::string_view name) const;
  /// Nothing for a type without a sprite.
  void SetWingType(const WingType& type);

  /// Figures for other code; the forces do not use them.
  float Lift() const;
  float EffectiveVelocity() const;
  float Drag() const;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
};

}  // namespace game
