#pragma once

#include <optional>

#include "core/prelude.h"

namespace game {

/// Moves and turns the whole selection directly, as the drag tool does while the game is paused.
class PausedDrag {
 public:
  /// `held` is the body that was pressed: it is the one that is put on the grid.
  void Begin(const GameObject& held);
  /// Follows the pointer without moving anything, for the frames of a hold in which the game runs.
  void Track(const GameObject& held);
  void Update(const GameObject& held, float rotationSpeed);

 private:
  Vec2 Translation(const GameObject& held) const;
  float TurnInput(const GameObject& held, float rotationSpeed);
  float Turn(const GameObject& held, float step);

  Vec2 pointer;               // in the world, when the selection last moved
  float currentRotation = 0;  // degrees, before snapping
  float holdTimer = 0;        // real seconds
  std::optional<Vec2> secondTouchPosition;
};

}  // namespace game
