#pragma once

#include <span>

#include "core/prelude.h"

namespace engine {
class Renderer;
}

namespace game {

class PhysicalBehaviour;

/// A marker on the selection's centre of mass. It keeps its size on the screen.
class CenterOfGravity : public Component {
 public:
  Ref<engine::Renderer> Renderer;
  /// Its scale for each unit of the camera's size.
  float SizeMultiplier = 0.25f;

  void OnAfterFrame() override;

  /// Destroyed bodies are skipped.
  virtual Vec2 GetPosition(std::span<const Ref<PhysicalBehaviour>> bodies) const;
};

/// A marker on the middle of the box around the selection.
class CenterOfBounds final : public CenterOfGravity {
 public:
  Vec2 GetPosition(std::span<const Ref<PhysicalBehaviour>> bodies) const override;
};

/// The box around the sprites of those bodies that still exist; a point at the origin if there is none.
Bounds SpriteBoundsOf(std::span<const Ref<PhysicalBehaviour>> bodies);

}  // namespace game
